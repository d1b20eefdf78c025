/*
 * Follows mesh data on its way to a vertex buffer by standing in for the graphics device.
 * CountingDevice installs itself as the current device when constructed and hands out CountingVBO
 * objects, whose counters show which uploads a request caused. The tests ask a mesh for channels,
 * change something, ask again and compare the counters. In the simple tests the device is declared
 * before the mesh, so the mesh is destroyed first, while the device that must delete its buffer is
 * still installed.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr uint32_t kPosition = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kNormal = ChannelBit(kShaderChannelNormal);
constexpr uint32_t kColor = ChannelBit(kShaderChannelColor);
constexpr uint32_t kUv0 = ChannelBit(kShaderChannelTexCoord0);
constexpr uint32_t kUv1 = ChannelBit(kShaderChannelTexCoord1);

// A buffer needs both vertices and indices. Here three positions are set and no indices, so both
// requests fail and the device is not even asked to create a buffer.
TEST(MeshGpuBuffers, AMeshWithoutIndicesHasNoBuffer)
{
    CountingDevice device;
    ScopedMesh mesh = MakeMesh();
    const Vector3f positions[3] = {};
    mesh->SetVertices(positions, 3);
    EXPECT_EQ(mesh->GetSharedVBO(kPosition), nullptr);
    CountingVBO other;
    EXPECT_FALSE(mesh->CopyToVBO(kPosition, other));
    EXPECT_EQ(device.created, 0);
}

TEST(MeshGpuBuffers, FewerChannelsReuseTheBufferAndMoreRefillItWithTheUnion)
{
    CountingDevice device;
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    // The downcast holds because the installed device creates nothing but CountingVBO objects.
    CountingVBO* vbo = static_cast<CountingVBO*>(mesh->GetSharedVBO(kPosition | kNormal));
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->vertexUpdates, 1);
    EXPECT_EQ(vbo->indexUpdates, 1);
    EXPECT_EQ(vbo->lastIndices.count, 6u);
    EXPECT_EQ(vbo->lastIndices.topologyMask, 1u << kPrimitiveTriangles);
    // Position alone is already covered by the buffer's channels, so the same buffer comes back
    // and the update count stays at 1.
    EXPECT_EQ(mesh->GetSharedVBO(kPosition), vbo);
    EXPECT_EQ(vbo->vertexUpdates, 1);
    mesh->GetSharedVBO(kPosition | kUv0);
    EXPECT_EQ(vbo->vertexUpdates, 2);
    // The normal is still there although the last request did not name it. Dropping it would make
    // two users with different channels refill the buffer in turns.
    EXPECT_EQ(mesh->GetChannelsInVBO(), kPosition | kNormal | kUv0);
    EXPECT_EQ(device.created, 1);
}

TEST(MeshGpuBuffers, NewIndicesRefillOnlyTheIndexData)
{
    CountingDevice device;
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    CountingVBO* vbo = static_cast<CountingVBO*>(mesh->GetSharedVBO(kPosition));
    const uint32_t triangle[3] = {2, 1, 0};
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
    mesh->GetSharedVBO(kPosition);
    EXPECT_EQ(vbo->vertexUpdates, 1);
    // The second index upload comes with the next buffer request, while the vertex count above
    // stays at 1.
    EXPECT_EQ(vbo->indexUpdates, 2);
    EXPECT_EQ(vbo->lastIndices.count, 3u);
}

TEST(MeshGpuBuffers, MissingSecondUvAndColourAreSuppliedForShaders)
{
    CountingDevice device;
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    VertexBufferData data;
    mesh->GetVertexBufferData(data, kPosition | kUv1);
    // The missing second uv is an alias: its channel describes the same data as the first uv, and
    // the mesh itself gains no channel.
    EXPECT_EQ(data.channels[kShaderChannelTexCoord1], data.channels[kShaderChannelTexCoord0]);
    EXPECT_NE(data.streams[0].channelMask & kUv1, 0u);
    EXPECT_FALSE(mesh->HasChannel(kShaderChannelTexCoord1));

    mesh->GetSharedVBO(kPosition | kColor);
    // Colour is handled differently from the uv: the request adds a real channel to the mesh,
    // filled with opaque white.
    ASSERT_TRUE(mesh->HasChannel(kShaderChannelColor));
    ColorRGBA32 colors[4];
    mesh->GetColors32(colors);
    for (const ColorRGBA32& c : colors)
        EXPECT_TRUE(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255);
}

TEST(MeshGpuBuffers, ADynamicMeshWhoseBufferLostItsDataIsRefilled)
{
    CountingDevice device;
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    mesh->MarkDynamic();
    CountingVBO* vbo = static_cast<CountingVBO*>(mesh->GetSharedVBO(kPosition));
    EXPECT_EQ(vbo->GetVertexStreamMode(0), kStreamModeDynamic);
    EXPECT_TRUE(vbo->indicesDynamic);
    mesh->GetSharedVBO(kPosition);
    EXPECT_EQ(vbo->vertexUpdates, 1);
    // The flag imitates a device that dropped its dynamic buffer. The request just before shows
    // that without a loss nothing is uploaded again.
    vbo->lost = true;
    mesh->GetSharedVBO(kPosition);
    EXPECT_EQ(vbo->vertexUpdates, 2);
}

TEST(MeshGpuBuffers, WritersWaitOnAPendingFenceOnce)
{
    CountingDevice device;
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    mesh->SetCurrentFence(17);
    const Vector3f normals[4] = {};
    mesh->SetNormals(normals, 4);
    mesh->SetNormals(normals, 4);
    // Two writes give one wait, so the first write also has to clear the pending fence.
    EXPECT_EQ(device.waitedFences, (std::vector<int>{17}));
}

TEST(MeshGpuBuffers, AwakeFreesTheCpuCopiesOfANonReadableMeshOnceTheBufferHoldsThem)
{
    struct Case
    {
        const char* name;
        bool skinned, gpuHoldsData, keepVertices;
        bool vertexBlockKept, indicesKept;
    };
    // The columns are the three inputs skinned, gpuHoldsData and keepVertices, then the two
    // expected results. Keeping the vertices does not keep the indices, which is why the second
    // case expects one of each.
    const Case cases[] = {
        {"unskinned, in GPU buffers", false, true, false, false, false},
        {"keeps its vertices", false, true, true, true, false},
        {"buffer draws from the mesh's arrays", false, false, false, true, true},
        {"skinned", true, true, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedMesh source = MakeMesh();
        FillQuad(*source);
        if (c.skinned)
        {
            const BoneInfluence skin[4] = {};
            source->SetBoneWeights(skin, 4);
        }
        source->SetIsReadable(false);
        source->SetKeepVertices(c.keepVertices);
        // The flags travel through the stored form, and reading does not awaken the mesh, so the
        // device below can be installed before AwakeFromLoad runs.
        ScopedMesh mesh = ReadMesh(WriteMesh(*source));
        // The buffer's answer is known only once it exists: made on first need with the answer set.
        struct HoldingDevice : CountingDevice
        {
            bool holds = true;
            VBO* CreateVBO() override
            {
                VBO* vbo = CountingDevice::CreateVBO();
                // The base class has just stored the new buffer in last. This one flag answers for
                // both vertices and indices.
                last->usingSource = !holds;
                return vbo;
            }
        } holding;
        holding.holds = c.gpuHoldsData;
        mesh->AwakeFromLoad(0);
        EXPECT_EQ(mesh->GetVBO() != nullptr, !c.skinned);
        EXPECT_EQ(mesh->GetVertexData().GetDataPtr() != nullptr, c.vertexBlockKept);
        EXPECT_EQ(!mesh->GetIndexBuffer().empty(), c.indicesKept);
        // The counts must outlive the freed arrays, as drawing still needs them.
        EXPECT_EQ(mesh->GetVertexCount(), 4u);
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
        if (!c.skinned && !c.keepVertices)
        {
            // The quad was stored without colours, so the channel was added during the awakening,
            // while there was still vertex data to extend.
            EXPECT_TRUE(mesh->HasChannel(kShaderChannelColor));
        }
        // Later requests for more channels reach the buffer as layout-only updates.
        if (!c.vertexBlockKept)
        {
            // With the vertex block gone the update carries a null data pointer, which CountingVBO
            // counts as layout-only.
            auto* vbo = static_cast<CountingVBO*>(mesh->GetSharedVBO(kPosition | kUv1));
            EXPECT_EQ(vbo->layoutOnlyUpdates, 1);
        }
        // The mesh is declared before the device and would outlive it, so it is released here by
        // hand. Its buffer is then deleted through this device and counted. A skinned mesh made no
        // buffer, hence the zero.
        mesh.reset();
        EXPECT_EQ(holding.deleted, c.skinned ? 0 : 1);
    }
}
} // namespace
} // namespace Tarne
