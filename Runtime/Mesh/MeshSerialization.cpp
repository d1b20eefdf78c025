/*
 * Moves a mesh between memory and its stored form, then prepares a loaded one for use. One
 * template serves both directions, so reading meets the fields in the order in which they were
 * written. After a read, the data passes CheckStoredData, and any error, including one from
 * decompression, empties the mesh through RejectStoredData. AwakeFromLoad comes later: it uploads
 * unskinned meshes and may then free the CPU arrays, which is why the checks have to run during
 * the transfer.
 */
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/CompressedMesh.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tarne
{
namespace
{
// Whether some 16-bit index of the buffer is >= limit. Loading checks every index of every mesh,
// so this runs eight indices a step: an index above limit - 1 leaves a non-zero saturated
// difference.
bool AnyIndexAtOrAbove(const uint8_t* bytes, size_t count, uint32_t limit)
{
    // Handled apart because limit - 1 would wrap to the highest 16-bit value and let every index
    // pass.
    if (limit == 0)
        return count != 0;
    // A 16-bit index ends at 65535, so with 65536 vertices or more none can be out of range.
    if (limit > 0xFFFF)
        return false;
    const uint16_t highest = uint16_t(limit - 1);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i bound = _mm_set1_epi16(int16_t(highest));
    __m128i over = _mm_setzero_si128();
    // With a limit of 100 the bound is 99: index 100 leaves 1, while 99 and 5 both leave 0. The
    // differences are OR-ed together, so one test after the loop covers all blocks. The load is
    // unaligned because the bytes come with no alignment promise.
    for (; i + 8 <= count; i += 8)
        over = _mm_or_si128(over, _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i)), bound));
    // Each zero lane compares equal and sets two mask bits, so anything but 0xFFFF means some
    // index was too high.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF)
        return true;
#endif
    // Takes what the blocks of eight leave over, such as the last 4 of 20 indices, or the whole
    // buffer where SSE2 is not available.
    for (; i < count; ++i)
    {
        uint16_t index;
        std::memcpy(&index, bytes + 2 * i, sizeof(index));
        if (index > highest)
            return true;
    }
    return false;
}
} // namespace

template <class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(firstByte, "firstByte");
    transfer.Transfer(indexCount, "indexCount");
    transfer.Transfer(topology, "topology");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    transfer.Transfer(localAABB, "localAABB");
}

template <class TransferFunction>
void BoneInfluence::Transfer(TransferFunction& transfer)
{
    // Each array element is stored as a field of its own, so the names carry the subscript.
    transfer.Transfer(weight[0], "weight[0]");
    transfer.Transfer(weight[1], "weight[1]");
    transfer.Transfer(weight[2], "weight[2]");
    transfer.Transfer(weight[3], "weight[3]");
    transfer.Transfer(boneIndex[0], "boneIndex[0]");
    transfer.Transfer(boneIndex[1], "boneIndex[1]");
    transfer.Transfer(boneIndex[2], "boneIndex[2]");
    transfer.Transfer(boneIndex[3], "boneIndex[3]");
}

template <class TransferFunction>
void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    transfer.Transfer(aabbMinDelta, "aabbMinDelta");
    transfer.Transfer(aabbMaxDelta, "aabbMaxDelta");
    transfer.Transfer(hasNormals, "hasNormals");
    transfer.Transfer(hasTangents, "hasTangents");
}

template <class TransferFunction>
void MeshBlendShapeVertex::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(vertex, "vertex");
    transfer.Transfer(normal, "normal");
    transfer.Transfer(tangent, "tangent");
    transfer.Transfer(index, "index");
}

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kClassVersion);
    // A mesh holds no references besides its base's.
    if constexpr (TransferFunction::IsRemapping())
        return;
    else
        TransferMeshData(transfer);
}

// m_MeshCompression has to be transferred before the choice between the two forms is made, since
// on reading its value comes from the data itself.
template <class TransferFunction>
void Mesh::TransferMeshData(TransferFunction& transfer)
{
    transfer.Transfer(m_SubMeshes, "m_SubMeshes");
    transfer.Transfer(m_Shapes, "m_Shapes");
    transfer.Align();
    transfer.Transfer(m_ShapeVertices, "m_ShapeVertices");
    transfer.Transfer(m_MeshCompression, "m_MeshCompression");
    transfer.Transfer(m_StreamCompression, "m_StreamCompression");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_KeepVertices, "m_KeepVertices");
    transfer.Transfer(m_KeepIndices, "m_KeepIndices");
    transfer.Align();

    // Copies between objects stay lossless: only stored files carry the compressed form.
    const bool compressed = m_MeshCompression != kMeshCompressionOff && !transfer.HasOption(TransferOptionCopy) &&
                            (TransferFunction::IsReading() || TransferFunction::IsWriting());
    if (!compressed)
    {
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
        transfer.Align();
        transfer.Transfer(m_Skin, "m_Skin");
        transfer.Transfer(m_BindPose, "m_BindPose");
        transfer.Transfer(m_VertexData, "m_VertexData");
    }
    else
    {
        IndexBuffer indices;
        std::vector<BoneInfluence> skin;
        VertexData vertices;
        transfer.Transfer(indices, "m_IndexBuffer");
        transfer.Align();
        transfer.Transfer(skin, "m_Skin");
        transfer.Transfer(m_BindPose, "m_BindPose");
        transfer.Transfer(vertices, "m_VertexData");
    }
    transfer.Align();

    CompressedMesh compressedMesh;
    if constexpr (TransferFunction::IsWriting())
        if (compressed)
            Compress(compressedMesh, *this, m_MeshCompression);
    // Transferred in both cases; for an uncompressed mesh it is simply a default-constructed
    // object.
    transfer.Transfer(compressedMesh, "m_CompressedMesh");
    const char* error = nullptr;
    if constexpr (TransferFunction::IsReading())
    {
        if (compressed)
        {
            // The stored skin went into the local above, so m_Skin may still hold records from
            // before this read.
            m_Skin.clear();
            error = Decompress(compressedMesh, *this);
        }
        else
        {
            error = m_VertexData.GetReadError();
        }
    }
    transfer.Transfer(m_LocalAABB, "m_LocalAABB");
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");

    // Has to follow the last field: ResetToEmpty also zeroes m_LocalAABB, and a later transfer
    // would put the stored box back on an emptied mesh.
    if constexpr (TransferFunction::IsReading())
    {
        // CheckStoredData starts by setting its reason to null, so calling it after a failed read
        // would erase that error.
        if (error == nullptr)
            CheckStoredData(error);
        if (error != nullptr)
            RejectStoredData(error);
    }
}
TARNE_IMPLEMENT_TRANSFERS(Mesh)

bool Mesh::CheckStoredData(const char*& reason) const
{
    // The first problem found is the one reported; later tests run only while reason is null and
    // may rely on the earlier ones. Nothing in the mesh is changed.
    const uint32_t vertexCount = GetVertexCount();
    const uint64_t indexBytes = m_IndexBuffer.size();
    reason = nullptr;
    if (indexBytes % 2 != 0)
        reason = "an index buffer of an odd byte count";
    for (const SubMesh& subMesh : m_SubMeshes)
    {
        if (reason != nullptr)
            break;
        // The sums are made in 64 bits so that large stored values cannot wrap round and pass. A
        // sub-mesh with firstByte 6 and 3 indices needs a buffer of at least 12 bytes, and an odd
        // firstByte would split an index.
        if (subMesh.firstByte % 2 != 0 || uint64_t(subMesh.firstByte) + 2 * uint64_t(subMesh.indexCount) > indexBytes)
            reason = "a sub-mesh outside the index buffer";
        else if (subMesh.topology < kPrimitiveTriangles || subMesh.topology > kPrimitivePoints)
            reason = "a sub-mesh of unknown topology";
        else if (subMesh.indexCount != 0 && uint64_t(subMesh.firstVertex) + subMesh.vertexCount > vertexCount)
            reason = "a sub-mesh vertex range past the last vertex";
    }
    // The byte count is known to be even by now, so halving it covers the whole buffer.
    if (reason == nullptr && indexBytes != 0 &&
        AnyIndexAtOrAbove(m_IndexBuffer.data(), size_t(indexBytes / 2), vertexCount))
        reason = "indices past the last vertex";
    if (reason == nullptr && !m_Skin.empty() && m_Skin.size() != vertexCount)
        reason = "a skin that is not one record a vertex";
    for (const BoneInfluence& influence : m_Skin)
    {
        if (reason != nullptr)
            break;
        for (int32_t bone : influence.boneIndex)
            if (bone < 0)
                reason = "a negative bone index";
    }
    for (const MeshBlendShape& shape : m_Shapes)
        if (reason == nullptr && uint64_t(shape.firstVertex) + shape.vertexCount > m_ShapeVertices.size())
            reason = "a blend shape outside the shape vertices";
    // The index is signed: the test for a negative value comes before the cast, and the upper
    // bound is exclusive.
    for (const MeshBlendShapeVertex& vertex : m_ShapeVertices)
        if (reason == nullptr && (vertex.index < 0 || uint32_t(vertex.index) >= vertexCount))
            reason = "a blend shape vertex index past the last vertex";
    return reason == nullptr;
}

// Leaves one default sub-mesh rather than none. The fence is waited on before any array is
// cleared, and both dirty flags go up because the GPU copy no longer matches.
void Mesh::ResetToEmpty()
{
    WaitOnFence();
    m_VertexData.Clear();
    m_IndexBuffer.clear();
    m_SubMeshes.assign(1, SubMesh());
    m_Skin.clear();
    m_BindPose.clear();
    m_Shapes.clear();
    m_ShapeVertices.clear();
    ClearSkinCache();
    m_LocalAABB = AABB::zero;
    m_VerticesDirty = true;
    m_IndicesDirty = true;
}

void Mesh::RejectStoredData(const char* reason)
{
    // Bad data does not stop the load: the error names the mesh and the reason, and the object
    // lives on without geometry.
    ErrorAtLine(Format("Mesh '%s' was stored with bad data (%s) and is loaded empty.", GetName(), reason), __LINE__,
                GetInstanceID());
    ResetToEmpty();
}

void Mesh::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_CollisionMesh.PreCookThreaded(*this);
}

void Mesh::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    m_CollisionMesh.AwakeFromLoad(awakeMode);
    ClearSkinCache();
    ResizeVertices(GetVertexCount(), GetAvailableChannels());

    // A skinned mesh keeps its CPU arrays and gets no upload here, whatever its readable flag
    // says.
    const bool dropsCpuCopies = !m_IsReadable && m_Skin.empty();
    uint32_t channels = GetAvailableChannels();
    // The CPU copy goes: the GPU copy must carry colours in case a shader reads them.
    if (dropsCpuCopies && !m_KeepVertices)
        channels |= ChannelBit(kShaderChannelColor);
    // The upload must come before the arrays are freed below, as it is their last chance to reach
    // the GPU.
    if (m_Skin.empty())
    {
        m_VerticesDirty = true;
        m_IndicesDirty = true;
        CreateSharedVBO(channels);
    }
    // A buffer that still draws from the mesh's own arrays ("using source") keeps them alive.
    if (dropsCpuCopies && m_VBO != nullptr)
    {
        if (!m_KeepVertices && !m_VBO->IsUsingSourceVertices())
            m_VertexData.Deallocate();
        // Swapping with a temporary gives the storage away to be freed; the sub-mesh counts stay
        // and tell CreateSharedVBO that indices existed.
        if (!m_KeepIndices && !m_VBO->IsUsingSourceIndices())
            IndexBuffer().swap(m_IndexBuffer);
    }
}
} // namespace Tarne
