/*
 * Exercises how VertexData lays out channels in memory and how it carries and converts vertices
 * between layouts. Most tests request channels, a stream assignment and a format set, then compare
 * offsets, strides and sizes with worked values. Others write raw values through channel pointers
 * or stride iterators, resize or call CopyChannels, and read the values back through the new
 * layout. The last test works on a mesh, whose layout depends on its skin, its compression setting
 * and the shared device caps.
 */
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Mesh/VertexData.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr uint32_t kVertex = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kNormal = ChannelBit(kShaderChannelNormal);
constexpr uint32_t kColor = ChannelBit(kShaderChannelColor);

// Channels are packed in index order without gaps: sizes of 12, 12, 4, 8, 8 and 16 bytes add up to
// the stride of 60, and ten vertices take 600 bytes with no padding at the end.
TEST(VertexLayout, AllChannelsInOneStreamOfSetA)
{
    VertexData data;
    data.UpdateStreams(kAllShaderChannels, 10, kVertexStreamsSingle, kVertexFormatSetFloat);
    const int offsets[kShaderChannelCount] = {0, 12, 24, 28, 36, 44};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        EXPECT_EQ(data.GetChannel(c).stream, 0) << c;
        EXPECT_EQ(data.GetChannel(c).offset, offsets[c]) << c;
    }
    EXPECT_EQ(data.GetStream(0).stride, 60);
    EXPECT_EQ(data.GetVertexSize(), 60u);
    EXPECT_EQ(data.GetDataSize(), 600u);
    EXPECT_EQ(data.GetChannelMask(), kAllShaderChannels);
}

TEST(VertexLayout, SkinnedStreamsAndTheirStrides)
{
    struct Case
    {
        const char* name;
        const VertexFormatSet* formats;
        uint32_t channels;
        uint32_t vertices;
        int stride0, stride1;
        uint32_t stream1Offset, dataSize;
    };
    // Stream 1 starts at the next multiple of 16 after stream 0. In set A, 10 x 40 = 400 already
    // is one; in set B, 10 x 28 = 280 is raised to 288, and 10 x 12 further bytes end at 408. The
    // end itself isn't padded.
    const Case cases[] = {
        {"set A, all channels", &kVertexFormatSetFloat, kAllShaderChannels, 10, 40, 20, 400, 600},
        {"set B, all channels", &kVertexFormatSetHalf, kAllShaderChannels, 10, 28, 12, 288, 408},
        // 3 x 20 bytes end at 60; stream 1 starts on the next 16-byte boundary.
        {"set B, position normal colour", &kVertexFormatSetHalf, kVertex | kNormal | kColor, 3, 20, 4, 64, 76},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data;
        data.UpdateStreams(c.channels, c.vertices, kVertexStreamsSkinned, *c.formats);
        EXPECT_EQ(data.GetStream(0).stride, c.stride0);
        EXPECT_EQ(data.GetStream(1).stride, c.stride1);
        EXPECT_EQ(data.GetStream(1).offset, c.stream1Offset);
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
        EXPECT_EQ(data.GetChannel(kShaderChannelColor).stream, 1);
        EXPECT_EQ(data.GetChannel(kShaderChannelColor).offset, 0);
    }
    // Offsets count from the start of the stream a channel lies in. The tangent follows 12 + 12
    // bytes of position and normal in stream 0; the texture coordinates follow the 4 colour bytes
    // in stream 1, at 4 and 4 + 8 = 12.
    VertexData data;
    data.UpdateStreams(kAllShaderChannels, 10, kVertexStreamsSkinned, kVertexFormatSetFloat);
    EXPECT_EQ(data.GetChannel(kShaderChannelTangent).offset, 24);
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord0).offset, 4);
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord1).offset, 12);
}

TEST(VertexLayout, GrowingWithTheSameChannelsKeepsTheVertices)
{
    VertexData data;
    data.Resize(4, kVertex | kNormal, kVertexStreamsSingle, kVertexFormatSetFloat);
    float* p = reinterpret_cast<float*>(data.GetDataPtr());
    // Four vertices of six floats: the 24 values fill the buffer exactly.
    for (int i = 0; i < 24; ++i)
        p[i] = float(i);
    data.Resize(6, kVertex | kNormal, kVertexStreamsSingle, kVertexFormatSetFloat);
    EXPECT_EQ(data.GetDataSize(), 144u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
    // Resize may move the data, so the pointer is fetched again before the old values are read.
    p = reinterpret_cast<float*>(data.GetDataPtr());
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(p[i], float(i));
}

TEST(VertexLayout, AChangedLayoutCarriesTheSharedChannelsOver)
{
    VertexData data;
    data.Resize(2, kVertex | kColor, kVertexStreamsSingle, kVertexFormatSetFloat);
    StrideIterator<Vector3f> position = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    StrideIterator<uint32_t> color = data.MakeStrideIterator<uint32_t>(kShaderChannelColor);
    position[0] = Vector3f(1, 2, 3);
    position[1] = Vector3f(4, 5, 6);
    color[1] = 0xAABBCCDDu;
    // Colour leaves the 16-byte interleaved vertex for its own stream. For vertex 1 it moves from
    // byte 16 + 12 = 28 to byte 80 + 4 = 84, because 3 x 24 = 72 is rounded up to 80. Copying the
    // old block unchanged would put it in the wrong place.
    data.Resize(3, kVertex | kNormal | kColor, kVertexStreamsSkinned, kVertexFormatSetFloat);
    EXPECT_EQ(data.GetChannel(kShaderChannelColor).stream, 1);
    EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kShaderChannelVertex)[1], Vector3f(4, 5, 6));
    EXPECT_EQ(data.MakeStrideIterator<uint32_t>(kShaderChannelColor)[1], 0xAABBCCDDu);
}

// Converts one channel of one vertex from a source layout into set A.
template <class T, size_t N>
std::vector<float> ConvertChannel(int channel, const VertexFormatSet& from, const T (&values)[N])
{
    VertexData source, destination;
    source.Resize(1, ChannelBit(channel), kVertexStreamsSingle, from);
    // The raw bytes go straight over the single vertex, so T and N must match the channel's format
    // in the source set.
    std::memcpy(source.GetChannelPointer(channel), values, sizeof(values));
    destination.Resize(1, ChannelBit(channel), kVertexStreamsSingle, kVertexFormatSetFloat);
    VertexData::CopyChannels(1, ChannelBit(channel), source.GetChannels(), source.GetStreams(),
                             source.GetDataPtr(), destination.GetChannels(), destination.GetStreams(),
                             destination.GetDataPtr());
    const float* out = reinterpret_cast<const float*>(destination.GetChannelPointer(channel));
    // The length is taken from the destination's dimension, so dropped components show up too:
    // four half normals come back as three floats.
    return std::vector<float>(out, out + destination.GetChannel(channel).dimension);
}

TEST(VertexLayout, HalfAndByteChannelsWidenToFloats)
{
    // Half 4 normals to float 3: the first three components; 1.0, -2.0, a denormal.
    const uint16_t halves[4] = {0x3C00, 0xC000, 0x0001, 0x3C00};
    const std::vector<float> normal = ConvertChannel(kShaderChannelNormal, kVertexFormatSetHalf, halves);
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_EQ(normal[0], 1.0f);
    EXPECT_EQ(normal[1], -2.0f);
    EXPECT_EQ(normal[2], std::ldexp(1.0f, -24));
    // Bytes 0..255 map onto -1..1; the tangent's fourth component too.
    const uint8_t bytes[4] = {0, 255, 0, 255};
    const std::vector<float> tangent = ConvertChannel(kShaderChannelTangent, kVertexFormatSetHalfByte, bytes);
    EXPECT_EQ(tangent, (std::vector<float>{-1.0f, 1.0f, -1.0f, 1.0f}));
    // An exponent of all ones means infinity with a zero mantissa and NaN with any other. 0x8000
    // is minus zero, which compares equal to zero, so its sign bit is checked instead.
    EXPECT_TRUE(std::isinf(HalfToFloat(0x7C00)));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    EXPECT_EQ(std::signbit(HalfToFloat(0x8000)), true);
}

TEST(VertexLayout, AFormatPairWithoutConversionIsReportedAndZeroFilled)
{
    LogCapture log;
    VertexData source, destination;
    source.Resize(2, kNormal, kVertexStreamsSingle, kVertexFormatSetFloat);
    // Both buffers get non-zero patterns first, so the zeros found below can come neither from the
    // source nor from fresh memory.
    std::memset(source.GetDataPtr(), 0x7F, source.GetDataSize());
    destination.Resize(2, kNormal, kVertexStreamsSingle, kVertexFormatSetHalf);
    std::memset(destination.GetDataPtr(), 0x55, destination.GetDataSize());
    VertexData::CopyChannels(2, kNormal, source.GetChannels(), source.GetStreams(), source.GetDataPtr(),
                             destination.GetChannels(), destination.GetStreams(), destination.GetDataPtr());
    EXPECT_NE(log.Text().find("Unsupported conversion of vertex formats"), std::string::npos);
    for (uint32_t i = 0; i < destination.GetDataSize(); ++i)
        EXPECT_EQ(destination.GetDataPtr()[i], 0) << i;
}

TEST(VertexLayout, MeshLayoutFollowsSkinAndDeviceHalfSupport)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    const uint32_t uv0 = ChannelBit(kShaderChannelTexCoord0);
    EXPECT_EQ(mesh->GetVertexData().GetStreamMasks(), (VertexStreamAssignment{kVertex | kNormal | uv0, 0, 0, 0}));
    const BoneInfluence skin[4] = {};
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));
    EXPECT_EQ(mesh->GetVertexData().GetStreamMasks(), (VertexStreamAssignment{kVertex | kNormal, uv0, 0, 0}));

    DeviceCaps& caps = GetDeviceCaps();
    // The caps are shared state and must be put back. The checks up to the restore are EXPECTs,
    // which don't leave the test early when they fail.
    const bool saved = caps.hasHalfFloatVertices;
    mesh->SetStreamCompression(2);
    caps.hasHalfFloatVertices = false;
    // The format set is worked out from the caps at the time of the call: compression 2 yields
    // floats here and the byte set once the flag is on, with no change to the mesh.
    EXPECT_EQ(mesh->GetFormatSet(), kVertexFormatSetFloat);
    caps.hasHalfFloatVertices = true;
    EXPECT_EQ(mesh->GetFormatSet(), kVertexFormatSetHalfByte);
    mesh->SetStreamCompression(1);
    EXPECT_EQ(mesh->GetFormatSet(), kVertexFormatSetHalf);
    caps.hasHalfFloatVertices = saved;
}
} // namespace
} // namespace Tarne
