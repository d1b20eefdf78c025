// The forward light selection of 1 000 objects among 16 point lights, beside a straightforward
// reference that allocates per object: a fresh candidate vector, std::sort and a fresh SH array,
// with the same reach test, importance and classes. Goal: the light manager no slower.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
// Times the choice of lights for a fixed set of objects, once through the light manager and once
// through a hand-written loop. Each benchmark function builds its own LightWorld, which fills the
// global manager's visible-light list directly and prepares the nodes' transform information by
// hand, so no cull runs. Both functions then read that same list and equal node data. The world's
// destructor empties the list again, so worlds must follow one another and not overlap.
constexpr int kObjectCount = 1000;
constexpr int kLightGrid = 4; // 4 × 4 point lights
constexpr float kWorldSize = 40.0f;
// Both versions use this limit: the manager receives it as an argument, and the reference adds its
// four vertex lights to it.
constexpr int kPixelLights = 2;

// Draws nothing and has no materials. A single instance serves all nodes, since what differs
// between them is held in each node's transform information.
class BoxRenderer final : public BaseRenderer
{
public:
    BoxRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

struct LightWorld
{
    LightWorld()
    {
        // Worlds are built repeatedly, but the object model starts once per process.
        static const bool started = TestSupport::StartObjectModel(&RegisterCameraClasses);
        benchmark::DoNotOptimize(started);
        for (int i = 0; i < kLightGrid * kLightGrid; ++i)
        {
            GameObject* go = CreateObject<GameObject>();
            go->Reset();
            Transform* transform = CreateObject<Transform>();
            transform->Reset();
            // Puts a light at the centre of each 10-unit cell. For i = 5 the column and row are
            // both 1, giving (15, 1, 15); the row relies on integer division.
            transform->SetPosition(Vector3f((float(i % kLightGrid) + 0.5f) * kWorldSize / kLightGrid, 1.0f,
                                            (float(i / kLightGrid) + 0.5f) * kWorldSize / kLightGrid));
            go->AddComponentInternal(transform);
            Light* light = CreateObject<Light>();
            light->Reset();
            light->SetRange(12.0f);
            // Green falls from 0.9 to 0.6 across the lights, so their weighted brightness goes
            // from about 0.919 to 0.742 and equally distant lights still differ in importance.
            light->SetColor(ColorRGBAf(1.0f, 0.9f - 0.02f * float(i), 0.8f, 1.0f));
            go->AddComponentInternal(light);
            go->Activate();
            lights.push_back(light);
            gameObjects.push_back(go);
            const float r = light->GetRange();
            GetLightManager().GetVisibleLightsForWriting().push_back(
                {light, true, true, 0.0f, light->GetWorldPosition(), Vector3f(r, r, r)});
        }
        uint32_t seed = 99;
        // A small generator with a fixed seed, so every world gets the same positions. Unsigned
        // arithmetic wraps by definition; dropping 8 bits leaves 24, which a float holds exactly,
        // so the result is at least 0 and below 1.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        nodes.reserve(kObjectCount);
        for (int i = 0; i < kObjectCount; ++i)
        {
            nodes.emplace_back(&renderer, 0.0f);
            TransformInfo& info = nodes.back().transformInfo;
            const Vector3f position(next() * kWorldSize, 0.0f, next() * kWorldSize);
            info.worldMatrix.SetIdentity();
            info.worldMatrix.SetTranslate(position);
            info.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
            // The matrix is a pure translation, so the world box is the local box moved to the
            // position. It has to be set here because the renderer's UpdateTransformInfo does
            // nothing.
            info.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
            info.invScale = 1.0f;
            info.transformType = 0;
        }
    }
    ~LightWorld()
    {
        // The entries hold pointers to the lights, so they go before the lights do. Left in place,
        // they would also add to the 16 lights of the next world.
        GetLightManager().GetVisibleLightsForWriting().clear();
        for (GameObject* go : gameObjects)
            TestSupport::DestroyGameObjectAndComponents(go);
    }

    BoxRenderer renderer;
    std::vector<Light*> lights;
    std::vector<GameObject*> gameObjects;
    std::vector<VisibleNode> nodes;
};

void FindForwardLightsManager(benchmark::State& state)
{
    LightWorld world;
    // Declared outside the loop, so both buffers are carried over from one iteration to the next
    // and not constructed per object.
    LightByteBuffer blocks, gather;
    const LightManager& manager = GetLightManager();
    for (auto _ : state)
    {
        blocks.Resize(0);
        for (const VisibleNode& node : world.nodes)
            manager.FindForwardLights(node, false, false, false, kPixelLights, false, ColorRGBAf(0.2f, 0.2f, 0.2f, 1),
                                      blocks, gather);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}

// Per object: a fresh vector of reached lights sorted by importance, the first pixel lights,
// four vertex lights and the rest added into a fresh SH array.
void FindForwardLightsReference(benchmark::State& state)
{
    LightWorld world;
    const LightManager& manager = GetLightManager();
    // One list per node, kept across iterations: clear() leaves its capacity, so after the first
    // pass the chosen lists need no new memory. The candidate and SH vectors below are the ones
    // made anew per object.
    std::vector<std::vector<Light*>> results(world.nodes.size());
    for (auto _ : state)
    {
        for (size_t n = 0; n < world.nodes.size(); ++n)
        {
            const VisibleNode& node = world.nodes[n];
            const TransformInfo& info = node.transformInfo;
            std::vector<LightCandidate> candidates;
            for (const ActiveLight& active : manager.GetVisibleLights())
            {
                const Light& light = *active.light;
                const float r = light.GetRange();
                // Compares squared values and so needs no square root. A light whose distance
                // equals its range of 12 is already left out.
                if (AABB::SqrDistance(light.GetWorldPosition(), info.worldAABB) >= r * r)
                    continue;
                const ColorRGBAf& c = light.GetColor();
                // Reach is judged against the box, but attenuation uses the squared distance to
                // its centre.
                const float importance =
                    light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) *
                    light.AttenuateNormalized(SqrMagnitude(info.worldAABB.m_Center - light.GetWorldPosition()));
                candidates.push_back({active.light, importance, active.visibleOnScreen});
            }
            std::sort(candidates.begin(), candidates.end(),
                      [](const LightCandidate& a, const LightCandidate& b) { return a.importance > b.importance; });
            std::vector<float> sh(ForwardLightBlock::kSHFloats, 0.0f);
            // Zeroed for each object, because the loop below accumulates light into it.
            ForwardLightBlock block = {};
            std::vector<Light*>& chosen = results[n];
            chosen.clear();
            for (size_t i = 0; i < candidates.size(); ++i)
            {
                // The first 2 + 4 = 6 candidates are kept as lights. With nine candidates, the
                // three least important go into the SH terms; with six or fewer, those terms stay
                // zero.
                if (i < size_t(kPixelLights) + 4)
                    chosen.push_back(candidates[i].light);
                else
                    AddLightToSH(node, *candidates[i].light, block, 1.0f);
            }
            std::copy(std::begin(block.sh), std::end(block.sh), sh.begin());
            benchmark::DoNotOptimize(sh.data());
        }
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}

BENCHMARK(FindForwardLightsManager)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindForwardLightsReference)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
