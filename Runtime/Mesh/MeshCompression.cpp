/*
 * Packs a mesh into bit vectors and rebuilds it, giving up precision for size. Mesh::Compress
 * widens the channels to floats, then packs positions, texture coordinates and the x and y of
 * directions with bit sizes chosen by level, while signs, colours, indices and skin go in as
 * integers. Mesh::Decompress checks the counts, then the decoded indices and skin, and only after
 * that changes the mesh. Both sides rely on the same conventions: the order of items in a vector,
 * the signs per vertex, and bone weights that add up to 31 steps. A change to one side needs the
 * same change to the other.
 */
#include "Runtime/Mesh/CompressedMesh.h"
#include "Runtime/Mesh/Mesh.h"

#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// Bits kept for each packed float of a channel; b bits tell 2^b values apart, so 10 bits give
// 1,024 steps and 16 bits give 65,536.
struct LevelBits
{
    int positions, uvs, normals, tangents;
};

// A stronger level keeps fewer bits: a position takes 3 * 20 = 60 bits at the low level and 3 * 10
// = 30 at the high one. Any other level gives zero bits throughout. Indices, colours, signs and
// skin do not use this table, so the level does not affect them.
LevelBits BitsOfLevel(int level)
{
    switch (level)
    {
    case kMeshCompressionLow:
        return {20, 16, 8, 8};
    case kMeshCompressionMed:
        return {16, 10, 8, 8};
    case kMeshCompressionHigh:
        return {10, 8, 6, 6};
    default:
        return {0, 0, 0, 0};
    }
}

// Gathers (x, y) pairs and the signs of z (and of w with four components) of a direction channel.
void SplitDirections(StrideIterator<float> it, uint32_t count, bool withW, std::vector<float>& pairs,
                     std::vector<uint32_t>& signs)
{
    pairs.resize(size_t(count) * 2);
    // Compress passes the same two vectors for normals and tangents, so what the previous channel
    // left has to go.
    signs.clear();
    for (uint32_t v = 0; v < count; ++v, ++it)
    {
        const float* d = &*it;
        pairs[2 * v] = d[0];
        pairs[2 * v + 1] = d[1];
        // For a unit vector the size of z is sqrt(1 - x * x - y * y), so x, y and this sign are
        // all RebuildDirections needs. A z of exactly 0 is stored like a negative one.
        signs.push_back(d[2] > 0.0f ? 1 : 0);
        // Only the sign of w is kept: it comes back as 1 or -1, whatever its size was.
        if (withW)
            signs.push_back(d[3] > 0.0f ? 1 : 0);
    }
}

// Writes each vertex as one to three weights in steps of 1/31, with a bone index per influence and
// no count or separator. A vertex ends when its weights reach 31 or its third weight is written.
// Weights 0.4, 0.3, 0.2 and 0.1 give 12, 9 and 6 with four bone indices; the fourth weight is
// implied as 31 - 27 = 4.
void EncodeBoneWeights(const std::vector<BoneInfluence>& skin, std::vector<uint32_t>& weights,
                       std::vector<uint32_t>& bones)
{
    for (const BoneInfluence& influence : skin)
    {
        // The last influence with a non-zero weight. If all four are zero it stays 0, and the
        // first bone ends up with the full 31.
        int last = 0;
        for (int k = 3; k >= 1; --k)
            if (influence.weight[k] != 0.0f)
            {
                last = k;
                break;
            }
        uint32_t sum = 0;
        for (int k = 0;; ++k)
        {
            // Weights outside 0..1 are not valid skin; clamped so that the conversion is defined.
            const float scaled = influence.weight[k] * 31.0f;
            // Truncating instead of rounding keeps weights that add up to 1 from passing 31; the
            // steps lost are handed out after the loop.
            const uint32_t q = scaled > 0.0f ? uint32_t(std::min(scaled, 31.0f)) : 0;
            weights.push_back(q);
            bones.push_back(uint32_t(influence.boneIndex[k]));
            sum += q;
            if (k == last || k == 2 || sum >= 31)
                break;
        }
        if (sum <= 30)
        {
            // With a fourth influence the missing steps are its weight, so only its bone is
            // written. Otherwise the last written weight takes them: 0.5 and 0.5 give 15 + 15 =
            // 30, and the second becomes 16. Without this the decoder would not see 31 and would
            // read the next vertex's weight as part of this one.
            if (last == 3)
                bones.push_back(uint32_t(influence.boneIndex[3]));
            else
                weights.back() += 31 - sum;
        }
    }
}

// Rebuilds the bone influences of vertexCount vertices from the two streams read in step.
const char* DecodeBoneWeights(const std::vector<uint32_t>& weights, const std::vector<uint32_t>& bones,
                              std::vector<BoneInfluence>& skin, uint32_t vertexCount)
{
    skin.assign(vertexCount, BoneInfluence());
    size_t bone = 0;
    uint32_t vertex = 0;
    uint32_t j = 0;
    uint32_t sum = 0;
    // Takes the next bone index, and fails when the stream has run out or the value does not fit
    // int32_t. EncodeBoneWeights casts signed indices to unsigned, so a negative one arrives here
    // as a value above INT32_MAX.
    const auto nextBone = [&](int32_t& out) {
        if (bone >= bones.size() || bones[bone] > uint32_t(INT32_MAX))
            return false;
        out = int32_t(bones[bone++]);
        return true;
    };
    for (uint32_t q : weights)
    {
        // How many vertices the stream describes only shows while it is read, so the limit is
        // tested for each weight before skin[vertex] is used.
        if (vertex >= vertexCount)
            return "bone weights for more vertices than the mesh has";
        BoneInfluence& influence = skin[vertex];
        influence.weight[j] = float(double(q) / 31.0);
        if (!nextBone(influence.boneIndex[j]))
            return "bone indices that are missing or negative";
        sum += q;
        // A sum of 31 completes the vertex, after one, two or three weights.
        if (sum >= 31)
        {
            ++vertex;
            j = 0;
            sum = 0;
        }
        else if (j == 2)
        {
            // The third weight left the sum short of 31, so a fourth influence takes the rest:
            // after 12, 9 and 6 it gets 4 / 31. Its bone index is read from the stream although no
            // weight was stored for it.
            influence.weight[3] = float(double(31 - sum) / 31.0);
            if (!nextBone(influence.boneIndex[3]))
                return "bone indices that are missing or negative";
            ++vertex;
            j = 0;
            sum = 0;
        }
        else
        {
            ++j;
        }
    }
    return nullptr;
}

// Fills a direction channel from its (x, y) pairs and z signs; a pair outside the unit circle is
// put onto it with z = 0.
void RebuildDirections(StrideIterator<float> it, uint32_t count, const std::vector<float>& pairs,
                       const std::vector<uint32_t>& signs, bool withW)
{
    for (uint32_t v = 0; v < count; ++v, ++it)
    {
        float x = pairs[2 * v];
        float y = pairs[2 * v + 1];
        const float zz = 1.0f - x * x - y * y;
        float z;
        if (zz >= 0.0f)
        {
            z = std::sqrt(zz);
        }
        else
        {
            // A negative zz means a length above 1, so the division is defined. The pair (0.8,
            // 0.8) has zz = -0.28 and length 1.13, and becomes (0.71, 0.71, 0).
            const float length = std::sqrt(x * x + y * y);
            x /= length;
            y /= length;
            z = 0.0f;
        }
        // Tangents have two signs a vertex, z and then w, in the order SplitDirections wrote them:
        // vertex 3 uses signs 6 and 7.
        const size_t signIndex = withW ? 2 * size_t(v) : v;
        if (signs[signIndex] == 0)
            z = -z;
        float* d = &*it;
        d[0] = x;
        d[1] = y;
        d[2] = z;
        if (withW)
            d[3] = signs[signIndex + 1] != 0 ? 1.0f : -1.0f;
    }
}

// Caps of 65,536 matrices and 4,194,304 indices, so that a bare count cannot ask for a huge
// allocation. The index cap applies to zero-bit vectors only, the bind pose cap at any bit size.
constexpr uint64_t kMaxZeroBitBindPoseItems = 16 * 65536;
constexpr uint64_t kMaxZeroBitIndices = 1u << 22;

// Returns null when the counts agree with one another, otherwise the reason. It has to run before
// any unpacking: Decompress sizes its buffers by the vertex count and gives UnpackInts no length.
const char* CheckCompressedCounts(const CompressedMesh& c)
{
    const PackedBitVector* all[] = {&c.m_Vertices, &c.m_UV, &c.m_BindPoses, &c.m_Normals,
                                    &c.m_Tangents, &c.m_Weights, &c.m_NormalSigns, &c.m_TangentSigns,
                                    &c.m_BoneIndices, &c.m_Triangles, &c.m_Colors};
    for (const PackedBitVector* vector : all)
        if (!vector->Fits())
            return "a packed vector with more items than its data holds";
    const uint64_t items = c.m_Vertices.m_NumItems;
    if (items % 3 != 0)
        return "positions that are not three items a vertex";
    const uint64_t n = items / 3;
    // Bounding n here also keeps 32-bit products such as 4 * n in Decompress from overflowing.
    if (n >= kMeshVertexLimit)
        return "more than 65535 vertices";
    // One UV set is 2 * n items and two sets are 4 * n: 100 vertices allow 0, 200 or 400 items and
    // nothing between.
    if (c.m_UV.m_NumItems != 0 && c.m_UV.m_NumItems != 2 * n && c.m_UV.m_NumItems != 4 * n)
        return "texture coordinates for another vertex count";
    if (c.m_Normals.m_NumItems != 0 && (c.m_Normals.m_NumItems != 2 * n || c.m_NormalSigns.m_NumItems != n))
        return "normals or their signs for another vertex count";
    if (c.m_Tangents.m_NumItems != 0 && (c.m_Tangents.m_NumItems != 2 * n || c.m_TangentSigns.m_NumItems != 2 * n))
        return "tangents or their signs for another vertex count";
    if (c.m_Colors.m_NumItems != 0 && c.m_Colors.m_NumItems != n)
        return "colours for another vertex count";
    if (c.m_BindPoses.m_NumItems % 16 != 0)
        return "bind poses that are not sixteen items a matrix";
    // Only an upper bound is possible here, as the number of weights varies by vertex;
    // DecodeBoneWeights finds out whether the two streams match.
    if (c.m_Weights.m_NumItems > 4 * n || c.m_BoneIndices.m_NumItems > 4 * n)
        return "bone weights or indices for more than four influences a vertex";
    // A 0-bit vector holds any number of items in no data: its count is bounded here instead.
    if (c.m_BindPoses.m_NumItems > kMaxZeroBitBindPoseItems ||
        (c.m_Triangles.m_BitSize == 0 && c.m_Triangles.m_NumItems > kMaxZeroBitIndices))
        return "more items than a mesh holds";
    return nullptr;
}
} // namespace

void Mesh::Compress(CompressedMesh& compressed, const Mesh& mesh, int level)
{
    compressed = CompressedMesh();
    const LevelBits bits = BitsOfLevel(level);
    const VertexData& source = mesh.m_VertexData;
    const uint32_t n = source.GetVertexCount();

    // Packing reads floats: channels stored in another format are widened first.
    VertexData floats;
    floats.Resize(n, source.GetChannelMask(), kVertexStreamsSingle, kVertexFormatSetFloat);
    if (source.GetDataPtr() != nullptr)
        VertexData::CopyChannels(n, source.GetChannelMask(), source.GetChannels(), source.GetStreams(),
                                 source.GetDataPtr(), floats.GetChannels(), floats.GetStreams(), floats.GetDataPtr());
    const auto channel = [&](int c) { return floats.MakeStrideIterator<float>(c); };
    const bool hasData = floats.GetDataPtr() != nullptr && n != 0;

    if (hasData && floats.HasChannel(kShaderChannelVertex))
        compressed.m_Vertices.PackFloats(&*channel(kShaderChannelVertex), 3,
                                         int(floats.GetChannelStride(kShaderChannelVertex)), int(n), bits.positions,
                                         false);

    // The index buffer is held as bytes, two for each index.
    compressed.m_Triangles.PackInts(reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data()),
                                    uint32_t(mesh.m_IndexBuffer.size() / 2));

    const bool uv0 = floats.HasChannel(kShaderChannelTexCoord0);
    const bool uv1 = floats.HasChannel(kShaderChannelTexCoord1);
    if (hasData && uv0 && uv1)
    {
        std::vector<float> uvs(size_t(n) * 4);
        StrideIterator<float> a = channel(kShaderChannelTexCoord0);
        StrideIterator<float> b = channel(kShaderChannelTexCoord1);
        for (uint32_t v = 0; v < n; ++v, ++a, ++b)
        {
            std::memcpy(&uvs[2 * size_t(v)], &*a, 8);
            // The second set follows the whole of the first instead of alternating with it: with n
            // = 100 it begins at float 200, the start item Decompress passes when it unpacks that
            // set.
            std::memcpy(&uvs[2 * (size_t(n) + v)], &*b, 8);
        }
        compressed.m_UV.PackFloats(uvs.data(), 2, 8, int(2 * n), bits.uvs, true);
    }
    else if (hasData && uv0)
    {
        compressed.m_UV.PackFloats(&*channel(kShaderChannelTexCoord0), 2,
                                   int(floats.GetChannelStride(kShaderChannelTexCoord0)), int(n), bits.uvs, true);
    }
    else if (uv1)
    {
        // Two floats a vertex are always read back as the first set, so a second set on its own
        // has no packed form.
        WarningAtLine("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                      "will be dropped.",
                      __LINE__, mesh.GetInstanceID());
    }

    std::vector<float> pairs;
    std::vector<uint32_t> signs;
    if (hasData && floats.HasChannel(kShaderChannelNormal))
    {
        SplitDirections(channel(kShaderChannelNormal), n, false, pairs, signs);
        compressed.m_Normals.PackFloats(pairs.data(), 2, 8, int(n), bits.normals, false);
        compressed.m_NormalSigns.PackInts(signs.data(), uint32_t(signs.size()));
    }
    if (hasData && floats.HasChannel(kShaderChannelTangent))
    {
        SplitDirections(channel(kShaderChannelTangent), n, true, pairs, signs);
        compressed.m_Tangents.PackFloats(pairs.data(), 2, 8, int(n), bits.tangents, false);
        compressed.m_TangentSigns.PackInts(signs.data(), uint32_t(signs.size()));
    }
    if (hasData && floats.HasChannel(kShaderChannelColor))
    {
        std::vector<uint32_t> colors(n);
        StrideIterator<uint32_t> it = floats.MakeStrideIterator<uint32_t>(kShaderChannelColor);
        for (uint32_t v = 0; v < n; ++v, ++it)
            colors[v] = *it;
        compressed.m_Colors.PackInts(colors.data(), n);
    }
    if (!mesh.m_Skin.empty())
    {
        std::vector<uint32_t> weights, bones;
        EncodeBoneWeights(mesh.m_Skin, weights, bones);
        compressed.m_Weights.PackInts(weights.data(), uint32_t(weights.size()));
        compressed.m_BoneIndices.PackInts(bones.data(), uint32_t(bones.size()));
    }
}

const char* Mesh::Decompress(const CompressedMesh& c, Mesh& mesh)
{
    if (const char* error = CheckCompressedCounts(c))
        return error;
    const uint32_t n = c.m_Vertices.m_NumItems / 3;

    std::vector<uint16_t> indices(c.m_Triangles.m_NumItems);
    c.m_Triangles.UnpackInts(indices.data());
    // With no vertices this refuses any index at all.
    for (uint16_t index : indices)
        if (index >= n)
            return "triangle indices past the last vertex";

    // Decoded into a local first, so that an error in the streams leaves the mesh's own skin
    // alone.
    std::vector<BoneInfluence> skin;
    if (c.m_Weights.m_NumItems != 0)
    {
        std::vector<uint32_t> weights(c.m_Weights.m_NumItems), bones(c.m_BoneIndices.m_NumItems);
        c.m_Weights.UnpackInts(weights.data());
        c.m_BoneIndices.UnpackInts(bones.data());
        if (const char* error = DecodeBoneWeights(weights, bones, skin, n))
            return error;
    }

    // Nothing fails from here on, so the mesh is changed only by data that passed every check.
    // Without packed weights the local skin is empty and the swap removes the old one.
    mesh.m_Skin.swap(skin);
    mesh.m_IndexBuffer.resize(indices.size() * 2);
    if (!indices.empty())
        std::memcpy(mesh.m_IndexBuffer.data(), indices.data(), mesh.m_IndexBuffer.size());

    // No channel list is stored: a channel exists when its vector has items, and the second UV set
    // when there are four UV items a vertex.
    uint32_t mask = 0;
    if (c.m_Vertices.m_NumItems != 0)
        mask |= ChannelBit(kShaderChannelVertex);
    if (c.m_Normals.m_NumItems != 0)
        mask |= ChannelBit(kShaderChannelNormal);
    if (c.m_UV.m_NumItems != 0)
        mask |= ChannelBit(kShaderChannelTexCoord0);
    if (c.m_UV.m_NumItems != 0 && c.m_UV.m_NumItems == 4 * n)
        mask |= ChannelBit(kShaderChannelTexCoord1);
    if (c.m_Tangents.m_NumItems != 0)
        mask |= ChannelBit(kShaderChannelTangent);
    if (c.m_Colors.m_NumItems != 0)
        mask |= ChannelBit(kShaderChannelColor);
    // Unpacking writes floats; awake after load converts to the runtime formats.
    VertexData& data = mesh.m_VertexData;
    data.Clear();
    data.Resize(n, mask, mesh.GetStreamAssignment(), kVertexFormatSetFloat);
    const auto channel = [&](int ch) { return data.MakeStrideIterator<float>(ch); };
    if (n == 0)
        mask = 0;

    if ((mask & ChannelBit(kShaderChannelVertex)) != 0)
        c.m_Vertices.UnpackFloats(&*channel(kShaderChannelVertex), 3,
                                  int(data.GetChannelStride(kShaderChannelVertex)));
    if ((mask & ChannelBit(kShaderChannelTexCoord0)) != 0)
    {
        c.m_UV.UnpackFloats(&*channel(kShaderChannelTexCoord0), 2,
                            int(data.GetChannelStride(kShaderChannelTexCoord0)), 0, int(n));
        if ((mask & ChannelBit(kShaderChannelTexCoord1)) != 0)
            c.m_UV.UnpackFloats(&*channel(kShaderChannelTexCoord1), 2,
                                int(data.GetChannelStride(kShaderChannelTexCoord1)), int(2 * n), int(n));
    }
    if (c.m_BindPoses.m_NumItems != 0)
    {
        // Sixteen floats make a matrix, so 48 items give three. When no bind poses are packed, the
        // mesh keeps those it has.
        mesh.m_BindPose.resize(c.m_BindPoses.m_NumItems / 16);
        c.m_BindPoses.UnpackFloats(mesh.m_BindPose.data()->m_Data, 16, sizeof(Matrix4x4f));
    }
    // Serves normals and then tangents, as both have two packed floats a vertex.
    std::vector<float> pairs(size_t(n) * 2);
    std::vector<uint32_t> signs;
    if ((mask & ChannelBit(kShaderChannelNormal)) != 0)
    {
        c.m_Normals.UnpackFloats(pairs.data(), 2, 8);
        signs.resize(n);
        c.m_NormalSigns.UnpackInts(signs.data());
        RebuildDirections(channel(kShaderChannelNormal), n, pairs, signs, false);
    }
    if ((mask & ChannelBit(kShaderChannelTangent)) != 0)
    {
        c.m_Tangents.UnpackFloats(pairs.data(), 2, 8);
        signs.resize(size_t(n) * 2);
        c.m_TangentSigns.UnpackInts(signs.data());
        RebuildDirections(channel(kShaderChannelTangent), n, pairs, signs, true);
    }
    if ((mask & ChannelBit(kShaderChannelColor)) != 0)
    {
        std::vector<uint32_t> colors(n);
        c.m_Colors.UnpackInts(colors.data());
        StrideIterator<uint32_t> it = data.MakeStrideIterator<uint32_t>(kShaderChannelColor);
        for (uint32_t v = 0; v < n; ++v, ++it)
            *it = colors[v];
    }
    return nullptr;
}
} // namespace Tarne
