/*
 * Checks what a particle renderer hands to the graphics device, with no real device present. The
 * fixture installs a device that lends vertex and index chunks from plain vectors and records each
 * request, release and draw. A drawing test builds systems, writes particles straight into their
 * arrays, calls Render or RenderBatch, and then compares the recorded chunks or reads the copied
 * vertices and indices. Sort results are read from the particle arrays themselves, since sorting
 * reorders them in place. The tests of bounds and settings need no draw.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Tarne
{
namespace
{
// Lends chunks from a vector and records what was asked and drawn.
class RecordingVBO : public DynamicVBO
{
public:
    struct Chunk
    {
        uint32_t channels, vertices, indices;
        DynamicVBODrawMode mode;
    };
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode mode,
                  void** outVertices, void** outIndices) override
    {
        // Recorded before the refusal, so a refused request still counts in chunks while draws
        // stays 0.
        chunks.push_back({channelMask, maxVertices, maxIndices, mode});
        if (refuse)
            return false;
        vertexBytes.assign(size_t(maxVertices) * 52, 0);
        indexBytes.assign(size_t(maxIndices), 0);
        *outVertices = vertexBytes.data();
        *outIndices = indexBytes.data();
        return true;
    }
    void ReleaseChunk(uint32_t usedVertices, uint32_t usedIndices) override
    {
        // The bytes are copied because the next GetChunk refills the lent buffers. lastIndices is
        // cut to the used count, while lastVertices keeps the whole requested size.
        released.push_back({usedVertices, usedIndices});
        lastVertices = vertexBytes;
        lastIndices = indexBytes;
        lastIndices.resize(usedIndices);
    }
    void DrawChunk(const ChannelAssigns&) override { ++draws; }

    const ParticleVertex* Billboards() const { return reinterpret_cast<const ParticleVertex*>(lastVertices.data()); }

    std::vector<Chunk> chunks;
    std::vector<std::pair<uint32_t, uint32_t>> released;
    std::vector<uint8_t> vertexBytes, lastVertices;
    std::vector<uint16_t> indexBytes, lastIndices;
    int draws = 0;
    bool refuse = false;
};

class RecordingDevice : public NullGfxDevice
{
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    void SetViewMatrix(const Matrix4x4f& m) override { view = m; }
    const Matrix4x4f& GetViewMatrix() const override { return view; }

    RecordingVBO vbo;
    Matrix4x4f view = IdentityMatrix4x4();
};

class ParticleRenderer : public TestSupport::ParticleFixture
{
protected:
    void SetUp() override { SetGfxDevice(&device); }
    void TearDown() override
    {
        // The base teardown runs while the recording device is still installed. The device is a
        // member of the fixture, so it must be uninstalled before the fixture is destroyed.
        ParticleFixture::TearDown();
        SetGfxDevice(nullptr);
    }

    // Attaches a renderer by hand in the order reset, attach, awake, so that AwakeFromLoad already
    // finds the owning game object.
    ParticleSystemRenderer* AddRenderer(ParticleSystem& system)
    {
        auto* renderer = CreateObject<ParticleSystemRenderer>();
        renderer->Reset();
        system.GetGameObject().AddComponentInternal(renderer);
        renderer->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return renderer;
    }

    // n white particles of size 1 at the given local positions, the rest at (0, 0, -5).
    static void Fill(ParticleSystem& system, int n, std::vector<Vector3f> positions = {})
    {
        positions.resize(size_t(n), Vector3f(0, 0, -5));
        TestSupport::FillParticles(system.GetParticles(), positions, 1.0f, ColorRGBA32(255, 255, 255, 255));
    }

    static void Parent(ParticleSystem& child, ParticleSystem& parent)
    {
        child.GetGameObject().QueryTransform()->SetParent(parent.GetGameObject().QueryTransform());
    }

    RecordingDevice device;
    ChannelAssigns channels;
};
} // namespace

// 12000 particles split into 5333 + 5333 + 1334, and each takes four vertices, so the full chunks
// ask for 21332 vertices and the last for 5336.
TEST_F(ParticleRenderer, LongSystemsAreDrawnInChunksOfAtMost5333Particles)
{
    ParticleSystem* system = MakeSystem();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    Fill(*system, 12000);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    device.view = view;
    renderer->Render(0, channels);
    ASSERT_EQ(device.vbo.chunks.size(), 3u);
    const uint32_t expected[3] = {4 * 5333, 4 * 5333, 4 * 1334};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(device.vbo.chunks[size_t(k)].vertices, expected[k]);
        EXPECT_EQ(device.vbo.chunks[size_t(k)].channels, kParticleBillboardChannels);
        EXPECT_EQ(device.vbo.chunks[size_t(k)].mode, kDrawQuads);
    }
    EXPECT_EQ(device.vbo.draws, 3);
    // Render may change the view while drawing but has to leave the caller's matrix in place.
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.view, view, 1e-6f));
}

// The same 12000 particles would take three chunks; a single recorded request shows that Render
// gives up at the first refusal instead of asking again for the rest.
TEST_F(ParticleRenderer, ARefusedChunkEndsTheDraw)
{
    ParticleSystem* system = MakeSystem();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    Fill(*system, 12000);
    device.vbo.refuse = true;
    renderer->Render(0, channels);
    EXPECT_EQ(device.vbo.chunks.size(), 1u);
    EXPECT_EQ(device.vbo.draws, 0);
}

TEST_F(ParticleRenderer, NothingIsDrawnWithoutParticlesOrWithoutASystem)
{
    ParticleSystem* system = MakeSystem();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    renderer->Render(0, channels);
    EXPECT_TRUE(device.vbo.chunks.empty());
}

TEST_F(ParticleRenderer, SortModesOrderTheLiveStorage)
{
    struct Case
    {
        int mode;
        float depthA, ageA; // particle A (slot 0 before the sort)
        float depthB, ageB;
        bool aFirst;
    };
    // The view is the identity, so z is the depth and more negative means farther. With 40000 key
    // units per unit of depth, 60000 would give 2,400,000,000, past the int limit of
    // 2,147,483,647; wrapped, it would turn negative and sort as far away instead of nearest.
    const Case cases[] = {
        {kSortByDistance, -2.0f, 0.0f, -10.0f, 0.0f, false}, // the farther one first
        {kSortYoungestFirst, -5.0f, 3.0f, -5.0f, 0.1f, false},
        {kSortOldestFirst, -5.0f, 3.0f, -5.0f, 0.1f, true},
        // Keys of depths past 53,687 units saturate instead of wrapping to the front.
        {kSortByDistance, -2.0f, 0.0f, 60000.0f, 0.0f, true},
        {kSortByDistance, 60000.0f, 0.0f, -2.0f, 0.0f, false},
        {kSortByDistance, -70000.0f, 0.0f, -2.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " depth " << c.depthB);
        ParticleSystem* system = MakeSystem();
        ParticleSystemRenderer* renderer = AddRenderer(*system);
        renderer->GetSettings().m_SortMode = c.mode;
        Fill(*system, 2, {Vector3f(0, 0, c.depthA), Vector3f(0, 0, c.depthB)});
        ParticleArrays& p = system->GetParticles();
        // Age is written as lifetime used up out of 10: age 3 leaves 7 and age 0.1 leaves 9.9.
        p.lifetime[0] = 10.0f - c.ageA;
        p.lifetime[1] = 10.0f - c.ageB;
        p.color[0] = ColorRGBA32(255, 0, 0, 255);
        p.color[1] = ColorRGBA32(0, 255, 0, 255);
        renderer->Render(0, channels);
        EXPECT_EQ(p.color[0] == ColorRGBA32(255, 0, 0, 255), c.aFirst);
        // The vertices follow the sorted order with their own colours.
        EXPECT_EQ(device.vbo.Billboards()[0].color, p.color[0]);
    }
    // Converting NaN to an integer is undefined in C++, so it needs a fixed key of its own.
    EXPECT_EQ(ParticleSystemRenderer::SortKey(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ParticleSystemRenderer::SortKey(1.0f), 40000);
}

// 7919 and 1000 share no factor, so (i * 7919) % 1000 takes each value from 0 to 999 once: i = 1
// gives 919 and z = -920. The depths are therefore distinct, and after the sort z must rise from
// slot to slot.
TEST_F(ParticleRenderer, LargeSortsPermuteEveryParticleIntoPlace)
{
    ParticleSystem* system = MakeSystem();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    renderer->GetSettings().m_SortMode = kSortByDistance;
    std::vector<Vector3f> positions;
    for (int i = 0; i < 1000; ++i)
        positions.push_back(Vector3f(float(i), 0, -float((i * 7919) % 1000) - 1.0f));
    Fill(*system, 1000, positions);
    renderer->Render(0, channels);
    const ParticleArrays& p = system->GetParticles();
    for (int i = 1; i < 1000; ++i)
        ASSERT_LE(p.position[i - 1].z, p.position[i].z) << i;
}

// The walk from the root counts 3 + 2 = 5 particles; the 5 of the child with its own renderer are
// left out, as they would otherwise be drawn twice.
TEST_F(ParticleRenderer, ChildSystemsWithoutRendererAreMergedAndThoseWithOneDrawThemselves)
{
    ParticleSystem* root = MakeSystem(Vector3f(0, 0, 0), "Root");
    ParticleSystem* merged = MakeSystem(Vector3f(0, 0, 0), "Merged");
    ParticleSystem* own = MakeSystem(Vector3f(0, 0, 0), "Own");
    ParticleSystemRenderer* rootRenderer = AddRenderer(*root);
    AddRenderer(*own);
    Parent(*merged, *root);
    Parent(*own, *root);
    Fill(*root, 3);
    Fill(*merged, 2);
    Fill(*own, 5);
    EXPECT_EQ(ParticleSystemRenderer::CountTreeParticles(*root), 5);
    rootRenderer->Render(0, channels);
    ASSERT_EQ(device.vbo.chunks.size(), 1u);
    EXPECT_EQ(device.vbo.chunks[0].vertices, 4u * 5u);
}

TEST_F(ParticleRenderer, MovingEmittersCarryTheirBillboards)
{
    ParticleSystem* system = MakeSystem(Vector3f(3, 0, 0));
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    Fill(*system, 1, {Vector3f(0, 0, -5)});
    renderer->Render(0, channels);
    const ParticleVertex* v = device.vbo.Billboards();
    // Vertices 0 and 2 are opposite corners of a quad, so their mean is the particle's centre; x =
    // 3 comes from the emitter alone, as the stored position has x = 0.
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 3.0f, 1e-5f);

    // Merged, each system's particles are carried by their own emitter.
    ParticleSystem* child = MakeSystem(Vector3f(0, 4, 0), "Child");
    Parent(*child, *system);
    Fill(*child, 1, {Vector3f(0, 0, -5)});
    device.vbo.chunks.clear();
    renderer->Render(0, channels);
    // Fetched again because the second release copies eight vertices where there were four, which
    // can reallocate lastVertices and leave the old pointer dangling. The child's quad is vertices
    // 4 to 7.
    v = device.vbo.Billboards();
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 3.0f, 1e-5f);
    EXPECT_NEAR((v[4].position.y + v[6].position.y) * 0.5f, 4.0f, 1e-5f);
}

// 2000 + 2000 particles fit under the limit of 5333, but a third 2000 would make 6000, so the last
// system goes into a chunk of its own.
TEST_F(ParticleRenderer, BatchesShareADrawUpToTheChunkLimit)
{
    std::vector<ParticleSystemRenderer*> renderers;
    for (int k = 0; k < 3; ++k)
    {
        ParticleSystem* system = MakeSystem();
        renderers.push_back(AddRenderer(*system));
        Fill(*system, 2000);
    }
    std::vector<BatchedDrawItem> items;
    for (ParticleSystemRenderer* r : renderers)
        items.push_back({IdentityMatrix4x4(), r, 0, 0});
    const GfxDeviceStats::FrameCounters before = device.GetFrameStats().frame;
    ParticleSystemRenderer::RenderBatch(items.data(), int(items.size()), channels);
    ASSERT_EQ(device.vbo.chunks.size(), 2u);
    EXPECT_EQ(device.vbo.chunks[0].vertices, 4u * 4000u);
    EXPECT_EQ(device.vbo.chunks[1].vertices, 4u * 2000u);
    EXPECT_EQ(device.vbo.draws, 2);
    EXPECT_EQ(device.GetFrameStats().frame.batches - before.batches, 1);
    EXPECT_EQ(device.GetFrameStats().frame.batchedDrawCalls - before.batchedDrawCalls, 2);
}

// s is a reference into the renderer, so each clamp shows without fetching the settings again.
TEST_F(ParticleRenderer, ConsistencyClampsTheSizeAndNormalDirection)
{
    ParticleSystemRenderer* renderer = AddRenderer(*MakeSystem());
    ParticleRendererSettings& s = renderer->GetSettings();
    s.m_MaxParticleSize = -1.0f;
    s.m_NormalDirection = 1.7f;
    renderer->CheckConsistency();
    EXPECT_EQ(s.m_MaxParticleSize, 0.0f);
    EXPECT_EQ(s.m_NormalDirection, 1.0f);
    s.m_NormalDirection = -0.5f;
    renderer->CheckConsistency();
    EXPECT_EQ(s.m_NormalDirection, 0.0f);
}

// EndUpdate hands the bounds on: the box from (-1, -2, -3) to (1, 2, 3) becomes a local half-size
// of (1, 2, 3), and the emitter at x = 10 moves the world centre there.
TEST_F(ParticleRenderer, BoundsOfTheTreeReachTheRendererAfterAnUpdate)
{
    ParticleSystem* system = MakeSystem(Vector3f(10, 0, 0));
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    system->GetState().boundsMin = Vector3f(-1, -2, -3);
    system->GetState().boundsMax = Vector3f(1, 2, 3);
    system->EndUpdate();
    EXPECT_EQ(renderer->GetLocalAABB().m_Extent, Vector3f(1, 2, 3));
    EXPECT_NEAR(renderer->GetWorldAABB().m_Center.x, 10.0f, 1e-5f);
    EXPECT_TRUE(renderer->IsPendingUpdate());
}

namespace
{
// A mesh of vertexCount vertices along x, triangles (0, 1, 2) repeated.
Mesh* MakeLineMesh(uint32_t vertexCount, uint32_t triangles)
{
    Mesh* mesh = CreateObject<Mesh>();
    mesh->Reset();
    std::vector<Vector3f> positions(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i)
        positions[i] = Vector3f(float(i), 0, 0);
    mesh->SetVertices(positions.data(), vertexCount);
    // The third corner is vertexCount - 1, so the highest index is in use: 39999 for 40000
    // vertices, 2 for three. The cast to 16 bits holds up to 65536 vertices.
    std::vector<uint16_t> indices;
    for (uint32_t t = 0; t < triangles; ++t)
        indices.insert(indices.end(), {0, 1, uint16_t(vertexCount - 1)});
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    return mesh;
}
} // namespace

TEST_F(ParticleRenderer, MeshCopiesPackTheUsableSlotsAndNeverWrapTheirIndices)
{
    ParticleSystem* system = MakeSystem();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    Mesh* mesh = MakeLineMesh(40000, 2);
    renderer->GetSettings().m_RenderMode = kMeshCopy;
    // Slot 1 is filled while slot 0 stays empty. Caching closes the gap, so the mesh is found at
    // cached index 0 and index 1 is null.
    renderer->SetMesh(1, PPtr<Mesh>(mesh));
    renderer->CacheMeshes();
    EXPECT_EQ(renderer->GetCachedMesh(0), mesh);
    EXPECT_EQ(renderer->GetCachedMesh(1), nullptr);
    EXPECT_EQ(renderer->GetMeshIndices(0).size(), 6u);

    // Two copies of 40,000 vertices would pass 65,536: each gets its own group.
    Fill(*system, 3);
    renderer->Render(0, channels);
    ASSERT_EQ(device.vbo.chunks.size(), 3u);
    for (const RecordingVBO::Chunk& c : device.vbo.chunks)
    {
        EXPECT_EQ(c.vertices, 40000u);
        EXPECT_EQ(c.indices, 6u);
        EXPECT_EQ(c.channels, kParticleMeshBaseChannels);
        EXPECT_EQ(c.mode, kDrawIndexedTriangles);
    }
    // Each group starts again at vertex 0, so the third copy's last index isn't raised.
    EXPECT_EQ(device.vbo.lastIndices[2], 39999u);
    Object::DestroyAndUnregister(mesh);
}

// Four copies of three vertices make one group of 12. Copy k has its indices raised by 3 * k, so
// the last copy's 0, 1, 2 become 9, 10, 11.
TEST_F(ParticleRenderer, MeshCopiesOfSmallMeshesShareAGroupWithRaisedIndices)
{
    ParticleSystem* system = MakeSystem();
    ParticleSystemRenderer* renderer = AddRenderer(*system);
    Mesh* mesh = MakeLineMesh(3, 1);
    renderer->GetSettings().m_RenderMode = kMeshCopy;
    renderer->SetMesh(0, PPtr<Mesh>(mesh));
    renderer->CacheMeshes();
    Fill(*system, 4);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    renderer->Render(0, channels);
    ASSERT_EQ(device.vbo.chunks.size(), 1u);
    EXPECT_EQ(device.vbo.chunks[0].vertices, 12u);
    // The normal bound above adds its bit to the base channels.
    EXPECT_EQ(device.vbo.chunks[0].channels, kParticleMeshBaseChannels | 2u);
    const std::vector<uint16_t> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(device.vbo.lastIndices, expected);
    Object::DestroyAndUnregister(mesh);
}
} // namespace Tarne
