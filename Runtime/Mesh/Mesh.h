#pragma once
// The engine's geometry asset: one block of interleaved vertex channels (VertexData), a 16-bit
// index buffer cut into sub-meshes that lie back to back, optional skin (one BoneInfluence per
// vertex, bind poses), blend shapes, local bounds, and its own vertex buffer on the device. It
// tells the components that use it of changes through m_ObjectUsers. Main thread only; device
// work that may still read its data records a fence that every writer waits on first.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Mesh/CollisionMeshData.h"
#include "Runtime/Mesh/VertexData.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
class VBO;
class MessageIdentifier;
struct CompressedMesh;

enum MeshCompressionLevel : uint8_t
{
    kMeshCompressionOff = 0,
    kMeshCompressionLow = 1,
    kMeshCompressionMed = 2,
    kMeshCompressionHigh = 3,
};

// Vertex counts stay below this so that every vertex is reachable by a 16-bit index.
constexpr uint32_t kMeshVertexLimit = 65536;

struct SubMesh
{
    static constexpr std::string_view kTypeName = "SubMesh";
    uint32_t firstByte = 0; // into the index buffer; even
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstVertex = 0; // smallest index used
    uint32_t vertexCount = 0; // largest index used - firstVertex + 1; 0 when empty
    AABB localAABB = AABB::zero;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// 32 bytes. Weights are expected to sum to 1; unused influences have weight 0.
struct BoneInfluence
{
    static constexpr std::string_view kTypeName = "BoneInfluence";
    float weight[4] = {0, 0, 0, 0};
    int32_t boneIndex[4] = {0, 0, 0, 0};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(BoneInfluence) == 32);

// The first two influences with their weights renormalised to sum to 1.
struct BoneInfluence2
{
    float weight[2] = {0, 0};
    int32_t boneIndex[2] = {0, 0};
};

struct MeshBlendShape
{
    static constexpr std::string_view kTypeName = "MeshBlendShape";
    std::string name;
    uint32_t firstVertex = 0; // first record in m_ShapeVertices
    uint32_t vertexCount = 0;
    Vector3f aabbMinDelta = Vector3f(0, 0, 0);
    Vector3f aabbMaxDelta = Vector3f(0, 0, 0);
    bool hasNormals = false;
    bool hasTangents = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct MeshBlendShapeVertex
{
    static constexpr std::string_view kTypeName = "MeshBlendShapeVertex";
    Vector3f vertex = Vector3f(0, 0, 0); // position delta
    Vector3f normal = Vector3f(0, 0, 0);
    Vector3f tangent = Vector3f(0, 0, 0);
    int32_t index = 0; // the mesh vertex it moves

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Per-bone bounds in bind-pose space; an unreferenced bone keeps min = +inf, max = -inf.
struct MinMaxBox
{
    Vector3f min;
    Vector3f max;
};

// A one-off draw pointing at a mesh. It is told when the mesh releases its device data, after
// which it must forget the mesh.
class MeshIntermediateUser
{
public:
    MeshIntermediateUser() : m_MeshNode(this) {}
    virtual ~MeshIntermediateUser() = default;
    virtual void OnMeshDeleted() = 0;
    virtual void OnMeshBoundsChanged() {}
    ListNode<MeshIntermediateUser>& GetMeshNode() { return m_MeshNode; }

private:
    ListNode<MeshIntermediateUser> m_MeshNode;
};

class Mesh : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "Mesh";
    static constexpr int kClassID = EngineClassID(kClassName);
    static constexpr int kClassVersion = 8;
    using Super = NamedObject;

    using IndexBuffer = std::vector<uint8_t>;
    using TemporaryIndices = std::vector<uint32_t>;

    Mesh(MemLabelId memLabel, ObjectCreationMode mode);
    ~Mesh() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // Stored form: the plain or the compressed variant by m_MeshCompression.
    TARNE_DECLARE_TRANSFERS();
    // Runtime layout, device buffer, and the release of CPU copies a non-readable asset does not
    // keep.
    void AwakeFromLoad(int awakeMode) override;
    // On the loading thread: the collision forms m_MeshUsageFlags announces are cooked here, so
    // that the main thread only creates them when the level wakes.
    void AwakeFromLoadThreaded() override;
    bool MainThreadCleanup() override;

    // --- Data (Mesh.cpp)
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    bool HasChannel(int channel) const { return m_VertexData.HasChannel(channel); }
    uint32_t GetSubMeshCount() const { return uint32_t(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    // Null when the index buffer is empty.
    const uint16_t* GetSubMeshBuffer16(uint32_t index) const;
    template <class T>
    StrideIterator<T> GetChannelIterator(int channel) const
    {
        return m_VertexData.MakeStrideIterator<T>(channel);
    }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexDataForWriting() { return m_VertexData; }
    const IndexBuffer& GetIndexBuffer() const { return m_IndexBuffer; }
    const std::vector<SubMesh>& GetSubMeshes() const { return m_SubMeshes; }
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    const std::vector<MeshBlendShape>& GetShapes() const { return m_Shapes; }
    const std::vector<MeshBlendShapeVertex>& GetShapeVertices() const { return m_ShapeVertices; }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t value) { m_StreamCompression = value; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    // CollisionMeshData::kUsageTriangles and kUsageConvex: the forms its mesh colliders cook.
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    int32_t GetOwner() const { return m_Owner; }
    bool IsDynamic() const { return m_IsDynamic; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }

    // Largest bone index of the skin (zero-weight influences count); 0 without skin. Cached.
    int GetMaxBoneIndex();
    // The skin for 4, 2 or 1 bones a vertex (BoneInfluence, BoneInfluence2, int32 records);
    // null without skin or for another count.
    const void* GetSkinInfluence(int bonesPerVertex);
    const std::vector<MinMaxBox>& GetCachedBonesBounds();

    UserList& GetObjectUsers() { return m_ObjectUsers; }
    void AddIntermediateUser(MeshIntermediateUser& user) { m_IntermediateUsers.push_back(user.GetMeshNode()); }
    // Delivers the message to every object user; a user may leave the list while it handles it.
    void NotifyObjectUsers(const MessageIdentifier& message);
    // Marks the device copy out of date and tells the users "OnDidModifyMesh".
    void SetChannelsDirty(uint32_t changedChannels, bool indicesChanged);
    // The runtime choices: the skinned streams with a skin or blend shapes; the format set from
    // m_StreamCompression where the device takes half-float vertices.
    VertexStreamAssignment GetStreamAssignment() const;
    VertexFormatSet GetFormatSet() const;
    // Re-lays the vertices out when count, channels, streams or formats differ from the runtime
    // choice; returns the channels added.
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channels);
    void ApplyStreamLayout() { ResizeVertices(GetVertexCount(), GetAvailableChannels()); }

    // --- Collision shapes: the shared cooked forms (null without a cooker or on failure).
    void* GetCollisionTriangleMesh() { return m_CollisionMesh.GetTriangleMesh(*this); }
    void* GetCollisionConvexMesh() { return m_CollisionMesh.GetConvexMesh(*this); }
    CollisionMeshData& GetCollisionMeshData() { return m_CollisionMesh; }

    // --- Stored form (MeshSerialization.cpp)
    // Empties the mesh after stored data failed a check; reason names the fault.
    void RejectStoredData(const char* reason);

    // --- Compression (MeshCompression.cpp)
    static void Compress(CompressedMesh& compressed, const Mesh& mesh, int level);
    // Null on success; otherwise what was wrong with the compressed data (the mesh is then left
    // partly filled, and the caller empties it).
    static const char* Decompress(const CompressedMesh& compressed, Mesh& mesh);

    // --- Editing (MeshEditing.cpp); setters refuse with a logged error and change nothing.
    void Clear(bool keepVertexLayout);
    bool SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUv(int uvIndex, const Vector2f* uvs, uint32_t count);
    void SetColors(const ColorRGBA32* colors, uint32_t count);
    void SetColorsConverting(const ColorRGBAf* colors, uint32_t count);
    void GetVertices(Vector3f* destination) const;
    void GetNormals(Vector3f* destination) const;
    void GetTangents(Vector4f* destination) const;
    void GetUv(int uvIndex, Vector2f* destination) const;
    void GetColors(ColorRGBAf* destination) const;
    void GetColors32(ColorRGBA32* destination) const;
    void SetSubMeshCount(uint32_t count);
    // flags: kIndices16Bit when indices point at uint16_t values (else uint32_t), kResetCollision.
    enum SetIndicesFlags : int
    {
        kIndices16Bit = 1,
        kResetCollision = 4,
    };
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, GfxPrimitiveType topology, int flags);
    // Replaces the index buffer and every sub-mesh in one step, for writers that already know each
    // sub-mesh's range, vertex span and bounds: no per-index pass, no recalculated bounds. Sub-mesh
    // byte ranges index into indices (16-bit); the caller vouches that every index of a sub-mesh
    // lies in its vertex span. Refused (logged, nothing changed) when a range leaves the buffer or
    // a span leaves the vertices.
    bool SetSubMeshes(const uint16_t* indices, uint32_t indexCount, const SubMesh* subMeshes, uint32_t subMeshCount,
                      const AABB& bounds);
    void GetTriangles(TemporaryIndices& output, uint32_t subMesh) const;
    void GetTriangles(TemporaryIndices& output) const;
    void GetIndices(TemporaryIndices& output, uint32_t subMesh) const;
    int GetPrimitiveCount() const;
    bool SetBoneWeights(const BoneInfluence* weights, uint32_t count);
    void SetBindposes(const Matrix4x4f* matrices, uint32_t count);
    // Replaces the blend shapes; refused when a shape's range leaves vertices or a record names no
    // vertex of the mesh. The users hear "OnDidModifyMeshBlendShapeCount".
    bool SetBlendShapes(std::vector<MeshBlendShape> shapes, std::vector<MeshBlendShapeVertex> vertices);
    void RecalculateBounds();
    void RecalculateSubmeshBounds(uint32_t subMesh);
    void SetBounds(const AABB& box);
    void RecalculateNormals();
    void MarkDynamic() { m_IsDynamic = true; }
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    void InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channels);
    // The owner's private copy of current (which may be null): current itself when the owner
    // already owns it, otherwise a new mesh.
    static Mesh* GetInstantiatedMesh(Mesh* current, Object& owner);

    // --- Device buffers (MeshGpuBuffers.cpp)
    // Null without indices or without a device.
    VBO* GetSharedVBO(uint32_t wantedChannels);
    void CreateSharedVBO(uint32_t wantedChannels);
    bool CopyToVBO(uint32_t wantedChannels, VBO& vbo);
    void GetVertexBufferData(VertexBufferData& data, uint32_t wantedChannels);
    void GetIndexBufferData(IndexBufferData& data) const;
    void EnsureColorChannel(uint32_t wantedChannels);
    void WaitOnFence();
    // A device read of this mesh's data may be pending until the fence passes.
    void SetCurrentFence(uint32_t fence)
    {
        m_CurrentFence = fence;
        m_WaitOnFence = true;
    }
    uint32_t GetChannelsInVBO() const { return m_ChannelsInVBO; }
    VBO* GetVBO() const { return m_VBO; }
    // Tells the users, releases the collision data's cooked forms, then deletes the device buffer.
    void UnloadVBOFromGfxDevice();

private:
    template <class TransferFunction>
    void TransferMeshData(TransferFunction& transfer);
    void ClearSkinCache();
    void ResetToEmpty();
    void NotifyBoundsChanged();
    void DeleteVBO();
    bool CheckStoredData(const char*& reason) const;

    VertexData m_VertexData;
    uint8_t m_MeshCompression = kMeshCompressionOff;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    int32_t m_MeshUsageFlags = 0;
    IndexBuffer m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    std::vector<MeshBlendShape> m_Shapes;
    std::vector<MeshBlendShapeVertex> m_ShapeVertices;
    std::vector<MinMaxBox> m_CachedBonesAABB;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_CachedSkin2;
    std::vector<int32_t> m_CachedSkin1;
    int32_t m_MaxBoneIndex = -1; // -1 = not computed
    AABB m_LocalAABB = AABB::zero;
    UserList m_ObjectUsers;
    List<MeshIntermediateUser> m_IntermediateUsers;
    uint32_t m_CurrentFence = 0;
    bool m_WaitOnFence = false;
    int32_t m_Owner = 0; // instance id of the object this mesh is a private copy for
    VBO* m_VBO = nullptr;
    uint32_t m_ChannelsInVBO = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    CollisionMeshData m_CollisionMesh;

    friend struct MeshTestAccess;
};
} // namespace Tarne
