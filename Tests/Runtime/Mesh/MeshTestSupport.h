#pragma once
// What the mesh tests share: the object model started once with the mesh classes and a
// component that records the mesh messages it receives; meshes made and destroyed per test; a
// device whose vertex buffers count what they are given.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
// Reaches the members a stored file could hold but the editing operations never produce.
struct MeshTestAccess
{
    static std::vector<SubMesh>& SubMeshes(Mesh& m) { return m.m_SubMeshes; }
    static std::vector<BoneInfluence>& Skin(Mesh& m) { return m.m_Skin; }
    static std::vector<MeshBlendShape>& Shapes(Mesh& m) { return m.m_Shapes; }
    static std::vector<MeshBlendShapeVertex>& ShapeVertices(Mesh& m) { return m.m_ShapeVertices; }
    static Mesh::IndexBuffer& Indices(Mesh& m) { return m.m_IndexBuffer; }
    static int32_t& UsageFlags(Mesh& m) { return m.m_MeshUsageFlags; }
};
} // namespace Tarne

namespace Tarne::TestSupport
{
// Joins a mesh's user list and records "OnDidModifyMesh", "...Bounds" and "...Delete".
class MeshUserRecorder : public Component
{
public:
    static constexpr std::string_view kClassName = "MeshUserRecorder";
    static constexpr int kClassID = 201;
    using Super = Component;
    MeshUserRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), node(this) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();

    UserListNode node;
    std::vector<std::string> messages;
    std::function<void(MeshUserRecorder&)> onMessage;
};

// A fresh mesh, destroyed with the holder.
struct MeshDeleter
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
using ScopedMesh = std::unique_ptr<Mesh, MeshDeleter>;
ScopedMesh MakeMesh(const char* name = "TestMesh");
template <class T>
std::unique_ptr<T, MeshDeleter> MakeObject()
{
    return std::unique_ptr<T, MeshDeleter>(CreateObject<T>());
}

// A quad of four vertices (positions, normals, uv0) and two triangles in one sub-mesh.
void FillQuad(Mesh& mesh);

// Writes the mesh through its own routine and reads it into a fresh mesh (not awoken).
std::vector<uint8_t> WriteMesh(Mesh& mesh);
ScopedMesh ReadMesh(const std::vector<uint8_t>& bytes);

// Counts every call the mesh makes on it; keeps the last descriptions it was given.
class CountingVBO : public VBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override
    {
        ++vertexUpdates;
        lastVertices = data;
        if (data.buffer == nullptr)
            ++layoutOnlyUpdates;
    }
    void UpdateIndexData(const IndexBufferData& data) override
    {
        ++indexUpdates;
        lastIndices = data;
    }
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
    bool MapVertexStream(VertexStreamData&, unsigned) override { return false; }
    void UnmapVertexStream(unsigned) override {}
    bool IsVertexBufferLost() const override { return lost; }
    bool IsUsingSourceVertices() const override { return usingSource; }
    bool IsUsingSourceIndices() const override { return usingSource; }
    void SetIndicesDynamic(bool dynamic) override { indicesDynamic = dynamic; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadBuffers() override {}

    int vertexUpdates = 0;
    int layoutOnlyUpdates = 0;
    int indexUpdates = 0;
    bool lost = false;
    bool usingSource = false;
    bool indicesDynamic = false;
    VertexBufferData lastVertices;
    IndexBufferData lastIndices;
};

class CountingDevice : public NullGfxDevice
{
public:
    CountingDevice() { SetGfxDevice(this); }
    ~CountingDevice() override { SetGfxDevice(nullptr); }
    VBO* CreateVBO() override
    {
        ++created;
        last = new CountingVBO();
        return last;
    }
    void DeleteVBO(VBO* vbo) override
    {
        ++deleted;
        if (vbo == last)
            last = nullptr;
        delete vbo;
    }
    void WaitOnFence(int fence) override { waitedFences.push_back(fence); }

    int created = 0;
    int deleted = 0;
    CountingVBO* last = nullptr;
    std::vector<int> waitedFences;
};
} // namespace Tarne::TestSupport
