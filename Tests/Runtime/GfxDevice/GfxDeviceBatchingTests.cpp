/*
 * Runs static and dynamic batching on a test device and checks what reaches the vertex buffers,
 * the frame counters and the log. A static batch collects index ranges between begin and end and
 * issues one draw into the VBO given to the end call, leaving the transform to the world matrix. A
 * dynamic batch borrows a chunk from the device's dynamic VBO in the begin call, writes
 * transformed vertices and rebased indices into it, and releases and draws it in the end call.
 * Both mesh calls return how many meshes the batch holds, so a refused mesh shows as an unchanged
 * count.
 */
#include "Runtime/GfxDevice/GfxDeviceBatching.h"
#include "Runtime/GfxDevice/TransformVertices.h"
#include "Tests/Runtime/GfxDevice/BatchingFakes.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Tarne
{
namespace
{
using TestSupport::BatchingTestDevice;
using TestSupport::RecordingVBO;

// Values are 16-bit, so first + count must stay within 65536; the largest use here ends at 49151.
std::vector<uint16_t> Iota(size_t count, uint16_t first)
{
    std::vector<uint16_t> v(count);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// The result points into the caller's vector, which has to outlive it and must not be resized
// while it is in use.
IndexBufferData IndexData(const std::vector<uint16_t>& indices)
{
    return IndexBufferData{indices.data(), uint32_t(indices.size()), 0};
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

TEST(StaticBatching, StripsAreJoinedByTwoDegenerateIndicesAndOddStripsPadded)
{
    BatchingTestDevice device;
    RecordingVBO vbo;
    // Expected total: 4 indices, then 3 and 10 repeated as the join, then 3 indices, then 12
    // repeated because the second strip is odd. That is 4 + 2 + 3 + 1 = 10.
    const std::vector<uint16_t> indices = {0, 1, 2, 3, 10, 11, 12};
    const IndexBufferData data = IndexData(indices);

    device.BeginStaticBatching(TestSupport::PositionChannels(), kPrimitiveTriangleStrip);
    EXPECT_EQ(device.StaticBatchMesh(0, 4, data, 0, 4), 1);
    // The index offset is in bytes: 8 skips the four 16-bit indices of the first strip.
    EXPECT_EQ(device.StaticBatchMesh(10, 3, data, 8, 3), 2);
    device.EndStaticBatching(vbo, Identity(), 0);

    ASSERT_EQ(vbo.draws.size(), 1u);
    EXPECT_EQ(vbo.draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 3, 3, 10, 10, 11, 12, 12}));
    EXPECT_EQ(vbo.draws[0].topology, kPrimitiveTriangleStrip);
}

TEST(StaticBatching, DrawsTheVertexRangeOfAllMeshesAndCountsOneBatch)
{
    BatchingTestDevice device;
    RecordingVBO vbo;
    // Static batching does not rebase, so the indices are absolute vertex numbers, and the second
    // mesh deliberately lies below the first one.
    const std::vector<uint16_t> indices = {100, 101, 102, 20, 21, 22};
    const Matrix4x4f world = TestSupport::TranslationScale(1, 2, 3, 1);

    device.BeginStaticBatching(TestSupport::PositionChannels(), kPrimitiveTriangles);
    device.StaticBatchMesh(100, 50, IndexData(indices), 0, 3);
    device.StaticBatchMesh(20, 40, IndexData(indices), 6, 3);
    device.EndStaticBatching(vbo, world, 6);

    ASSERT_EQ(vbo.draws.size(), 1u);
    // The range spans both meshes: it starts at min(100, 20) = 20 and ends, exclusively, at
    // max(100 + 50, 20 + 40) = 150.
    EXPECT_EQ(vbo.draws[0].rangeBegin, 20u);
    EXPECT_EQ(vbo.draws[0].rangeEnd, 150u);
    // The count is the sum 50 + 40, not the width of the range, which is 130 and includes vertices
    // that neither mesh uses.
    EXPECT_EQ(vbo.draws[0].vertexCount, 90u);
    ASSERT_EQ(device.worldMatrices.size(), 1u);
    // Element 12 is the x translation of the matrix, so a 1 here shows that the world matrix given
    // to the end call reached the device.
    EXPECT_EQ(device.worldMatrices[0][12], 1.0f);
    // The last argument of EndStaticBatching arrives as the normalization mode.
    EXPECT_EQ(device.normalizationModes, std::vector<int>{6});
    const GfxDeviceStats::FrameCounters& stats = device.GetFrameStats().frame;
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 2);
    EXPECT_EQ(stats.batchedTriangles, 2);
    EXPECT_EQ(stats.batchedVertices, 90);
}

TEST(StaticBatching, BatchedTrianglesFollowThePrimitiveType)
{
    struct Case
    {
        GfxPrimitiveType topology;
        uint32_t indexCount;
        int triangles;
    };
    // Lines and points are counted as primitives: 6 / 2 = 3 lines, 5 - 1 = 4 strip segments, 7
    // points. Ten quad indices hold two whole quads, hence 4 triangles with the 2 spare indices
    // ignored, and a strip of 6 gives 6 - 2 = 4.
    const Case cases[] = {{kPrimitiveTriangles, 9, 3}, {kPrimitiveQuads, 10, 4}, {kPrimitiveLines, 6, 3},
        {kPrimitiveLineStrip, 5, 4}, {kPrimitivePoints, 7, 7}, {kPrimitiveTriangleStrip, 6, 4}};
    const std::vector<uint16_t> indices = Iota(10, 0);
    for (const Case& c : cases)
    {
        // A new device for each case starts the frame counters at zero; a shared one would add the
        // cases up.
        BatchingTestDevice device;
        RecordingVBO vbo;
        device.BeginStaticBatching(TestSupport::PositionChannels(), c.topology);
        device.StaticBatchMesh(0, 10, IndexData(indices), 0, c.indexCount);
        device.EndStaticBatching(vbo, Identity(), 0);
        EXPECT_EQ(device.GetFrameStats().frame.batchedTriangles, c.triangles) << "topology " << c.topology;
    }
}

// The scratch holds GetStaticBatchIndexLimit indices; a mesh that would not fit, strip joins and
// padding counted, is refused and the batch so far is drawn as it was.
TEST(StaticBatching, RefusesAMeshThatWouldOverflowTheIndexScratch)
{
    struct Case
    {
        GfxPrimitiveType topology;
        uint32_t first, second;
        bool secondFits;
    };
    // The limit is even, so the strip sizes derived from it below are even as well and the first
    // strip needs no padding of its own.
    const uint32_t limit = GetStaticBatchIndexLimit();
    ASSERT_EQ(limit, 49152u);
    // Each accepted case fills the scratch exactly: 6 more triangle indices after limit - 6, 2 + 2
    // after limit - 4, and 2 + 3 + 1 after limit - 6. The refused ones would end at limit + 3 and
    // limit + 2, so an off-by-one in the check shows on either side.
    const Case cases[] = {
        {kPrimitiveTriangles, limit - 6, 6, true},
        {kPrimitiveTriangles, limit - 6, 9, false},
        {kPrimitiveTriangleStrip, limit - 4, 2, true},  // join pair + 2
        {kPrimitiveTriangleStrip, limit - 4, 3, false}, // join pair + 3 + padding
        {kPrimitiveTriangleStrip, limit - 6, 3, true},
    };
    const std::vector<uint16_t> indices = Iota(limit, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "topology " << c.topology << ", second mesh " << c.second);
        BatchingTestDevice device;
        RecordingVBO vbo;
        TestSupport::LogCapture log;
        device.BeginStaticBatching(TestSupport::PositionChannels(), c.topology);
        ASSERT_EQ(device.StaticBatchMesh(0, 100, IndexData(indices), 0, c.first), 1);
        EXPECT_EQ(device.StaticBatchMesh(0, 100, IndexData(indices), 0, c.second), c.secondFits ? 2 : 1);
        device.EndStaticBatching(vbo, Identity(), 0);

        ASSERT_EQ(vbo.draws.size(), 1u);
        // Since accepted cases total exactly the limit, equality with it must hold when the second
        // mesh fits and must fail when it does not.
        EXPECT_EQ(vbo.draws[0].indices.size() == limit, c.secondFits);
        if (!c.secondFits)
        {
            // The refused mesh leaves no trace, not even the join pair that would have preceded
            // it.
            EXPECT_EQ(vbo.draws[0].indices.size(), c.first);
            EXPECT_TRUE(log.Contains("Static batching: mesh not batched")) << log.Text();
        }
    }
}

TEST(StaticBatching, RefusesAMeshWhoseIndicesLieOutsideItsIndexBuffer)
{
    BatchingTestDevice device;
    RecordingVBO vbo;
    TestSupport::LogCapture log;
    const std::vector<uint16_t> indices = Iota(6, 0);
    device.BeginStaticBatching(TestSupport::PositionChannels(), kPrimitiveTriangles);
    EXPECT_EQ(device.StaticBatchMesh(0, 3, IndexData(indices), 0, 3), 1);
    // The buffer holds 6 indices, 12 bytes. Six indices from byte 6 would end at byte 18, so the
    // mesh is refused and the count stays at 1.
    EXPECT_EQ(device.StaticBatchMesh(0, 3, IndexData(indices), 6, 6), 1);
    device.EndStaticBatching(vbo, Identity(), 0);
    ASSERT_EQ(vbo.draws.size(), 1u);
    EXPECT_EQ(vbo.draws[0].indices.size(), 3u);
    EXPECT_TRUE(log.Contains("index range lies outside its index buffer"));
}

// Vertices of position (float3), normal (float3) and one texture coordinate (float2), interleaved.
struct MeshVertex
{
    // The attributes sit at bytes 0, 12 and 24 of a 32-byte vertex. InterleavedVertices and
    // kPositionNormalUVStride repeat these numbers, so a changed field has to be followed there.
    float position[3];
    float normal[3];
    float uv[2];
};

// Describes the vector without copying it: the buffer pointer refers to the caller's storage,
// which must outlive the result and keep its address.
VertexBufferData InterleavedVertices(const std::vector<MeshVertex>& vertices)
{
    VertexBufferData data{};
    // Each channel gives its stream, its byte offset within the vertex, its format and its number
    // of components.
    data.channels[0] = {0, 0, 0, 3};
    data.channels[1] = {0, 12, 0, 3};
    data.channels[3] = {0, 24, 0, 2};
    // The mask names channels 0, 1 and 3, the ones filled in above. The stride is stored in 8
    // bits, which 32 fits.
    data.streams[0] = {0b1011, 0, 0, uint8_t(sizeof(MeshVertex)), 0};
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = uint32_t(vertices.size() * sizeof(MeshVertex));
    data.vertexCount = uint32_t(vertices.size());
    return data;
}

// The vertex number appears in both position x and the second texture coordinate, so a test can
// identify a source vertex from either end of its output.
std::vector<MeshVertex> NumberedVertices(int count)
{
    std::vector<MeshVertex> vertices(count);
    for (int i = 0; i < count; ++i)
        vertices[i] = {{float(i), 1.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, {0.5f, float(i)}};
    return vertices;
}

// One bit per channel: position is bit 0, normal bit 1 and the texture coordinate bit 3. Bit 2 is
// colour, which these meshes lack.
constexpr uint32_t kPositionNormalUV = 0b1011;
// 3 + 3 + 2 floats of 4 bytes each; it has to agree with the mask above.
constexpr uint32_t kPositionNormalUVStride = 32;

// Holds a device whose dynamic VBO uses the 32-byte layout and a mesh of 8 vertices. Tests that
// loop over cases create their own devices and set the stride again, because the constructor here
// reaches only the fixture's device.
class DynamicBatching : public testing::Test
{
protected:
    DynamicBatching() { device.dynamicVBO.stride = kPositionNormalUVStride; }

    BatchingTestDevice device;
    // Must be declared before vertexData: members are initialised in declaration order, and
    // vertexData takes a pointer into this vector.
    std::vector<MeshVertex> vertices = NumberedVertices(8);
    VertexBufferData vertexData = InterleavedVertices(vertices);
};

TEST_F(DynamicBatching, RebasesIndicesAndTransformsVerticesIntoTheChunk)
{
    // The second mesh starts at byte 6, with indices 5, 6, 7 and first vertex 5. Three vertices
    // are already written, so the rebase is 3 - 5 = -2 and the chunk receives 3, 4, 5.
    const std::vector<uint16_t> indices = {0, 1, 2, 5, 6, 7};
    ASSERT_TRUE(device.BeginDynamicBatching(TestSupport::PositionChannels(), kPositionNormalUV, 16, 16,
        kPrimitiveTriangles));
    EXPECT_EQ(device.DynamicBatchMesh(TestSupport::TranslationScale(10, 0, 0, 2), vertexData, 0, 3,
                  IndexData(indices), 0, 3),
        1);
    // Its vertices sit further into the source than the batch has written: the rebase is negative.
    EXPECT_EQ(device.DynamicBatchMesh(TestSupport::TranslationScale(0, 0, 0, 1), vertexData, 5, 3,
                  IndexData(indices), 6, 3),
        2);
    device.EndDynamicBatching(0);

    const TestSupport::GuardedDynamicVBO& chunk = device.dynamicVBO;
    EXPECT_EQ(chunk.lastMode, kDrawIndexedTriangles);
    EXPECT_EQ(chunk.lastMask, kPositionNormalUV);
    EXPECT_EQ(std::vector<uint16_t>(chunk.Indices(), chunk.Indices() + 6), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(chunk.released.size(), 1u);
    // The pair is vertices, then indices. What is released is the amount written, 6 and 6, rather
    // than the 16 and 16 reserved.
    EXPECT_EQ(chunk.released[0], (std::pair<uint32_t, uint32_t>{6, 6}));
    EXPECT_EQ(chunk.drawn, 1);

    const float* v = chunk.Vertices();
    // Vertex 1 of the first mesh: position (1, 1, 2) scaled by 2 and moved by 10 in x; the normal
    // is neither moved nor lengthened by the uniform scale; the texture coordinate is copied.
    const float* second = v + 8;
    EXPECT_EQ((std::vector<float>(second, second + 8)), (std::vector<float>{12, 2, 4, 0, 1, 0, 0.5f, 1}));
    const float* fourth = v + 3 * 8; // source vertex 5 of the second mesh
    // Position x and the last texture coordinate both carry the source number 5, so first vertex 5
    // was honoured for the start as well as the end of the vertex.
    EXPECT_EQ(fourth[0], 5.0f);
    EXPECT_EQ(fourth[7], 5.0f);
    EXPECT_TRUE(chunk.GuardsIntact());

    ASSERT_FALSE(device.worldMatrices.empty());
    // The vertices were already moved to world space while being written, so the draw needs an
    // identity world matrix; otherwise the transform would apply twice.
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.worldMatrices.back(), Identity(), 1e-6f));
    const GfxDeviceStats::FrameCounters& stats = device.GetFrameStats().frame;
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 2);
    EXPECT_EQ(stats.batchedTriangles, 2);
    EXPECT_EQ(stats.batchedVertices, 6);
}

TEST_F(DynamicBatching, StripsAreJoinedWithRebasedIndices)
{
    // The second strip starts at vertex 4 just when 4 vertices have been written, so its rebase is
    // zero. The chunk gets 4 indices, the join 3, 4, then 4, 5, 6 and the padding 6: 10 indices
    // for 7 vertices.
    const std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(device.BeginDynamicBatching(TestSupport::PositionChannels(), kPositionNormalUV, 16, 16,
        kPrimitiveTriangleStrip));
    device.DynamicBatchMesh(Identity(), vertexData, 0, 4, IndexData(indices), 0, 4);
    device.DynamicBatchMesh(Identity(), vertexData, 4, 3, IndexData(indices), 8, 3);
    device.EndDynamicBatching(0);

    EXPECT_EQ(device.dynamicVBO.lastMode, kDrawIndexedTriangleStrip);
    ASSERT_EQ(device.dynamicVBO.released.size(), 1u);
    EXPECT_EQ(device.dynamicVBO.released[0], (std::pair<uint32_t, uint32_t>{7, 10}));
    const uint16_t* out = device.dynamicVBO.Indices();
    EXPECT_EQ(std::vector<uint16_t>(out, out + 10), (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 6}));
}

TEST_F(DynamicBatching, ARefusedChunkIsWrittenToNeitherDrawnNorReleased)
{
    device.dynamicVBO.refuse = true;
    TestSupport::LogCapture log;
    const std::vector<uint16_t> indices = {0, 1, 2};
    EXPECT_FALSE(device.BeginDynamicBatching(TestSupport::PositionChannels(), kPositionNormalUV, 16, 16,
        kPrimitiveTriangles));
    // After a failed begin the mesh call reports an empty batch, and the end call must still be
    // harmless: it neither releases nor draws.
    EXPECT_EQ(device.DynamicBatchMesh(Identity(), vertexData, 0, 3, IndexData(indices), 0, 3), 0);
    device.EndDynamicBatching(0);

    EXPECT_TRUE(log.Contains("refused a chunk of 16 vertices and 16 indices; the batch is not drawn")) << log.Text();
    EXPECT_TRUE(device.dynamicVBO.released.empty());
    EXPECT_EQ(device.dynamicVBO.drawn, 0);
    EXPECT_EQ(device.GetFrameStats().frame.batches, 0);
}

// A mesh that would pass the chunk's limits (strip joins counted) or the vertices that 16-bit
// indices address is refused: nothing is written behind the chunk, and the meshes before it draw.
TEST_F(DynamicBatching, RefusesAMeshThatWouldPassTheChunk)
{
    struct Case
    {
        const char* name;
        GfxPrimitiveType topology;
        uint32_t maxVertices, maxIndices;
        uint32_t firstVertices, firstIndices, secondVertices, secondIndices;
        bool secondFits;
    };
    // The limits are tested one at a time. In "vertices" 3 + 3 exceeds 5, and in "indices" 3 + 3
    // exceeds 5. "strip join" has 4 + 3 = 7 indices, which would fit in 9, but the join and the
    // padding raise them to 10. In "16-bit indices" the chunk has room for 70000 vertices, so the
    // refusal comes from the 65536 that an index can address.
    const Case cases[] = {
        {"exact fit", kPrimitiveTriangles, 6, 6, 3, 3, 3, 3, true},
        {"vertices", kPrimitiveTriangles, 5, 12, 3, 3, 3, 3, false},
        {"indices", kPrimitiveTriangles, 8, 5, 3, 3, 3, 3, false},
        {"strip join fits", kPrimitiveTriangleStrip, 8, 10, 4, 4, 4, 4, true},
        {"strip join", kPrimitiveTriangleStrip, 8, 9, 4, 4, 3, 3, false}, // 4 + 2 + 3 + 1
        {"16-bit indices", kPrimitiveTriangles, 70000, 12, 40000, 3, 30000, 3, false},
    };
    // Sized for the largest mesh in the table; a smaller source would have the 40000-vertex mesh
    // refused for its vertex range instead.
    std::vector<MeshVertex> many = NumberedVertices(40000);
    const VertexBufferData manyData = InterleavedVertices(many);
    const std::vector<uint16_t> indices = {0, 1, 2, 3};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The released list and the draw count accumulate in the VBO, so each case needs a fresh
        // device for the exact counts below.
        BatchingTestDevice caseDevice;
        caseDevice.dynamicVBO.stride = kPositionNormalUVStride;
        TestSupport::LogCapture log;
        ASSERT_TRUE(caseDevice.BeginDynamicBatching(TestSupport::PositionChannels(), kPositionNormalUV,
            c.maxVertices, c.maxIndices, c.topology));
        ASSERT_EQ(caseDevice.DynamicBatchMesh(Identity(), manyData, 0, c.firstVertices, IndexData(indices), 0,
                      c.firstIndices),
            1);
        EXPECT_EQ(caseDevice.DynamicBatchMesh(Identity(), manyData, 0, c.secondVertices, IndexData(indices), 0,
                      c.secondIndices),
            c.secondFits ? 2 : 1);
        caseDevice.EndDynamicBatching(0);

        EXPECT_TRUE(caseDevice.dynamicVBO.GuardsIntact());
        EXPECT_EQ(caseDevice.dynamicVBO.drawn, 1);
        ASSERT_EQ(caseDevice.dynamicVBO.released.size(), 1u);
        if (!c.secondFits)
        {
            // Only the first mesh's vertices are released; the refused one did not advance the
            // write position.
            EXPECT_EQ(caseDevice.dynamicVBO.released[0].first, c.firstVertices);
            EXPECT_TRUE(log.Contains("Dynamic batching: mesh not batched")) << log.Text();
        }
    }
}

TEST_F(DynamicBatching, RefusesAMeshWhoseDataLiesOutsideItsBuffers)
{
    const std::vector<uint16_t> indices = {0, 1, 2};
    // The copy describes the same vertex bytes; changing the format tag alone is enough to have
    // the mesh refused.
    VertexBufferData halfFloats = vertexData;
    halfFloats.channels[3].format = 1;
    struct Case
    {
        const char* name;
        const VertexBufferData* vertices;
        uint32_t firstVertex, firstByte;
        const char* message;
    };
    // Three indices from byte 2 end at byte 8 of a 6-byte buffer. Three vertices from vertex 6 end
    // at 9 of 8. The third case has valid ranges, so only the format can refuse it.
    const Case cases[] = {
        {"indices", &vertexData, 0, 2, "index range lies outside its index buffer"},
        {"vertices", &vertexData, 6, 0, "vertex range lies outside the mesh's vertex data"},
        {"format", &halfFloats, 0, 0, "format dynamic batching cannot transform"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BatchingTestDevice caseDevice;
        caseDevice.dynamicVBO.stride = kPositionNormalUVStride;
        TestSupport::LogCapture log;
        ASSERT_TRUE(caseDevice.BeginDynamicBatching(TestSupport::PositionChannels(), kPositionNormalUV, 16, 16,
            kPrimitiveTriangles));
        EXPECT_EQ(caseDevice.DynamicBatchMesh(Identity(), *c.vertices, c.firstVertex, 3, IndexData(indices),
                      c.firstByte, 3),
            0);
        caseDevice.EndDynamicBatching(0);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_EQ(caseDevice.dynamicVBO.drawn, 0);
        ASSERT_EQ(caseDevice.dynamicVBO.released.size(), 1u);
        // A chunk that was granted is handed back even when the batch stayed empty, with zero
        // vertices and indices and without a draw.
        EXPECT_EQ(caseDevice.dynamicVBO.released[0], (std::pair<uint32_t, uint32_t>{0, 0}));
    }
}

// The shared kernel serves one interleaved stream; other layouts take the per-channel path, which
// must write the same bytes, and a channel the mesh lacks is written as zeros.
TEST_F(DynamicBatching, EveryVertexLayoutIsTransformedAlike)
{
    const std::vector<MeshVertex> four = NumberedVertices(4);
    const VertexBufferData interleaved = InterleavedVertices(four);

    // The same vertices with the texture coordinate in a second stream.
    std::vector<float> split;
    for (const MeshVertex& v : four)
        split.insert(split.end(), {v.position[0], v.position[1], v.position[2], v.normal[0], v.normal[1], v.normal[2]});
    // The second stream starts after all positions and normals: 4 vertices of 6 floats are 96
    // bytes.
    const size_t uvOffset = split.size() * sizeof(float);
    for (const MeshVertex& v : four)
        split.insert(split.end(), {v.uv[0], v.uv[1]});
    VertexBufferData twoStreams{};
    twoStreams.channels[0] = {0, 0, 0, 3};
    twoStreams.channels[1] = {0, 12, 0, 3};
    twoStreams.channels[3] = {1, 0, 0, 2};
    // Stream 0 carries channels 0 and 1 at 24 bytes per vertex, stream 1 carries channel 3 at 8
    // bytes per vertex.
    twoStreams.streams[0] = {0b0011, 0, 0, 24, 0};
    twoStreams.streams[1] = {0b1000, uint32_t(uvOffset), 0, 8, 0};
    // Taken after the last insert, since a growing vector may move its storage.
    twoStreams.buffer = reinterpret_cast<const uint8_t*>(split.data());
    twoStreams.bufferSize = uint32_t(split.size() * sizeof(float));
    twoStreams.vertexCount = 4;

    const Matrix4x4f m = TestSupport::TranslationScale(1, -2, 3, 0.5f);
    const char* error = nullptr;
    // The range starts at vertex 1 rather than 0, so a path that forgets to apply the first vertex
    // to one of the streams gives a different result.
    ASSERT_TRUE(CanTransformVertices(twoStreams, kPositionNormalUV, 1, 3, error));
    std::vector<float> fromKernel(3 * 8), fromChannels(3 * 8);
    TransformVerticesStrided(m, interleaved, kPositionNormalUV, 1, 3, fromKernel.data());
    TransformVerticesStrided(m, twoStreams, kPositionNormalUV, 1, 3, fromChannels.data());
    EXPECT_EQ(fromKernel, fromChannels);

    // Colour is in the mask but not in the mesh: 4 zero bytes between normal and uv.
    const uint32_t withColour = kPositionNormalUV | 0b0100;
    ASSERT_EQ(GetDynamicVertexStride(withColour), 36u);
    // Filled with -1 so that a colour slot the transform skips cannot pass for a written zero.
    std::vector<float> coloured(3 * 9, -1.0f);
    TransformVerticesStrided(m, interleaved, withColour, 1, 3, coloured.data());
    for (int v = 0; v < 3; ++v)
    {
        // A vertex is now 9 floats: position 0 to 2, normal 3 to 5, colour 6, texture coordinate 7
        // and 8. The coordinate thus moves from slot 6 to slot 7, and four zero bytes read as
        // 0.0f.
        EXPECT_EQ(coloured[v * 9 + 6], 0.0f);
        EXPECT_EQ(coloured[v * 9 + 7], fromKernel[v * 8 + 6]);
        EXPECT_EQ(coloured[v * 9 + 0], fromKernel[v * 8 + 0]);
    }
}
} // namespace
} // namespace Tarne
