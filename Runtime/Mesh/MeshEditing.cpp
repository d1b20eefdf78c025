/*
 * Edits and reads the vertices, indices, sub-meshes, blend shapes, skin and bounds of a mesh. An
 * edit such as SetVertices or SetIndices waits on the fence, checks its input before changing
 * stored data, resizes or splices that data, and then marks channels dirty or notifies users.
 * Normals, tangents, UVs and colours share one template for writing. Indices lie in a single byte
 * buffer of 16-bit values that sub-meshes divide by firstByte and indexCount, so resizing one
 * sub-mesh moves those behind it. Iterators into vertex data have to be taken after a resize,
 * since the storage and its layout may change.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/TriangleNormals.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
constexpr uint32_t kPositionBit = 1u << kShaderChannelVertex;

uint8_t ToColorByte(float v)
{
    // NaN fails both tests and gives 0.
    if (!(v > 0.0f))
        return 0;
    // The added half rounds to the nearest byte: 0.5 gives 128, and 1 gives 255.5, which truncates
    // to 255. Without the clamp, larger values would not fit a byte.
    return uint8_t(std::min(v, 1.0f) * 255.0f + 0.5f);
}

// The script-side name of a channel for error texts. Among the channels the setters here pass,
// colour is the only one left for the default case.
const char* ChannelScriptName(int channel)
{
    switch (channel)
    {
    case kShaderChannelNormal:
        return "normals";
    case kShaderChannelTangent:
        return "tangents";
    case kShaderChannelTexCoord0:
        return "uv";
    case kShaderChannelTexCoord1:
        return "uv2";
    default:
        return "colors";
    }
}

// The box around the first count vertices, or around the vertices named by count indices when
// indices is given. Indices at or past vertexCount are skipped; if nothing remains, the result is
// the zero box and not the infinite start values.
AABB BoundsOf(StrideIterator<Vector3f> positions, const uint16_t* indices, size_t count, uint32_t vertexCount)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3f minimum(inf, inf, inf), maximum(-inf, -inf, -inf);
    bool any = false;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t v = indices != nullptr ? indices[i] : uint32_t(i);
        if (v >= vertexCount)
            continue;
        const Vector3f p = positions[v];
        // With the running value as the first argument, a NaN coordinate fails the comparison and
        // leaves that value as it was.
        minimum = Vector3f(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
        maximum = Vector3f(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
        any = true;
    }
    if (!any)
        return AABB::zero;
    // The box is stored as centre and half size: from -1 to 3 on an axis gives centre 1 and extent
    // 2.
    return AABB((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f);
}

// The per-vertex element of a channel setter: stored as it is, or converted.
template <class Source>
void CopyInto(uint8_t* destination, const Source& value)
{
    std::memcpy(destination, &value, sizeof(Source));
}
// Overload resolution prefers this non-template function for ColorRGBAf, so float colours are
// converted to the four bytes of a stored colour; the template would copy the floats themselves
// over the neighbouring data.
void CopyInto(uint8_t* destination, const ColorRGBAf& color)
{
    const uint8_t bytes[4] = {ToColorByte(color.r), ToColorByte(color.g), ToColorByte(color.b), ToColorByte(color.a)};
    std::memcpy(destination, bytes, 4);
}
} // namespace

// Shared by every script-facing channel setter: refuse non-float layouts and wrong counts, add or
// remove the channel, copy, mark dirty.
template <class Source>
static void SetChannelValues(Mesh& mesh, int channel, const Source* values, uint32_t count)
{
    // With stream compression the stored elements need not be floats, so the raw copy below would
    // not fit them; the call is ignored without a message.
    if (mesh.GetStreamCompression() != 0)
        return;
    mesh.WaitOnFence();
    const uint32_t bit = 1u << channel;
    // An empty array is the way to remove a channel: its bit is taken out of the layout while the
    // vertex count stays.
    if (values == nullptr || count == 0)
    {
        mesh.ResizeVertices(mesh.GetVertexCount(), mesh.GetAvailableChannels() & ~bit);
        mesh.SetChannelsDirty(bit, false);
        return;
    }
    if (count != mesh.GetVertexCount())
    {
        ErrorAtLine(Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                           "Mesh.vertices array.",
                           ChannelScriptName(channel)),
                    __LINE__, mesh.GetInstanceID());
        return;
    }
    // Adds the channel if it is missing. The iterator has to come after this, as a new layout
    // changes offsets and strides.
    mesh.ResizeVertices(count, mesh.GetAvailableChannels() | bit);
    StrideIterator<uint8_t> out = mesh.GetChannelIterator<uint8_t>(channel);
    for (uint32_t v = 0; v < count; ++v, ++out)
        CopyInto(&*out, values[v]);
    mesh.SetChannelsDirty(bit, false);
}

// Copies a channel into destination, which needs room for GetVertexCount() elements. Bytes are
// copied without conversion, so Destination has to match the stored element. If the channel has no
// data, destination is left untouched.
template <class Destination>
static void GetChannelValues(const Mesh& mesh, int channel, Destination* destination)
{
    StrideIterator<Destination> in = mesh.GetChannelIterator<Destination>(channel);
    if (in.IsNull())
        return;
    for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v, ++in)
        std::memcpy(&destination[v], &*in, sizeof(Destination));
}

// Leaves one empty sub-mesh and no vertices. With keepVertexLayout the channels stay declared for
// the next fill; otherwise the layout goes as well.
void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnFence();
    // Read before anything is cleared, so that the dirty call at the end can still name the
    // channels that were there.
    const uint32_t channels = GetAvailableChannels();
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        if (keepVertexLayout)
            ResizeVertices(0, channels);
        else
            m_VertexData.Clear();
    }
    m_Skin.clear();
    ClearSkinCache();
    SetChannelsDirty(channels, true);
}

// Sets the positions and, through count, the vertex count of the whole mesh. It returns false
// without a change when the mesh is compressed, count reaches the limit, or a triangle index would
// be left without a vertex.
bool Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (m_StreamCompression != 0)
        return false;
    WaitOnFence();
    if (count >= kMeshVertexLimit)
    {
        ErrorAtLine("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", __LINE__,
                    GetInstanceID());
        return false;
    }
    const uint32_t oldCount = GetVertexCount();
    // Only shrinking can strand an index: going from 100 vertices to 50 is refused as soon as one
    // index is 50 or more. The caller has to replace the triangles first.
    if (count < oldCount)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
            if (indices[i] >= count)
            {
                ErrorAtLine("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                            "referenced by the triangles array.",
                            __LINE__, GetInstanceID());
                return false;
            }
    }
    if (count != oldCount)
    {
        ResizeVertices(count, GetAvailableChannels() | kPositionBit);
        const uint32_t others = GetAvailableChannels() & ~kPositionBit;
        // Growing gives the new vertices defined values in the other channels: from 4 to 6
        // vertices, elements 4 and 5 are filled and 0 to 3 are kept.
        if (oldCount > 0 && oldCount < count && others != 0)
            InitChannelsToDefault(oldCount, count - oldCount, others);
    }
    else if (!HasChannel(kShaderChannelVertex) && count != 0)
    {
        // The count fits but the mesh has no position channel yet, so the resize is needed for the
        // layout alone.
        ResizeVertices(count, GetAvailableChannels() | kPositionBit);
    }
    StrideIterator<Vector3f> out = GetChannelIterator<Vector3f>(kShaderChannelVertex);
    // Null positions are accepted: the count still changes, but no position is written.
    if (positions != nullptr && !out.IsNull())
        for (uint32_t v = 0; v < count; ++v, ++out)
            *out = positions[v];
    SetChannelsDirty(kPositionBit, false);
    // With an unchanged count the boxes stay as they are; a caller that moves vertices has to call
    // RecalculateBounds itself.
    if (count != oldCount)
    {
        RecalculateBounds();
        NotifyBoundsChanged();
    }
    return true;
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetChannelValues(*this, kShaderChannelNormal, normals, count);
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    SetChannelValues(*this, kShaderChannelTangent, tangents, count);
}

// Index 0 is the first set; any other value means the second.
void Mesh::SetUv(int uvIndex, const Vector2f* uvs, uint32_t count)
{
    SetChannelValues(*this, uvIndex == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, uvs, count);
}

void Mesh::SetColors(const ColorRGBA32* colors, uint32_t count)
{
    SetChannelValues(*this, kShaderChannelColor, colors, count);
}

// Goes through the CopyInto overload for ColorRGBAf, so components are clamped to 0..1 and stored
// as bytes. GetColors returns those rounded values: 0.5 comes back as 128 / 255, about 0.502.
void Mesh::SetColorsConverting(const ColorRGBAf* colors, uint32_t count)
{
    SetChannelValues(*this, kShaderChannelColor, colors, count);
}

void Mesh::GetVertices(Vector3f* destination) const
{
    GetChannelValues(*this, kShaderChannelVertex, destination);
}

void Mesh::GetNormals(Vector3f* destination) const
{
    GetChannelValues(*this, kShaderChannelNormal, destination);
}

void Mesh::GetTangents(Vector4f* destination) const
{
    GetChannelValues(*this, kShaderChannelTangent, destination);
}

void Mesh::GetUv(int uvIndex, Vector2f* destination) const
{
    GetChannelValues(*this, uvIndex == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, destination);
}

void Mesh::GetColors32(ColorRGBA32* destination) const
{
    GetChannelValues(*this, kShaderChannelColor, destination);
}

void Mesh::GetColors(ColorRGBAf* destination) const
{
    StrideIterator<ColorRGBA32> in = GetChannelIterator<ColorRGBA32>(kShaderChannelColor);
    if (in.IsNull())
        return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v, ++in)
    {
        const ColorRGBA32 c = *in;
        destination[v] = ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    }
}

// Fills vertices firstVertex up to firstVertex + count, cut off at the vertex count, in those of
// the given channels that the mesh has. Colours become opaque white, the second UV set copies the
// first where the two are stored alike, and everything else becomes zero.
void Mesh::InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channels)
{
    const uint32_t end = std::min(firstVertex + count, GetVertexCount());
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channels & (1u << c)) == 0 || !HasChannel(c))
            continue;
        StrideIterator<uint8_t> out = GetChannelIterator<uint8_t>(c);
        if (out.IsNull())
            continue;
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        // The size of the element itself and not of the stride, so channels interleaved with this
        // one are not overwritten. A two-component float UV has 2 * 4 = 8 bytes.
        const uint32_t bytes = GetChannelFormatByteSize(info.format) * info.dimension;
        const ChannelInfo& uv0Info = m_VertexData.GetChannel(kShaderChannelTexCoord0);
        // The copy is bytewise, so it needs the same format and dimension in both sets; otherwise
        // the second set is zeroed.
        const bool copyUv0 = c == kShaderChannelTexCoord1 && HasChannel(kShaderChannelTexCoord0) &&
                             uv0Info.format == info.format && uv0Info.dimension == info.dimension;
        StrideIterator<uint8_t> uv0 = GetChannelIterator<uint8_t>(kShaderChannelTexCoord0);
        for (uint32_t v = firstVertex; v < end; ++v)
        {
            uint8_t* element = &out[v];
            if (c == kShaderChannelColor)
                std::memset(element, 0xFF, bytes);
            else if (copyUv0)
                std::memcpy(element, &uv0[v], bytes);
            else
                std::memset(element, 0, bytes);
        }
    }
}

void Mesh::SetSubMeshCount(uint32_t count)
{
    WaitOnFence();
    const uint32_t current = GetSubMeshCount();
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (count < current)
    {
        // Cuts the buffer where the first dropped sub-mesh begins. This relies on sub-meshes lying
        // in the buffer in their own order, as SetIndices arranges them.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
    }
    else if (count > current)
    {
        SubMesh added;
        // New sub-meshes are empty and start at the end of the buffer, so a later SetIndices on
        // one of them appends its data there.
        added.firstByte = uint32_t(m_IndexBuffer.size());
        m_SubMeshes.resize(count, added);
        RecalculateBounds();
        NotifyBoundsChanged();
    }
}

// Replaces the indices of one sub-mesh and shifts the data of those behind it. All checks come
// before the first change, so false means the mesh is as it was. The indices must not point into
// this mesh's own index buffer, which is resized before they are copied.
bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMesh, GfxPrimitiveType topology, int flags)
{
    WaitOnFence();
    if (indices == nullptr && count != 0)
    {
        ErrorAtLine("failed setting triangles. triangles is NULL", __LINE__, GetInstanceID());
        return false;
    }
    if (subMesh >= GetSubMeshCount())
    {
        ErrorAtLine("Failed setting triangles. Submesh index is out of bounds.", __LINE__, GetInstanceID());
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ErrorAtLine("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                    __LINE__, GetInstanceID());
        return false;
    }
    // The flag says how the caller's array is read; storage is 16-bit either way.
    const bool narrow = (flags & kIndices16Bit) != 0;
    const auto indexAt = [&](uint32_t i) -> uint32_t {
        return narrow ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i];
    };
    uint32_t smallest = std::numeric_limits<uint32_t>::max(), largest = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t index = indexAt(i);
        // Besides rejecting missing vertices, this bound is what the narrowing to uint16_t at the
        // end relies on.
        if (index >= GetVertexCount())
        {
            ErrorAtLine("Failed setting triangles. Some indices are referencing out of bounds vertices.", __LINE__,
                        GetInstanceID());
            return false;
        }
        smallest = std::min(smallest, index);
        largest = std::max(largest, index);
    }

    SubMesh& target = m_SubMeshes[subMesh];
    // Splices the new range in place of the old. For a sub-mesh at byte 12 with 6 indices the old
    // end is 24. Nine indices need 18 bytes, so 6 are inserted at 24; three need 6 bytes, so bytes
    // 18 to 24 are erased. The clamps keep begin and oldEnd inside the buffer.
    const size_t begin = std::min<size_t>(target.firstByte, m_IndexBuffer.size());
    const size_t oldEnd = std::min<size_t>(begin + 2 * size_t(target.indexCount), m_IndexBuffer.size());
    const size_t newBytes = 2 * size_t(count);
    if (newBytes < oldEnd - begin)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + ptrdiff_t(begin + newBytes), m_IndexBuffer.begin() + ptrdiff_t(oldEnd));
    else if (newBytes > oldEnd - begin)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + ptrdiff_t(oldEnd), newBytes - (oldEnd - begin), uint8_t(0));
    target.firstByte = uint32_t(begin);
    target.indexCount = count;
    target.topology = topology;
    // Each later sub-mesh starts where the one before it ends, so the loop has to run upwards: in
    // the example with nine indices the next one moves from byte 24 to 12 + 18 = 30.
    for (uint32_t s = subMesh + 1; s < GetSubMeshCount(); ++s)
        m_SubMeshes[s].firstByte = m_SubMeshes[s - 1].firstByte + 2 * m_SubMeshes[s - 1].indexCount;
    // Taken after the splice, as inserting may move the buffer.
    uint16_t* out = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + begin);
    for (uint32_t i = 0; i < count; ++i)
        out[i] = uint16_t(indexAt(i));

    // The span of vertices in use: indices 4, 7 and 5 give firstVertex 4 and vertexCount 4. An
    // empty list has to be handled apart, because smallest still holds its start value.
    target.firstVertex = count != 0 ? smallest : 0;
    target.vertexCount = count != 0 ? largest - smallest + 1 : 0;
    // Only this sub-mesh needs a new box; RecalculateBounds derives the mesh's own box from the
    // vertices, which have not changed.
    RecalculateSubmeshBounds(subMesh);
    NotifyBoundsChanged();
    SetChannelsDirty(0, true);
    return true;
}

// Replaces the index buffer and the sub-mesh table in one go. The boxes, of the mesh and inside
// each SubMesh, are taken from the caller and not recalculated.
bool Mesh::SetSubMeshes(const uint16_t* indices, uint32_t indexCount, const SubMesh* subMeshes, uint32_t subMeshCount,
                        const AABB& bounds)
{
    WaitOnFence();
    for (uint32_t s = 0; s < subMeshCount; ++s)
    {
        const SubMesh& sub = subMeshes[s];
        // An index takes two bytes, so an odd offset cannot start one. A sub-mesh at byte 12 with
        // 9 indices covers indices 6 to 14 and needs an indexCount of at least 15. The sum is
        // formed in 64 bits so that it cannot wrap around.
        const bool inBuffer = sub.firstByte % 2 == 0 && uint64_t(sub.firstByte) / 2 + sub.indexCount <= indexCount;
        const bool inVertices = sub.indexCount == 0 || uint64_t(sub.firstVertex) + sub.vertexCount <= GetVertexCount();
        if (!inBuffer || !inVertices)
        {
            ErrorAtLine("Failed setting triangles. Some indices are referencing out of bounds vertices.", __LINE__,
                        GetInstanceID());
            return false;
        }
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(indices);
    m_IndexBuffer.assign(bytes, bytes + 2 * size_t(indexCount));
    m_SubMeshes.assign(subMeshes, subMeshes + subMeshCount);
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::GetTriangles(TemporaryIndices& output) const
{
    output.clear();
    for (uint32_t s = 0; s < GetSubMeshCount(); ++s)
    {
        // The overload for one sub-mesh clears its output, so each result is collected apart and
        // then appended.
        TemporaryIndices one;
        GetTriangles(one, s);
        output.insert(output.end(), one.begin(), one.end());
    }
}

// Gives the sub-mesh as a triangle list, with strips and quads split up; other topologies come out
// as stored. The output is empty on a bad sub-mesh index or without index data.
void Mesh::GetTriangles(TemporaryIndices& output, uint32_t subMesh) const
{
    output.clear();
    if (subMesh >= GetSubMeshCount())
    {
        ErrorAtLine("Failed getting triangles. Submesh index is out of bounds.", __LINE__, GetInstanceID());
        return;
    }
    const SubMesh& s = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshBuffer16(subMesh);
    if (indices == nullptr)
        return;
    if (s.topology == kPrimitiveTriangleStrip)
    {
        AppendStripAsTriangles(indices, s.indexCount, output);
    }
    else if (s.topology == kPrimitiveQuads)
    {
        // A quad a, b, c, d becomes a, b, c and a, c, d, which keeps its winding. The bound drops
        // an incomplete quad: of 10 indices the first 8 are used.
        for (uint32_t q = 0; q + 3 < s.indexCount; q += 4)
        {
            const uint16_t* quad = indices + q;
            output.insert(output.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
        }
    }
    else
    {
        output.insert(output.end(), indices, indices + s.indexCount);
    }
}

// Returns the indices in the sub-mesh's own topology, where GetTriangles would split strips and
// quads.
void Mesh::GetIndices(TemporaryIndices& output, uint32_t subMesh) const
{
    output.clear();
    if (subMesh >= GetSubMeshCount())
    {
        ErrorAtLine("Failed getting indices. Submesh index is out of bounds.", __LINE__, GetInstanceID());
        return;
    }
    if (const uint16_t* indices = GetSubMeshBuffer16(subMesh))
        output.insert(output.end(), indices, indices + m_SubMeshes[subMesh].indexCount);
}

int Mesh::GetPrimitiveCount() const
{
    int total = 0;
    for (const SubMesh& s : m_SubMeshes)
    {
        // Signed, so that count - 2 for an empty strip is negative and is raised to 0 instead of
        // wrapping around.
        const int count = int(s.indexCount);
        switch (s.topology)
        {
        case kPrimitiveTriangles:
            total += count / 3;
            break;
        case kPrimitiveTriangleStrip:
            total += std::max(0, count - 2);
            break;
        case kPrimitiveQuads:
            // A quad counts as two triangles, in line with GetTriangles: 10 indices hold two whole
            // quads and give 4.
            total += count / 4 * 2;
            break;
        case kPrimitiveLines:
            total += count / 2;
            break;
        case kPrimitiveLineStrip:
            total += std::max(0, count - 1);
            break;
        case kPrimitivePoints:
            total += count;
            break;
        default:
            break;
        }
    }
    return total;
}

// Takes both lists by value and moves them in only after both loops have passed, so a refused call
// keeps the old shapes. Each shape is a range of the shared vertex records, and each record names
// a vertex of this mesh.
bool Mesh::SetBlendShapes(std::vector<MeshBlendShape> shapes, std::vector<MeshBlendShapeVertex> vertices)
{
    WaitOnFence();
    for (const MeshBlendShape& shape : shapes)
        if (uint64_t(shape.firstVertex) + shape.vertexCount > vertices.size())
        {
            ErrorAtLine("Mesh blend shape '" + shape.name + "' reaches past its vertex records.", __LINE__,
                        GetInstanceID());
            return false;
        }
    for (const MeshBlendShapeVertex& vertex : vertices)
        if (vertex.index < 0 || uint32_t(vertex.index) >= GetVertexCount())
        {
            ErrorAtLine("Mesh blend shape vertex index is out of bounds.", __LINE__, GetInstanceID());
            return false;
        }
    m_Shapes = std::move(shapes);
    m_ShapeVertices = std::move(vertices);
    ApplyStreamLayout();
    NotifyObjectUsers(kOnDidModifyMeshBlendShapeCount);
    return true;
}

// The count has to equal the vertex count, or be 0 to remove the skin. The skin cache is dropped
// even when the input is then refused; m_Skin itself changes only after the checks.
bool Mesh::SetBoneWeights(const BoneInfluence* weights, uint32_t count)
{
    WaitOnFence();
    ClearSkinCache();
    if (count != 0 && count != GetVertexCount())
    {
        ErrorAtLine("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                    "Mesh.vertices array.",
                    __LINE__, GetInstanceID());
        return false;
    }
    // A negative index would pass every largest-index check and read before the bone matrices.
    for (uint32_t v = 0; v < count; ++v)
        for (int32_t bone : weights[v].boneIndex)
            if (bone < 0)
            {
                ErrorAtLine("Mesh.boneWeights has a negative bone index.", __LINE__, GetInstanceID());
                return false;
            }
    if (count != 0)
    {
        m_Skin.assign(weights, weights + count);
        NotifyObjectUsers(kOnDidModifyMesh);
    }
    else
    {
        m_Skin.clear();
    }
    ResizeVertices(GetVertexCount(), GetAvailableChannels());
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, uint32_t count)
{
    m_BindPose.assign(matrices, matrices + count);
}

// The mesh box covers every vertex, used by a triangle or not, while a sub-mesh box covers only
// the vertices its indices name. Users are not told here; SetVertices and SetSubMeshCount call
// NotifyBoundsChanged afterwards.
void Mesh::RecalculateBounds()
{
    StrideIterator<Vector3f> positions = GetChannelIterator<Vector3f>(kShaderChannelVertex);
    m_LocalAABB = positions.IsNull() ? AABB::zero : BoundsOf(positions, nullptr, GetVertexCount(), GetVertexCount());
    for (uint32_t s = 0; s < GetSubMeshCount(); ++s)
        RecalculateSubmeshBounds(s);
}

void Mesh::RecalculateSubmeshBounds(uint32_t subMesh)
{
    SubMesh& s = m_SubMeshes[subMesh];
    StrideIterator<Vector3f> positions = GetChannelIterator<Vector3f>(kShaderChannelVertex);
    const uint16_t* indices = GetSubMeshBuffer16(subMesh);
    if (positions.IsNull() || indices == nullptr || s.indexCount == 0)
        s.localAABB = AABB::zero;
    else
        s.localAABB = BoundsOf(positions, indices, s.indexCount, GetVertexCount());
}

// The given box replaces the calculated one until the next recalculation, which SetVertices also
// triggers when the count changes. Sub-mesh boxes are not affected.
void Mesh::SetBounds(const AABB& box)
{
    m_LocalAABB = box;
    NotifyBoundsChanged();
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0)
        return;
    WaitOnFence();
    if (GetVertexCount() != 0)
    {
        // Adds the normal channel where it is missing; both iterators below depend on the layout
        // this leaves.
        ResizeVertices(GetVertexCount(), GetAvailableChannels() | (1u << kShaderChannelNormal));
        StrideIterator<Vector3f> positions = GetChannelIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<Vector3f> normals = GetChannelIterator<Vector3f>(kShaderChannelNormal);
        // Without positions (or with the CPU copy freed) there is nothing to derive normals from.
        if (!positions.IsNull() && !normals.IsNull())
        {
            TemporaryIndices triangles;
            // Triangles of all sub-meshes go in together, so a vertex shared between two
            // sub-meshes gets a normal from the faces of both.
            GetTriangles(triangles);
            AccumulateTriangleNormals(positions, GetVertexCount(), triangles.data(), uint32_t(triangles.size() / 3),
                                      normals);
        }
    }
    SetChannelsDirty(1u << kShaderChannelNormal, false);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    WaitOnFence();
    m_Skin = source.m_Skin;
    m_Shapes = source.m_Shapes;
    ResizeVertices(source.GetVertexCount(), source.GetAvailableChannels());
    const VertexData& from = source.m_VertexData;
    // Both layouts are passed along, so the channels may be arranged differently in the two
    // meshes. The copy is skipped when either side has no CPU data.
    if (from.GetDataPtr() != nullptr && m_VertexData.GetDataPtr() != nullptr)
        VertexData::CopyChannels(GetVertexCount(), GetAvailableChannels(), from.GetChannels(), from.GetStreams(),
                                 from.GetDataPtr(), m_VertexData.GetChannels(), m_VertexData.GetStreams(),
                                 m_VertexData.GetDataPtr());

    // Normals need the inverse transpose to stay perpendicular under uneven scale. With x doubled,
    // a surface direction (1, -1, 0) becomes (2, -1, 0), and its normal (1, 1, 0) becomes (0.5, 1,
    // 0): the product is 1 - 1 = 0.
    Matrix3x3f normalMatrix;
    Matrix4x4f::ToMatrix3x3(matrix, normalMatrix);
    normalMatrix.InvertTranspose();
    const auto transformDirection = [&](float* d) {
        const Vector3f n = normalMatrix.MultiplyVector3(Vector3f(d[0], d[1], d[2]));
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A direction that collapses to almost no length becomes zero instead of being divided by
        // a tiny number. Only three floats are written, so the w of a tangent keeps its value.
        const Vector3f r = length > 1e-5f ? n / length : Vector3f(0, 0, 0);
        d[0] = r.x;
        d[1] = r.y;
        d[2] = r.z;
    };
    // The direction code reads and writes plain floats, so it may only touch channels stored in
    // that format.
    const auto isFloat = [&](int c) {
        return HasChannel(c) && m_VertexData.GetChannel(c).format == kChannelFormatFloat;
    };
    StrideIterator<Vector3f> position = GetChannelIterator<Vector3f>(kShaderChannelVertex);
    StrideIterator<float> normal = GetChannelIterator<float>(kShaderChannelNormal);
    StrideIterator<float> tangent = GetChannelIterator<float>(kShaderChannelTangent);
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
    {
        if (!position.IsNull())
            position[v] = matrix.MultiplyPoint3(position[v]);
        if (!normal.IsNull() && isFloat(kShaderChannelNormal))
            transformDirection(&normal[v]);
        if (!tangent.IsNull() && isFloat(kShaderChannelTangent))
            transformDirection(&tangent[v]);
    }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(source.GetAvailableChannels(), true);
    ClearSkinCache();
}

// Gives owner a mesh of its own to edit. The owner's instance ID is recorded in the mesh, so a
// second call with that mesh returns it without another copy. If no mesh can be created, current
// is returned, which may be null.
Mesh* Mesh::GetInstantiatedMesh(Mesh* current, Object& owner)
{
    if (current != nullptr && current->m_Owner == owner.GetInstanceID())
        return current;
    if (!IsWorldPlaying())
        WarningAtLine("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                      "Please use MeshFilter.sharedMesh instead.",
                      __LINE__, owner.GetInstanceID());
    Mesh* mesh = CreateObject<Mesh>();
    if (mesh == nullptr)
        return current;
    // With nothing to copy, the owner gets an empty mesh that carries its own name.
    if (current == nullptr)
    {
        mesh->Reset();
        mesh->SetName(owner.GetName());
        mesh->m_Owner = owner.GetInstanceID();
        mesh->AwakeFromLoad(kAwakeFromInstantiate);
        return mesh;
    }
    CopySerialized(*current, *mesh);
    mesh->SetName((std::string(current->GetName()) + " Instance").c_str());
    // Set after the copy, so the new mesh belongs to this owner whatever the copy brought along.
    mesh->m_Owner = owner.GetInstanceID();
    return mesh;
}
} // namespace Tarne
