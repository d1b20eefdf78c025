// Particle systems drawn by their renderer on each GL ES device over a headless context: an
// orthographic view of -2..2 (a pixel is 1/8 unit), vertex colours unlit.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleRenderer.h"
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessMeshScene;

const ColorRGBA32 kRed(255, 0, 0, 255);
const ColorRGBA32 kGreen(0, 255, 0, 255);

// Fixture that runs its tests once per device. Objects made by System are recorded in m_Objects
// and a test's mesh in m_Mesh, so TearDown can destroy them even when an assertion ends the test
// early.
class ParticlePixels : public HeadlessMeshScene
{
protected:
    void SetUp() override
    {
        // A skipped test still gets its TearDown, which therefore has to cope with an empty object
        // list and no mesh.
        if (!SetUpDevice())
            GTEST_SKIP() << "no headless context for " << GetParam().name;
        // With lighting off and the vertex colour bound below, a particle's colour reaches the
        // pixels unchanged and can be compared directly.
        m_Device->SetFixedLighting(false, false, 0);
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
        Clear();
    }

    void TearDown() override
    {
        // Particle jobs have to finish before the objects whose data they may use are destroyed.
        // The mesh goes after the renderers that refer to it, and the device goes last.
        ParticleSystem::SyncJobs();
        for (GameObject* go : m_Objects)
            TestSupport::DestroyGameObjectAndComponents(go);
        m_Objects.clear();
        if (m_Mesh != nullptr)
            Object::DestroyAndUnregister(m_Mesh);
        TearDownDevice();
    }

    // A system at the origin with a renderer, holding one particle per position.
    ParticleSystemRenderer& System(const std::vector<Vector3f>& positions, const std::vector<ColorRGBA32>& colors,
                                   float size)
    {
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        ParticleSystem* system = CreateObject<ParticleSystem>();
        system->Reset();
        // Has to be off before Activate, or the system would start playing and add particles of
        // its own to those the test places.
        system->GetSettings().playOnAwake = false;
        go->AddComponentInternal(system);
        auto* renderer = CreateObject<ParticleSystemRenderer>();
        renderer->Reset();
        go->AddComponentInternal(renderer);
        go->Activate();
        m_Objects.push_back(go);

        ParticleArrays& p = system->GetParticles();
        // Fills in one colour first and then sets the individual ones, so colors must hold at
        // least one entry and as many as there are positions.
        TestSupport::FillParticles(p, positions, size, colors[0]);
        for (int i = 0; i < p.GetCount(); ++i)
            p.color[i] = colors[size_t(i)];
        return *renderer;
    }

    // A tolerance below 8 per channel absorbs rounding on the device; alpha is not compared.
    bool Is(int x, int y, ColorRGBA32 c) const
    {
        const RGBA p = m_GL->ReadPixel(x, y);
        return std::abs(int(p.r) - c.r) < 8 && std::abs(int(p.g) - c.g) < 8 && std::abs(int(p.b) - c.b) < 8;
    }
    // Pixels of colour c inside [x0, x1) × [y0, y1), and outside it.
    void CountColor(ColorRGBA32 c, int x0, int x1, int y0, int y1, int& inside, int& outside) const
    {
        // Both counts start from 0, so the same variables can serve several calls. The upper
        // bounds are exclusive, so neighbouring rectangles share no pixel.
        inside = outside = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (Is(x, y, c))
                    (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
    }

    std::vector<GameObject*> m_Objects;
    Mesh* m_Mesh = nullptr;
};

TEST_P(ParticlePixels, FacingQuadCoversItsProjectedSquareInItsColour)
{
    // The depth of -5 does not change the size in an orthographic view: 2 units at 8 pixels each
    // make 16 pixels a side.
    System({Vector3f(0, 0, -5)}, {kRed}, 2.0f).Render(0, m_Channels);
    int inside = 0, outside = 0;
    CountColor(kRed, PixelOf(-1), PixelOf(1), PixelOf(-1), PixelOf(1), inside, outside);
    EXPECT_EQ(inside, 16 * 16);
    EXPECT_EQ(outside, 0);
}

TEST_P(ParticlePixels, SortedParticlesDrawTheNearerOnTop)
{
    // Stored nearer first: only the sort puts the farther one under it.
    ParticleSystemRenderer& renderer =
        System({Vector3f(0.5f, 0, -2), Vector3f(-0.5f, 0, -8)}, {kGreen, kRed}, 2.0f);
    // Green covers x -0.5 to 1.5 and red -1.5 to 0.5. The pixel at 0 lies in both and shows the
    // order, while those at -1.25 and 1.25 lie in one square each.
    renderer.GetSettings().m_SortMode = kSortByDistance;
    renderer.Render(0, m_Channels);
    EXPECT_TRUE(Is(PixelOf(0), PixelOf(0), kGreen));
    EXPECT_TRUE(Is(PixelOf(-1.25f), PixelOf(0), kRed));
    EXPECT_TRUE(Is(PixelOf(1.25f), PixelOf(0), kGreen));
}

TEST_P(ParticlePixels, StretchedParticleCoversItsStreak)
{
    ParticleSystemRenderer& renderer = System({Vector3f(1.5f, 0, -5)}, {kRed}, 0.5f);
    renderer.GetSettings().m_RenderMode = kStretchedQuad;
    // The streak is as long as velocity times this scale, 3 * 1 = 3 units or 24 pixels. A length
    // scale of 0 adds nothing from the particle's size, which sets the width of 4 pixels.
    renderer.GetSettings().m_VelocityScale = 1.0f;
    renderer.GetSettings().m_LengthScale = 0.0f;
    // System returns just the renderer, so the particle system is looked up through their common
    // game object.
    ParticleSystem* system = static_cast<ParticleSystem*>(
        renderer.GetGameObject().QueryComponentDerivedFrom(ParticleSystem::kClassID));
    system->GetParticles().velocity[0] = Vector3f(3, 0, 0); // a streak from x -1.5 to 1.5
    renderer.Render(0, m_Channels);
    int inside = 0, outside = 0;
    CountColor(kRed, PixelOf(-1.5f), PixelOf(1.5f), PixelOf(-0.25f), PixelOf(0.25f), inside, outside);
    EXPECT_EQ(inside, 24 * 4);
    EXPECT_EQ(outside, 0);
}

TEST_P(ParticlePixels, MeshCopyDrawsACubePerParticle)
{
    m_Mesh = CreateObject<Mesh>();
    m_Mesh->Reset();
    FillMesh(*m_Mesh, GenerateMesh(MeshShape{}));
    ParticleSystemRenderer& renderer = System({Vector3f(-1, 0, -5), Vector3f(1, 0, -5)}, {kRed, kGreen}, 1.0f);
    renderer.GetSettings().m_RenderMode = kMeshCopy;
    renderer.SetMesh(0, PPtr<Mesh>(m_Mesh));
    // Comes after SetMesh and before Render, so that the renderer draws from the mesh just
    // assigned.
    renderer.CacheMeshes();
    renderer.Render(0, m_Channels);
    int inside = 0, outside = 0;
    // A cube of size 1 centred at x = -1 shows a face from -1.5 to -0.5, 8 pixels a side. Green
    // pixels are counted separately, so swapped colours would fail both checks.
    CountColor(kRed, PixelOf(-1.5f), PixelOf(-0.5f), PixelOf(-0.5f), PixelOf(0.5f), inside, outside);
    EXPECT_EQ(inside, 8 * 8);
    EXPECT_EQ(outside, 0);
    CountColor(kGreen, PixelOf(0.5f), PixelOf(1.5f), PixelOf(-0.5f), PixelOf(0.5f), inside, outside);
    EXPECT_EQ(inside, 8 * 8);
    EXPECT_EQ(outside, 0);
}

TEST_P(ParticlePixels, LegacyBillboardCoversItsProjectedSquare)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    auto* emitter = CreateObject<EllipsoidParticleEmitter>();
    emitter->Reset();
    // Keeps the emitter from adding particles, so the one pushed below is the only one drawn.
    emitter->m_Emit = false;
    go->AddComponentInternal(emitter);
    auto* renderer = CreateObject<ParticleRenderer>();
    renderer->Reset();
    go->AddComponentInternal(renderer);
    go->Activate();
    m_Objects.push_back(go);
    Particle p{};
    p.position = Vector3f(0, 0, -5);
    p.size = 2.0f;
    // Energy equal to the start energy describes a particle at the start of its life, with nothing
    // used up yet.
    p.energy = p.startEnergy = 1.0f;
    p.color = kGreen;
    emitter->GetParticles().push_back(p);
    renderer->Render(0, m_Channels);
    int inside = 0, outside = 0;
    CountColor(kGreen, PixelOf(-1), PixelOf(1), PixelOf(-1), PixelOf(1), inside, outside);
    EXPECT_EQ(inside, 16 * 16);
    EXPECT_EQ(outside, 0);
}

// One instance per headless device, named by its kind; a device without a context is reported as
// skipped by SetUp.
INSTANTIATE_TEST_SUITE_P(Devices, ParticlePixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
                         TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
