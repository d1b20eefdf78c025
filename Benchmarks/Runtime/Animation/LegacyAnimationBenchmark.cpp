// One AnimationManager::Update over 100 characters of 30 animated bones, each cross-fading
// between two looping clips that key every bone's local rotation and position, beside a plain
// loop that evaluates the same curves with EvaluateClamp, blends them with fixed weights, writes
// the same local values and sends the same one change notification per character. Goal: the
// manager's update within 1.5x of the plain loop.

#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

using namespace Tarne;

namespace
{
constexpr int kCharacters = 100;
constexpr int kBones = 30;
// Indexed by clip: entry 0 goes with "Walk", entry 1 with "Run". Both benchmarks read it, so they
// blend in the same proportions. The two add up to 1, so a blended position needs no further
// scaling.
constexpr float kWeights[2] = {0.6f, 0.4f};

struct Character
{
    Animation* animation = nullptr;
    std::vector<Transform*> bones; // bones[0] is the chain's top, below the root
};

// Holds plain pointers to engine objects that are built once by GetFixture and shared by both
// benchmarks, which therefore write to the same transforms. The order of clips matters, because
// the baseline picks them by index together with kWeights.
struct Fixture
{
    std::vector<AnimationClip*> clips;
    std::vector<Character> characters;
    AnimationManager* manager = nullptr;
};

// Makes a named, activated game object and returns its transform, through which callers reach the
// object. A null parent leaves it at the top of its own hierarchy.
Transform* NewObject(const std::string& name, Transform* parent)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name.c_str());
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    go->Activate();
    return transform;
}

// Nine keys, a quarter second apart, cover 0 to 2 seconds, exactly one sine period, so the last
// key repeats the first value and the loop has no jump. With phase 0, amplitude 0.2 and offset 0,
// the keys at 0.5, 1 and 1.5 seconds are about 0.2, 0 and -0.2.
AnimationCurve Wave(float phase, float amplitude, float offset)
{
    std::vector<Keyframe> keys;
    for (int k = 0; k <= 8; ++k)
    {
        const float t = float(k) * 0.25f;
        keys.emplace_back(t, offset + amplitude * std::sin(t * 3.14159265f + phase));
    }
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    // The keys were given only a time and a value, so the slopes are filled in here, after Assign
    // has put every key in the curve.
    for (int k = 0; k < curve.GetKeyCount(); ++k)
        curve.RecalculateSplineSlope(k);
    return curve;
}

// The bone paths from the root: "B0", "B0/B1", ...
std::string BonePath(int bone)
{
    // BonePath(2) gives "B0/B1/B2". The names must match those given to the bones in GetFixture,
    // and the root's own name is left out.
    std::string path;
    for (int i = 0; i <= bone; ++i)
        path += (i > 0 ? "/B" : "B") + std::to_string(i);
    return path;
}

// The first call builds the whole scene and later calls return the same one. Classes are
// registered before the first CreateObject, and the manager is set in the context before the
// characters are added to it.
Fixture& GetFixture()
{
    static Fixture fixture;
    static std::once_flag once;
    std::call_once(once, [] {
        ExecuteRuntimeInitializeCallbacks();
        if (!InitializeEngineClasses([] {
                RegisterAnimationClasses();
                RegisterLegacyAnimationClasses();
                RegisterMeshClasses();
                RegisterCameraClasses();
                RegisterMeshFilterClasses();
                RegisterShaderClasses();
                RegisterTextureClasses();
            }))
            std::abort();
        fixture.manager = CreateObject<AnimationManager>();
        GetManagerContext().SetManager(ManagerContext::kAnimationManager, fixture.manager);
        for (int c = 0; c < 2; ++c)
        {
            AnimationClip* clip = CreateObject<AnimationClip>();
            clip->Reset();
            clip->SetName(c == 0 ? "Walk" : "Run");
            clip->SetWrapMode(2);
            // Curves are added in bone order because the baseline takes entry b of each clip's
            // curve lists to be bone b's.
            for (int b = 0; b < kBones; ++b)
            {
                const std::string path = BonePath(b);
                // Neighbouring bones are 0.2 radians apart and the clips 1 radian, so the blend
                // mixes different values: bone 5 gets phase 1 in "Walk" and 2 in "Run".
                const float phase = float(b) * 0.2f + float(c);
                const AnimationCurve x = Wave(phase, 0.2f, 0.0f), w = Wave(phase, 0.1f, 0.95f);
                const AnimationCurve px = Wave(phase, 0.05f, 0.1f);
                clip->SetCurve(path, Transform::kClassID, PPtr<Object>(), "m_LocalRotation.x", &x);
                clip->SetCurve(path, Transform::kClassID, PPtr<Object>(), "m_LocalRotation.w", &w);
                clip->SetCurve(path, Transform::kClassID, PPtr<Object>(), "m_LocalPosition.x", &px);
            }
            fixture.clips.push_back(clip);
        }
        for (int i = 0; i < kCharacters; ++i)
        {
            Character character;
            Transform* root = NewObject("Character", nullptr);
            Transform* parent = root;
            // Each new bone becomes the parent of the next, giving one chain 30 deep that matches
            // the nested curve paths.
            for (int b = 0; b < kBones; ++b)
                character.bones.push_back(parent = NewObject("B" + std::to_string(b), parent));
            character.animation = CreateObject<Animation>();
            character.animation->Reset();
            // Playback is set up by hand below, where both states are enabled together with their
            // weights.
            character.animation->SetPlayAutomatically(false);
            character.animation->SetClips({PPtr<AnimationClip>(fixture.clips[0]), PPtr<AnimationClip>(fixture.clips[1])});
            root->GetGameObjectPtr()->AddComponentInternal(character.animation);
            character.animation->AwakeFromLoad(0);
            for (int s = 0; s < 2; ++s)
            {
                AnimationState* state = character.animation->GetStateAtIndex(s);
                state->SetEnabled(true, 0.0);
                state->SetWeight(kWeights[s]);
            }
            character.animation->AddToManager();
            fixture.characters.push_back(std::move(character));
        }
    });
    return fixture;
}

void BM_LegacyAnimationManagerUpdate(benchmark::State& state)
{
    // Fetched before the timed loop, so building the scene is not measured.
    Fixture& fixture = GetFixture();
    double now = 0.0;
    for (auto _ : state)
    {
        // Time advances by a fixed sixtieth of a second per iteration, whatever the real duration
        // of an update.
        now += 1.0 / 60.0;
        AnimationManager::UpdateList(fixture.manager->GetFrameList(), now);
    }
    state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
}
BENCHMARK(BM_LegacyAnimationManagerUpdate);

// The baseline: the same curves at the same times, blended with fixed weights and written.
void BM_PlainBlendLoop(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    const AnimationClip& walk = *fixture.clips[0];
    const AnimationClip& run = *fixture.clips[1];
    double now = 0.0;
    for (auto _ : state)
    {
        now += 1.0 / 60.0;
        // EvaluateClamp does not loop, so time is wrapped here to the clips' 2 seconds: 2.5
        // becomes 0.5.
        const float t = float(std::fmod(now, 2.0));
        for (Character& character : fixture.characters)
        {
            for (int b = 0; b < kBones; ++b)
            {
                const Quaternionf a = walk.GetRotationCurves()[size_t(b)].curve.EvaluateClamp(t);
                Quaternionf c = run.GetRotationCurves()[size_t(b)].curve.EvaluateClamp(t);
                // A quaternion and its negative are the same rotation, but blending opposite signs
                // would nearly cancel them: w of 1 and -1 would give 0.6 - 0.4 = 0.2.
                if (Dot(a, c) < 0.0f)
                    c = Quaternionf(-c.x, -c.y, -c.z, -c.w);
                Quaternionf q(a.x * kWeights[0] + c.x * kWeights[1], a.y * kWeights[0] + c.y * kWeights[1],
                              a.z * kWeights[0] + c.z * kWeights[1], a.w * kWeights[0] + c.w * kWeights[1]);
                // A weighted sum of quaternions is not unit length in general, so it is rescaled
                // before being stored.
                const float inverse = 1.0f / std::sqrt(Dot(q, q));
                *character.bones[size_t(b)]->GetLocalRotationAddress() =
                    Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
                *character.bones[size_t(b)]->GetLocalPositionAddress() =
                    walk.GetPositionCurves()[size_t(b)].curve.EvaluateClamp(t) * kWeights[0] +
                    run.GetPositionCurves()[size_t(b)].curve.EvaluateClamp(t) * kWeights[1];
            }
            // Sent after all the character's bones are written, from the bone the others descend
            // from, with both flags because positions and rotations were both written.
            character.bones[0]->SendTransformChanged(kPositionChanged | kRotationChanged);
        }
        // Makes the compiler treat the transform writes as observed, so they cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
}
BENCHMARK(BM_PlainBlendLoop);
} // namespace
