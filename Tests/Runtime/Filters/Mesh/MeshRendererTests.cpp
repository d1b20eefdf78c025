/*
 * Checks which device calls mesh renderers make for a list of render items, and how a filter, its
 * renderer and their mesh stay in step. The drawing tests build small meshes, hand them to objects
 * through the filter and compare the recording device's text log with an expected list of calls.
 * That log keeps growing, so it is cleared before the draws under test. The other tests skip the
 * log and read the batching decision, scaled copy, bounds or cached mesh directly.
 */
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarne
{
namespace
{
using TestSupport::CallLog;
using TestSupport::MeshObject;
using TestSupport::RecordingDevice;

// Meshes are made with CreateObject, so the smart pointer has to end them through
// DestroyAndUnregister instead of a plain delete.
struct MeshDeleter
{
    void operator()(Mesh* mesh) const { Object::DestroyAndUnregister(mesh); }
};
using ScopedMesh = std::unique_ptr<Mesh, MeshDeleter>;

constexpr uint32_t kPositionChannel = 1;

// A mesh of vertexCount vertices on a line (positions only) whose sub-meshes each hold one triangle
// spanning all vertices, or the given indices.
ScopedMesh MakeMesh(uint32_t vertexCount, uint32_t subMeshes, GfxPrimitiveType topology = kPrimitiveTriangles)
{
    // The caller owns the mesh. Renderers and filters in the tests get the raw pointer and do not
    // keep it alive.
    ScopedMesh mesh(CreateObject<Mesh>());
    mesh->Reset();
    std::vector<Vector3f> positions(vertexCount);
    // Vertex v lies at (v, v % 2, 0), so vertex 3 is (3, 1, 0). The scaling test relies on that y
    // of 1.
    for (uint32_t v = 0; v < vertexCount; ++v)
        positions[v] = Vector3f(float(v), float(v % 2), 0.0f);
    EXPECT_TRUE(mesh->SetVertices(positions.data(), vertexCount));
    mesh->SetSubMeshCount(subMeshes);
    // Using the first and last vertex makes each sub-mesh span the whole vertex range: 4 vertices
    // give 0, 2, 3. The fourth index is passed on for strips only. vertexCount must be at least 1,
    // because the subtraction is unsigned.
    const uint32_t indices[4] = {0, vertexCount / 2, vertexCount - 1, 0};
    for (uint32_t s = 0; s < subMeshes; ++s)
        EXPECT_TRUE(mesh->SetIndices(indices, topology == kPrimitiveTriangleStrip ? 4 : 3, s, topology, 0));
    return mesh;
}

ChannelAssigns PositionChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    return channels;
}

MeshRenderItem Item(MeshRenderer& renderer, int subMesh, int transformType)
{
    // The braces zero the fields that are not set below, so items differ only in renderer,
    // sub-mesh and transform type.
    MeshRenderItem item{};
    item.worldMatrix.SetIdentity();
    item.renderer = &renderer;
    item.subMeshIndex = subMesh;
    item.transformType = transformType;
    return item;
}

class MeshRendererTest : public ::testing::Test
{
protected:
    RecordingDevice device;
    TestSupport::ScopedBuildSettings buildSettings;
    const ChannelAssigns channels = PositionChannels();

    CallLog Render(const std::vector<MeshRenderItem>& items)
    {
        // Without this, the returned copy would also hold calls from earlier draws in the same
        // test.
        device.log.clear();
        MeshRenderer::RenderMultiple(items.data(), int(items.size()), channels);
        return device.log;
    }
};

TEST_F(MeshRendererTest, SubsetDrawsClampToTheLastSubMeshAndAMeshWithoutOneDrawsNothing)
{
    ScopedMesh mesh = MakeMesh(4, 2);
    VBO* vbo = mesh->GetSharedVBO(kPositionChannel);
    ASSERT_NE(vbo, nullptr);
    // Sub-mesh 1 starts after sub-mesh 0's three indices (6 bytes).
    for (int index : {1, 7, -1})
    {
        device.log.clear();
        DrawVBOSubset(*vbo, *mesh, channels, index);
        // The draw starts at byte 6 and takes 3 indices over 4 vertices. Both the too large index
        // 7 and the negative -1 end at sub-mesh 1, the last one.
        EXPECT_EQ(device.log, (CallLog{"draw 6 3 0 0 4"})) << "index " << index;
    }
    device.log.clear();
    DrawMeshSubset(channels, *mesh, 0);
    EXPECT_EQ(device.log, (CallLog{"draw 0 3 0 0 4"}));

    // The vertices stay but there is no last sub-mesh left to clamp to, so both draw functions
    // must return without a call.
    mesh->SetSubMeshCount(0);
    device.log.clear();
    DrawVBOSubset(*vbo, *mesh, channels, 0);
    DrawMeshSubset(channels, *mesh, 0);
    EXPECT_TRUE(device.log.empty());
}

TEST_F(MeshRendererTest, StaticBatchRunsEndAtAnotherTransformType)
{
    ScopedMesh combined = MakeMesh(4, 3);
    MeshObject a, b;
    for (MeshObject* object : {&a, &b})
    {
        object->filter->SetSharedMeshPointer(combined.get());
        // Setting subset indices is what marks a renderer as statically batched; the batch mesh ID
        // checked below is then the combined mesh's.
        object->renderer->SetSubsetIndices({0});
    }
    EXPECT_EQ(a.renderer->GetStaticBatchMeshID(), combined->GetInstanceID());
    // The first two items share transform type 0 and form one run, although their renderers
    // differ. The third has type 4, so the run closes and sub-mesh 2, at byte 12, is drawn on its
    // own with its matrix.
    const CallLog log = Render({Item(*a.renderer, 0, 0), Item(*b.renderer, 1, 0), Item(*b.renderer, 2, 4)});
    EXPECT_EQ(log, (CallLog{"static begin 0", "static mesh 0 4 0 3", "static mesh 0 4 6 3", "static end 0",
                       "matrix 4", "draw 12 3 0 0 4"}));

    // Changing a batched renderer's mesh takes it out of its batch.
    ScopedMesh other = MakeMesh(4, 1);
    b.filter->SetSharedMeshPointer(other.get());
    EXPECT_TRUE(b.renderer->GetSubsetIndices().empty());
    EXPECT_EQ(b.renderer->GetStaticBatchMeshID(), 0);
}

TEST_F(MeshRendererTest, DynamicRunsStopBeforeTheVertexLimit)
{
    ScopedMesh small = MakeMesh(300, 1);
    MeshObject object;
    object.filter->SetSharedMeshPointer(small.get());
    // 218 meshes of 300 vertices are 65400; the 219th would pass 65535 and starts the next run.
    std::vector<MeshRenderItem> items(219, Item(*object.renderer, 0, 0));
    const CallLog log = Render(items);
    // The batch takes entries 0 to 219: one begin, 218 meshes, one end. The item left over is a
    // run of one, drawn plainly as a matrix and a draw.
    ASSERT_EQ(log.size(), 218u + 2u + 2u);
    // The begin call carries the totals for the whole run: 218 × 300 = 65400 vertices and 218 × 3
    // = 654 indices.
    EXPECT_EQ(log.front(), "dynamic begin 1 65400 654 0");
    EXPECT_EQ(log[218], "dynamic mesh 0 300 0 3");
    EXPECT_EQ(log[219], "dynamic end 0");
    EXPECT_EQ(log[220], "matrix 0");
    EXPECT_EQ(log[221], "draw 0 3 0 0 300");
}

TEST_F(MeshRendererTest, DynamicBatchesHandUniformScaleOnAsNonUniformAndCountStripJoins)
{
    ScopedMesh strip = MakeMesh(4, 1, kPrimitiveTriangleStrip);
    MeshObject object;
    object.filter->SetSharedMeshPointer(strip.get());
    // A strip of 4 indices is 5 in a batch, each further strip 4 + 3.
    const CallLog log = Render({Item(*object.renderer, 0, 1), Item(*object.renderer, 0, 1)});
    // Two strips give 8 vertices and 5 + 7 = 12 indices. The items came in with transform type 1,
    // yet the batch ends with 2.
    EXPECT_EQ(log, (CallLog{"dynamic begin 1 8 12 1", "dynamic mesh 0 4 0 4", "dynamic mesh 0 4 0 4",
                       "dynamic end 2"}));
}

TEST_F(MeshRendererTest, OnlySmallUncompressedIndexedMeshesBatchDynamically)
{
    struct Case
    {
        uint32_t vertices, channelMask;
        bool batched;
    };
    // Vertices times channels in the mask are 900, 301, 1000 and 900. The two cases of 900 batch
    // and 1000 does not; 301 vertices fail even with a single channel, so the vertex count has a
    // limit of its own.
    for (const Case c : {Case{300, 0b000111, true}, Case{301, 1, false}, Case{200, 0b011111, false},
                         Case{180, 0b011111, true}})
    {
        ScopedMesh mesh = MakeMesh(c.vertices, 1);
        EXPECT_EQ(MeshRenderer::CanDynamicBatch(*mesh, c.channelMask, c.vertices), c.batched) << c.vertices;
    }
    ScopedMesh compressed = MakeMesh(10, 1);
    compressed->SetMeshCompression(kMeshCompressionLow);
    EXPECT_FALSE(MeshRenderer::CanDynamicBatch(*compressed, 1, 10));
    ScopedMesh unindexed = MakeMesh(10, 0);
    EXPECT_FALSE(MeshRenderer::CanDynamicBatch(*unindexed, 1, 10));
}

TEST_F(MeshRendererTest, ItemsWithoutAMeshOrSubMeshAreSkipped)
{
    ScopedMesh empty = MakeMesh(4, 0);
    ScopedMesh mesh = MakeMesh(4, 1);
    MeshObject none, noSubMesh, drawn;
    noSubMesh.filter->SetSharedMeshPointer(empty.get());
    drawn.filter->SetSharedMeshPointer(mesh.get());
    // The drawable item comes last, which shows that skipping the two before it does not end the
    // loop.
    const CallLog log = Render({Item(*none.renderer, 0, 0), Item(*noSubMesh.renderer, 0, 0), Item(*drawn.renderer, 0, 0)});
    EXPECT_EQ(log, (CallLog{"matrix 0", "draw 0 3 0 0 4"}));
}

TEST_F(MeshRendererTest, NonUniformScaleIsBakedIntoACachedCopy)
{
    ScopedMesh mesh = MakeMesh(4, 1);
    MeshObject object;
    object.filter->SetSharedMeshPointer(mesh.get());
    MeshRenderer& renderer = *object.renderer;

    // A uniform scale needs no baking: the shared mesh itself is used and no copy is made.
    object.transform->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), mesh.get());
    EXPECT_EQ(renderer.GetScaledMesh(), nullptr);

    object.transform->SetLocalScale(Vector3f(1, 2, 1));
    // A borrowed pointer, good only while the scale stays non-uniform: going back to a uniform
    // scale below leaves the renderer without a scaled mesh.
    Mesh* scaled = renderer.GetMeshUsedForRendering();
    ASSERT_NE(scaled, mesh.get());
    ASSERT_EQ(scaled->GetVertexCount(), 4u);
    std::vector<Vector3f> positions(4);
    scaled->GetVertices(positions.data());
    EXPECT_FLOAT_EQ(positions[3].y, 2.0f);
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), scaled) << "reused while nothing changed";

    object.transform->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), mesh.get());
    EXPECT_EQ(renderer.GetScaledMesh(), nullptr);
}

TEST_F(MeshRendererTest, BoundsFollowTheMeshOrTheBatchedSubMeshes)
{
    ScopedMesh mesh = MakeMesh(4, 2);
    MeshObject object;
    // Without a mesh the update must still leave defined bounds, with an extent of zero.
    object.renderer->UpdateLocalAABB();
    EXPECT_EQ(object.renderer->GetTransformInfo().localAABB.m_Extent, Vector3f(0, 0, 0));

    object.filter->SetSharedMeshPointer(mesh.get());
    object.renderer->UpdateLocalAABB();
    EXPECT_EQ(object.renderer->GetTransformInfo().localAABB.GetMax(), mesh->GetLocalAABB().GetMax());

    // Two materials drawing sub-meshes 1 and 0 of a combined mesh: the union of their bounds.
    object.renderer->SetMaterialCount(2);
    object.renderer->SetSubsetIndices({1, 0});
    object.renderer->UpdateLocalAABB();
    const AABB& bounds = object.renderer->GetTransformInfo().localAABB;
    EXPECT_EQ(bounds.GetMin(), Min(mesh->GetSubMesh(0).localAABB.GetMin(), mesh->GetSubMesh(1).localAABB.GetMin()));
    EXPECT_EQ(bounds.GetMax(), Max(mesh->GetSubMesh(0).localAABB.GetMax(), mesh->GetSubMesh(1).localAABB.GetMax()));
}

TEST_F(MeshRendererTest, TheFilterPushesItsMeshIntoRenderersAddedLater)
{
    ScopedMesh mesh = MakeMesh(4, 1);
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    MeshFilter* filter = CreateObject<MeshFilter>();
    filter->Reset();
    go->AddComponentInternal(filter);
    // The mesh is set while the object has no renderer yet, so adding the renderer later is the
    // only moment it can receive the mesh.
    filter->SetSharedMeshPointer(mesh.get());
    MeshRenderer* renderer = CreateObject<MeshRenderer>();
    renderer->Reset();
    go->AddComponentInternal(renderer);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh.get());

    // Deleting the mesh tells the renderer.
    mesh.reset();
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    // These objects are held by raw pointers, so the test has to destroy them itself.
    TestSupport::DestroyGameObjectAndComponents(go);
}

TEST_F(MeshRendererTest, TheInstantiatedMeshIsCopiedOnce)
{
    ScopedMesh shared = MakeMesh(4, 1);
    MeshObject object;
    object.filter->SetSharedMeshPointer(shared.get());
    // The copy replaces the shared mesh in both filter and renderer, and a second call returns
    // that same copy instead of copying again.
    Mesh* copy = object.filter->GetInstantiatedMesh();
    ASSERT_NE(copy, shared.get());
    EXPECT_EQ(object.filter->GetSharedMesh(), copy);
    EXPECT_EQ(object.renderer->GetCachedMesh(), copy);
    EXPECT_EQ(object.filter->GetInstantiatedMesh(), copy);
    // The copy has no smart pointer here, so it is destroyed by hand; the original is still
    // released by its own.
    Object::DestroyAndUnregister(copy);
}
} // namespace
} // namespace Tarne
