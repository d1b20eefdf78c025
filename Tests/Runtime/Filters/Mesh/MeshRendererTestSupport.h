#pragma once
// What the mesh filter and renderer tests share: the object model with the mesh, camera and
// filter classes; a game object carrying a transform, filter and renderer; a device that records
// the draws and batches it is asked for.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/BaseClasses/TimeSource.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <string>
#include <vector>

namespace Tarne
{
class BuildSettings;
class QualitySettings;
}

namespace Tarne::TestSupport
{
// One line per device call, e.g. "draw 0 6 0", "static begin 0", "static mesh 0 4 6 3".
using CallLog = std::vector<std::string>;

class RecordingVBO : public VBO
{
public:
    explicit RecordingVBO(CallLog& log) : m_Log(log) {}
    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t firstIndexByte, uint32_t indexCount, GfxPrimitiveType topology,
        uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
        uint32_t) override
    {
    }
    bool MapVertexStream(VertexStreamData&, unsigned) override { return false; }
    void UnmapVertexStream(unsigned) override {}
    bool IsVertexBufferLost() const override { return false; }
    bool IsUsingSourceVertices() const override { return false; }
    bool IsUsingSourceIndices() const override { return false; }
    void SetIndicesDynamic(bool) override {}
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadBuffers() override {}

private:
    CallLog& m_Log;
};

class RecordingDevice : public NullGfxDevice
{
public:
    RecordingDevice() { SetGfxDevice(this); }
    ~RecordingDevice() override { SetGfxDevice(nullptr); }
    VBO* CreateVBO() override { return new RecordingVBO(log); }
    void DeleteVBO(VBO* vbo) override { delete vbo; }
    void SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType) override;
    void BeginStaticBatching(const ChannelAssigns&, GfxPrimitiveType topology) override;
    int StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData&, uint32_t firstByte,
        uint32_t indexCount) override;
    void EndStaticBatching(VBO&, const Matrix4x4f&, uint32_t transformType) override;
    bool BeginDynamicBatching(const ChannelAssigns&, uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
        GfxPrimitiveType topology) override;
    int DynamicBatchMesh(const Matrix4x4f&, const VertexBufferData&, uint32_t firstVertex, uint32_t vertexCount,
        const IndexBufferData&, uint32_t firstByte, uint32_t indexCount) override;
    void EndDynamicBatching(uint32_t transformType) override;

    CallLog log;
};

// Build settings in their manager slot while the holder lives (dynamic batching reads them).
struct ScopedBuildSettings
{
    ScopedBuildSettings();
    ~ScopedBuildSettings();
    BuildSettings* settings = nullptr;
};

// A game object with a transform, a mesh filter and a mesh renderer, destroyed with the holder.
struct MeshObject
{
    MeshObject();
    ~MeshObject();
    MeshObject(const MeshObject&) = delete;
    MeshObject& operator=(const MeshObject&) = delete;

    GameObject* go = nullptr;
    Transform* transform = nullptr;
    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;
};

// Skinned meshes: a bar along +x from 0 to 2, 0.5 high, of quads 0.25 wide facing -z, skinned to
// bone 0 (at the origin) below x = 0.75, bone 1 (at x = 1) above x = 1.25, both between. A
// skinned game object holds the renderer and the two bones as children of its transform.
struct SkinnedBar
{
    SkinnedBar();
    ~SkinnedBar();
    SkinnedBar(const SkinnedBar&) = delete;
    SkinnedBar& operator=(const SkinnedBar&) = delete;

    // Bends bone 1 about z by the angle.
    void Bend(float radians);

    Mesh* mesh = nullptr;
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    GameObject* boneObjects[2] = {nullptr, nullptr};
    Transform* bones[2] = {nullptr, nullptr};
};
// Fills mesh with the bar's vertices, triangles, skin and bind poses.
void FillSkinnedBar(Mesh& mesh);

// The game clock while the holder lives, set by hand.
class ManualClock : public TimeSource
{
public:
    ManualClock() { SetTimeSource(this); }
    ~ManualClock() override { SetTimeSource(nullptr); }
    double GetCurTime() const override { return now; }
    int GetFrameCount() const override { return 0; }
    double now = 0.0;
};

// A game object with a transform and a trail renderer in its defaults, destroyed with the holder.
struct TrailObject
{
    TrailObject();
    ~TrailObject();
    TrailObject(const TrailObject&) = delete;
    TrailObject& operator=(const TrailObject&) = delete;
    // Moves the object (which marks the trail's position dirty) and runs one update.
    void Frame(const Vector3f& position);

    GameObject* go = nullptr;
    Transform* transform = nullptr;
    TrailRenderer* trail = nullptr;
};

// Quality settings in their manager slot while the holder lives, current level's bone count given.
struct ScopedQualitySettings
{
    explicit ScopedQualitySettings(int blendWeights);
    ~ScopedQualitySettings();
    QualitySettings* settings = nullptr;
};
} // namespace Tarne::TestSupport
