/*
 * Checks the vertex buffer base classes on the CPU side, through a subclass whose drawing and
 * index operations are empty. SourceVertices builds a packed vertex description with known bytes;
 * the buffer copies it into its own allocation with each stream aligned, and the tests compare
 * offsets, sizes and contents. Mapping and channel lookups then work on that copy, so they need an
 * update first. The last tests cover the list of buffers, quad index expansion and the channel
 * size tables.
 */
#include "Runtime/GfxDevice/VBO.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace Tarne
{
namespace
{
// The smallest concrete buffer: the device operations are not under test here.
class TestVBO : public BufferedVBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override { BufferAllVertexData(data); }
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
        uint32_t) override {}
    bool IsVertexBufferLost() const override { return false; }
    void UnloadBuffers() override {}

    // Sets the mask of the buffer's own stream record directly, which lets a test give a stream
    // channels without uploading any vertices.
    void SetDeviceStream(unsigned stream, uint32_t channelMask) { m_Streams[stream].channelMask = channelMask; }
};

// Streams laid out back to back in the source, filled with a byte pattern.
struct SourceVertices
{
    VertexBufferData data;
    std::vector<uint8_t> bytes;

    // Stream s carries channel s alone. With 3 vertices and strides 12 and 12, the streams start
    // at 0 and 36, without padding.
    SourceVertices(uint32_t vertexCount, std::initializer_list<uint8_t> strides)
    {
        data.vertexCount = vertexCount;
        uint32_t offset = 0;
        int s = 0;
        for (uint8_t stride : strides)
        {
            data.streams[s].channelMask = 1u << s;
            data.streams[s].offset = offset;
            data.streams[s].stride = stride;
            data.channels[s] = {static_cast<uint8_t>(s), 0, 0, 3};
            offset += vertexCount * stride;
            ++s;
        }
        bytes.resize(offset);
        // The pattern starts at 1, so the first 255 bytes are non-zero and can be told from zero
        // fill.
        std::iota(bytes.begin(), bytes.end(), uint8_t(1));
        // The description points into bytes, so this object must outlive each use of data, and
        // bytes must not be resized afterwards.
        data.buffer = bytes.data();
        data.bufferSize = offset;
    }
};

TEST(VBOBases, BufferedStreamsStartOn16ByteBoundariesAndKeepTheirBytes)
{
    struct Case
    {
        uint32_t vertices;
        std::initializer_list<uint8_t> strides;
        std::vector<uint32_t> offsets;
        uint32_t allocated;
    };
    // Each stream's size is rounded up to 16, and 16 more bytes are allocated at the end. For the
    // first case 100 * 12 = 1200 is already a multiple of 16, 100 * 20 = 2000 ends at 3200, and
    // the allocation is 3216.
    const Case cases[] = {
        {100, {12, 20}, {0, 1200}, 3216},
        {3, {12, 12}, {0, 48}, 112}, // 36 bytes rounded up to 48
        {1, {4, 4, 4, 4}, {0, 16, 32, 48}, 80},
    };
    for (const Case& c : cases)
    {
        SourceVertices source(c.vertices, c.strides);
        TestVBO vbo;
        vbo.UpdateVertexData(source.data);
        EXPECT_EQ(vbo.GetRuntimeMemorySize(), static_cast<int>(c.allocated));
        // The buffered size leaves out the 16 extra bytes that the runtime memory size includes.
        EXPECT_EQ(vbo.GetBufferedBytes(), c.allocated - 16);
        EXPECT_EQ(vbo.GetVertexCount(), c.vertices);
        // The base address is aligned to 32, more strictly than the streams within it.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(vbo.GetBuffer()) % 32, 0u);
        for (size_t s = 0; s < c.offsets.size(); ++s)
        {
            const StreamInfo& copied = vbo.GetBufferedStream(s);
            EXPECT_EQ(copied.offset, c.offsets[s]);
            EXPECT_EQ(copied.stride, source.data.streams[s].stride);
            EXPECT_EQ(std::memcmp(vbo.GetBuffer() + copied.offset, source.bytes.data() + source.data.streams[s].offset,
                          c.vertices * copied.stride),
                0);
        }
    }
}

TEST(VBOBases, BuffersOnlyStreamsOfTheChosenModesAndReusesAnEqualSizedCopy)
{
    SourceVertices source(10, {12, 8});
    TestVBO vbo;
    vbo.SetVertexStreamMode(1, kStreamModeDynamic);
    // The flags are indexed by stream mode. Stream 0 still has mode 0 and is copied; stream 1 is
    // dynamic and is skipped.
    vbo.BufferVertexData(source.data, {true, false, false});
    EXPECT_EQ(vbo.GetBufferedStream(0).offset, 0u);
    EXPECT_EQ(vbo.GetBufferedStream(1).channelMask, 0u); // mode 2 not copied
    // 10 * 12 = 120 bytes round up to 128, plus the 16 extra.
    EXPECT_EQ(vbo.GetRuntimeMemorySize(), 128 + 16);

    const uint8_t* first = vbo.GetBuffer();
    source.bytes[0] = 0xEE;
    vbo.BufferVertexData(source.data, {true, false, false});
    // An equal size keeps the allocation, but the bytes are copied again, as the changed first
    // byte shows.
    EXPECT_EQ(vbo.GetBuffer(), first);
    EXPECT_EQ(vbo.GetBuffer()[0], 0xEE);

    // A layout-only update sizes the copy without reading the (absent) vertices.
    source.data.buffer = nullptr;
    vbo.BufferAllVertexData(source.data);
    EXPECT_EQ(vbo.GetBufferedStream(1).offset, 128u);
    // The second stream adds 10 * 8 = 80 bytes, already a multiple of 16.
    EXPECT_EQ(vbo.GetRuntimeMemorySize(), 128 + 80 + 16);

    vbo.UnloadSourceVertices();
    EXPECT_EQ(vbo.GetBuffer(), nullptr);
    EXPECT_EQ(vbo.GetRuntimeMemorySize(), 0);
}

TEST(VBOBases, AStreamReachingPastTheSourceDataIsLoggedAndNotRead)
{
    SourceVertices source(4, {12, 12});
    // The second stream would end at 96, so even its first 12 bytes, which do exist, are left out
    // of the copy.
    source.data.bufferSize = 60; // the second stream's 48 bytes start at 48
    TestVBO vbo;
    TestSupport::LogCapture log;
    vbo.UpdateVertexData(source.data);
    EXPECT_TRUE(log.Contains("Vertex stream 1 (48 bytes at 48) lies outside the vertex data of 60 bytes"))
        << log.Text();
    EXPECT_EQ(std::memcmp(vbo.GetBuffer(), source.bytes.data(), 48), 0);
    const uint8_t* second = vbo.GetBuffer() + vbo.GetBufferedStream(1).offset;
    // The source bytes here run from 49 to 96, so zeros cannot have come from a partial copy.
    EXPECT_TRUE(std::all_of(second, second + 48, [](uint8_t b) { return b == 0; }));
}

TEST(VBOBases, MapsOnlyStreamsWithAModeAndACopy)
{
    SourceVertices source(5, {12});
    TestVBO vbo;
    VertexStreamData mapped;
    vbo.SetVertexStreamMode(0, kStreamModeWritePersist);
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0)) << "no CPU copy yet";

    vbo.UpdateVertexData(source.data);
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 1)) << "mode 0";
    EXPECT_EQ(mapped.buffer, nullptr);
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
    EXPECT_TRUE(vbo.IsVertexStreamMapped(0));
    // Stream 0 starts at offset 0 of the copy, so its mapped pointer is the buffer itself.
    EXPECT_EQ(mapped.buffer, vbo.GetBuffer());
    EXPECT_EQ(mapped.channelMask, 1u);
    EXPECT_EQ(mapped.stride, 12u);
    EXPECT_EQ(mapped.vertexCount, 5u);
    vbo.UnmapVertexStream(0);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
}

TEST(VBOBases, ChannelAddressesAreNullForAbsentChannels)
{
    SourceVertices source(2, {12, 8});
    // Stream 0 takes 2 * 12 = 24 bytes, rounded up to 32, so this channel lies at 32 + 4 = 36 in
    // the copy.
    source.data.channels[2] = {1, 4, 2, 4}; // colour in stream 1 after 4 bytes
    TestVBO vbo;
    vbo.UpdateVertexData(source.data);

    void* data[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    vbo.GetChannelDataAndStrides(data, strides);
    EXPECT_EQ(data[0], vbo.GetBuffer());
    EXPECT_EQ(strides[0], 12u);
    EXPECT_EQ(data[2], vbo.GetBuffer() + 32 + 4);
    EXPECT_EQ(strides[2], 8u);
    // The source gives these channels no data, so a caller can test the pointer for null before
    // using it.
    for (int c : {3, 4, 5})
    {
        EXPECT_EQ(data[c], nullptr) << c;
        EXPECT_EQ(strides[c], 0u) << c;
    }

    // Offsets have no null value to mark an absent channel, so callers of this variant cannot
    // detect one from the stride.
    uint32_t offsets[kShaderChannelCount];
    vbo.GetChannelOffsetsAndStrides(offsets, strides);
    EXPECT_EQ(offsets[2], 36u);
    EXPECT_EQ(strides[5], 12u); // absent channels report stream 0 too
}

TEST(VBOBases, StreamModesAndTheDeviceList)
{
    // Declared outside the block so that it outlives both buffers, whose destruction takes them
    // off the list.
    VBOList list;
    {
        TestVBO a;
        auto b = std::make_unique<TestVBO>();
        list.PushBack(a);
        list.PushBack(*b);
        list.PushBack(*b); // once only
        int count = 0;
        list.ForEach([&](VBO&) { ++count; });
        EXPECT_EQ(count, 2);
        // Destroying a buffer unlinks it without any call on the list; the walk below must find
        // just the other one.
        b.reset();
        count = 0;
        list.ForEach([&](VBO& vbo) {
            EXPECT_EQ(&vbo, &a);
            ++count;
        });
        EXPECT_EQ(count, 1);

        a.SetVertexStreamMode(2, kStreamModeDynamic);
        EXPECT_EQ(a.GetVertexStreamMode(2), kStreamModeDynamic);
        EXPECT_FALSE(a.HasStreamWithMode(kStreamModeDynamic)) << "stream without channels";
        // A mode counts only once its stream has channels.
        a.SetDeviceStream(2, 0x3);
        EXPECT_TRUE(a.HasStreamWithMode(kStreamModeDynamic));
        EXPECT_FALSE(a.IsUsingSourceVertices());
        EXPECT_FALSE(a.IsIndexBufferLost());
    }
    EXPECT_TRUE(list.IsEmpty());
}

TEST(VBOBases, QuadIndicesExpandToTwoTrianglesPerWholeQuadThatFits)
{
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint16_t out[12] = {};
    // The return value points just past the last index written, which gives the caller the count.
    EXPECT_EQ(ExpandQuadIndices(out, sizeof(out), quads, 2), out + 12);
    const uint16_t expected[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_TRUE(std::equal(std::begin(out), std::end(out), expected));

    uint16_t small[10] = {};
    // 20 bytes hold 10 indices. The first quad takes 6, the second would need 12, so it is dropped
    // whole and not cut after four.
    EXPECT_EQ(ExpandQuadIndices(small, 20, quads, 2), small + 6);
    // The second quad would have put a 4 here.
    EXPECT_EQ(small[6], 0);

    const uint32_t defaultSizes[] = {12, 12, 4, 8, 8, 16};
    for (int c = 0; c < kShaderChannelCount; ++c)
        EXPECT_EQ(GetDefaultChannelByteSize(c), defaultSizes[c]);
    const uint32_t formatSizes[] = {4, 2, 4, 1};
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(GetChannelFormatByteSize(f), formatSizes[f]);
    // An unknown format has size 0.
    EXPECT_EQ(GetChannelFormatByteSize(4), 0u);
}
} // namespace
} // namespace Tarne
