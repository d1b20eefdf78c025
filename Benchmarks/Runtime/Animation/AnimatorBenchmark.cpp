// One frame (both passes) of 100 generic Animators of 30 bones, each playing a one-dimensional
// blend tree of two looping clips at weights 0.6 and 0.4 in job groups on the worker threads,
// beside 100 legacy Animation components playing the same two clips (their keyed curves) with the
// same weights through the animation manager, and beside the Animators' own work in plain code on
// one thread (BM_PlainControllerFrame). Goal: the Animators' wall time within 2.5x of the plain
// code (Benchmarks/targets.txt says why not within 1x of the legacy components). All report
// cpu_per_frame, the CPU time of all the process's threads (the workers' included) per frame, in
// seconds; goal: the Animators at most twice the legacy's. BM_PlainPoseFrame, the pose work alone
// in plain code, shows what the sampling, blending and writing cost without the controller and
// the loop turns.

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/RegisterAnimatorClasses.h"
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
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <time.h>
#include <vector>

using namespace Tarne;

namespace
{
constexpr int kCharacters = 100;
constexpr int kBones = 30;
constexpr int kFrames = 61; // two seconds at 30 per second
constexpr uint32_t kSpeed = 11;

// A character of the plain baseline: its root and its bones in chain order.
struct PlainCharacter
{
    Transform* root = nullptr;
    std::vector<Transform*> bones;
};

// What the plain controller keeps of a character between its passes: its state's time, its
// blend parameter and the pose the first pass leaves for the second.
struct PlainControllerCharacter
{
    float stateTime = 0.0f;
    float speedParameter = 0.4f;
    velkado::math::xform pose[kBones + 1];
};

struct Fixture
{
    std::vector<AnimationClip*> clips;
    std::vector<PlainCharacter> plain;
    std::vector<Animation*> legacy;
    std::vector<Animator*> animators;
    AnimationManager* manager = nullptr;
};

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

float WaveAt(float t, float phase, float amplitude, float offset)
{
    return offset + amplitude * std::sin(t * 3.14159265f + phase);
}

std::string BonePath(int bone)
{
    std::string path;
    for (int i = 0; i <= bone; ++i)
        path += (i > 0 ? "/B" : "B") + std::to_string(i);
    return path;
}

uint32_t PathHash(int bone)
{
    const std::string path = BonePath(bone);
    return ComputeCRC32(path.data(), path.size());
}

// Keyed curves for the legacy component and the same waves as a dense muscle clip for the Animator.
AnimationClip* MakeClip(int c)
{
    using namespace velkado;
    AnimationClip* clip = CreateObject<AnimationClip>();
    clip->Reset();
    clip->SetName(c == 0 ? "Walk" : "Run");
    clip->SetWrapMode(2);
    clip->SetAnimationType(1);
    const char* attributes[3] = {"m_LocalRotation.x", "m_LocalRotation.w", "m_LocalPosition.x"};
    const float amplitude[3] = {0.2f, 0.1f, 0.05f}, offset[3] = {0.0f, 0.95f, 0.1f};
    const uint32_t rows[3] = {95, 98, 92};
    for (int b = 0; b < kBones; ++b)
        for (int a = 0; a < 3; ++a)
        {
            const float phase = float(b) * 0.2f + float(c);
            std::vector<Keyframe> keys;
            for (int k = 0; k <= 8; ++k)
                keys.emplace_back(float(k) * 0.25f, WaveAt(float(k) * 0.25f, phase, amplitude[a], offset[a]));
            AnimationCurve curve;
            curve.Assign(keys.data(), keys.data() + keys.size());
            for (int k = 0; k < curve.GetKeyCount(); ++k)
                curve.RecalculateSplineSlope(k);
            clip->SetCurve(BonePath(b), Transform::kClassID, PPtr<Object>(), attributes[a], &curve);
        }
    animation::ClipMuscleConstant& muscle = *clip->EditMuscleClip();
    memory::Allocator& allocator = clip->GetMuscleAllocator();
    auto* runtime = memory::AllocateObject<animation::Clip>(allocator);
    muscle.m_Clip = runtime;
    const uint32_t curves = kBones * 3;
    runtime->m_DenseClip.m_FrameCount = kFrames;
    runtime->m_DenseClip.m_CurveCount = curves;
    runtime->m_DenseClip.m_SampleRate = 30.0f;
    runtime->m_DenseClip.m_SampleArray.count = kFrames * curves;
    runtime->m_DenseClip.m_SampleArray.data = memory::AllocateArray<float>(allocator, kFrames * curves);
    auto* binding = memory::AllocateObject<animation::ValueArrayConstant>(allocator);
    binding->m_ValueArray.count = curves;
    binding->m_ValueArray.data = memory::AllocateArray<animation::ValueConstant>(allocator, curves);
    for (int b = 0; b < kBones; ++b)
        for (int a = 0; a < 3; ++a)
        {
            const uint32_t curve = uint32_t(b * 3 + a);
            binding->m_ValueArray[curve] = {PathHash(b), animation::ValueNameId(rows[a]), animation::kFloatType, curve};
            for (int f = 0; f < kFrames; ++f)
                runtime->m_DenseClip.m_SampleArray[uint32_t(f) * curves + curve] =
                    WaveAt(float(f) / 30.0f, float(b) * 0.2f + float(c), amplitude[a], offset[a]);
        }
    runtime->m_Binding = binding;
    muscle.m_ValueArrayDelta.count = curves;
    muscle.m_ValueArrayDelta.data = memory::AllocateArray<animation::ValueDelta>(allocator, curves);
    for (uint32_t curve = 0; curve < curves; ++curve)
    {
        const float first = runtime->m_DenseClip.m_SampleArray[curve];
        muscle.m_ValueArrayDelta[curve] = {first, first};
    }
    muscle.m_StopTime = 2.0f;
    muscle.m_LoopBlend = true; // loops
    return clip;
}

Fixture& GetFixture()
{
    static Fixture fixture;
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace velkado;
        ExecuteRuntimeInitializeCallbacks();
        if (!InitializeEngineClasses([] {
                RegisterAnimationClasses();
                RegisterLegacyAnimationClasses();
                RegisterAnimatorClasses();
                RegisterMeshClasses();
                RegisterCameraClasses();
                RegisterMeshFilterClasses();
                RegisterShaderClasses();
                RegisterTextureClasses();
            }))
            std::abort();
        JobScheduler::Create();
        fixture.manager = CreateObject<AnimationManager>();
        GetManagerContext().SetManager(ManagerContext::kAnimationManager, fixture.manager);
        fixture.clips = {MakeClip(0), MakeClip(1)};

        // The avatar: the root and the chain of bones, named by their path hashes.
        TestSupport::ConstantBuilder b;
        skeleton::Skeleton* skeleton = b.Skeleton({});
        std::vector<skeleton::Node> nodes;
        std::vector<uint32_t> ids;
        Avatar::NameTable names;
        for (int i = 0; i <= kBones; ++i)
        {
            nodes.push_back({i - 1, -1});
            ids.push_back(i == 0 ? 0 : PathHash(i - 1));
            if (i > 0)
                names[ids.back()] = "B" + std::to_string(i - 1);
        }
        b.Fill(skeleton->m_Node, nodes);
        b.Fill(skeleton->m_ID, ids);
        animation::AvatarConstant* avatarConstant = b.Avatar(skeleton);
        avatarConstant->m_AvatarSkeletonPose = skeleton::SkeletonPoseCreate(kBones + 1, b.Arena());
        std::vector<uint8_t> bytes;
        animation::WriteAvatarConstant(*avatarConstant, bytes, b.Arena());
        Avatar* avatar = CreateObject<Avatar>();
        avatar->SetAvatarConstant(bytes);
        avatar->SetNameTable(names);

        // The controller: one state playing the two clips in a tree at the blend of 0.6 and 0.4.
        animation::BlendTreeConstant* tree = b.Tree1d(kSpeed, {0.0f, 1.0f});
        tree->m_NodeArray[1]->m_Duration = 2.0f;
        tree->m_NodeArray[2]->m_Duration = 2.0f;
        animation::ControllerConstant* controllerConstant =
            b.Controller({b.StateMachine({b.State(tree, {0, 1}, 0, {})})}, b.Values({{kSpeed, 0, animation::kFloatType, 0}}));
        controllerConstant->m_DefaultValues->m_FloatValues.Get()[0] = 0.4f;
        controllerConstant->m_LayerArray[0]->m_SkeletonMask = nullptr;
        bytes.clear();
        animation::WriteControllerConstant(*controllerConstant, bytes, b.Arena());
        AnimatorController* controller = CreateObject<AnimatorController>();
        controller->SetControllerConstant(bytes);
        controller->SetAnimationClips({fixture.clips[0], fixture.clips[1]});

        for (int i = 0; i < kCharacters; ++i)
        {
            for (int kind = 0; kind < 3; ++kind)
            {
                Transform* root = NewObject("Character", nullptr);
                Transform* parent = root;
                PlainCharacter plain{root, {}};
                for (int bone = 0; bone < kBones; ++bone)
                {
                    parent = NewObject("B" + std::to_string(bone), parent);
                    plain.bones.push_back(parent);
                }
                if (kind == 2)
                {
                    fixture.plain.push_back(std::move(plain));
                    continue;
                }
                if (kind == 0)
                {
                    Animation* animation = CreateObject<Animation>();
                    animation->Reset();
                    animation->SetPlayAutomatically(false);
                    animation->SetClips({PPtr<AnimationClip>(fixture.clips[0]), PPtr<AnimationClip>(fixture.clips[1])});
                    root->GetGameObjectPtr()->AddComponentInternal(animation);
                    animation->AwakeFromLoad(0);
                    const float weights[2] = {0.6f, 0.4f};
                    for (int s = 0; s < 2; ++s)
                    {
                        AnimationState* state = animation->GetStateAtIndex(s);
                        state->SetEnabled(true, 0.0);
                        state->SetWeight(weights[s]);
                    }
                    animation->AddToManager();
                    fixture.legacy.push_back(animation);
                    continue;
                }
                Animator* animator = CreateObject<Animator>();
                animator->Reset();
                animator->SetAvatar(avatar);
                animator->SetController(controller);
                animator->SetCullingMode(Animator::kAlwaysAnimate);
                animator->SetApplyRootMotion(false);
                root->GetGameObjectPtr()->AddComponentInternal(animator);
                animator->AwakeFromLoad(0);
                if (!animator->IsValid())
                    std::abort();
                fixture.animators.push_back(animator);
            }
        }
        if (GetAnimatorFrameList().size() != size_t(kCharacters))
            std::abort();
    });
    return fixture;
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// Times frames of work: wall time by the framework, the CPU of every thread as cpu_per_frame.
template <class Frame>
void Frames(benchmark::State& state, Frame frame)
{
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
        frame();
    state.counters["cpu_per_frame"] = (ProcessCpuSeconds() - cpuStart) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
}

void BM_AnimatorFrame(benchmark::State& state)
{
    GetFixture();
    Frames(state, [] {
        AnimatorFramePhase(1, 1.0f / 60.0f);
        AnimatorFramePhase(2, 1.0f / 60.0f);
    });
}
BENCHMARK(BM_AnimatorFrame)->UseRealTime();

// The baseline: the legacy components over the same clips and weights.
void BM_LegacyAnimationFrame(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    double now = 0.0;
    Frames(state, [&] {
        now += 1.0 / 60.0;
        AnimationManager::UpdateList(fixture.manager->GetFrameList(), now);
    });
}
BENCHMARK(BM_LegacyAnimationFrame)->UseRealTime();

// The Animators' pose work in plain code on this thread: each clip's 90 curves sampled from its
// dense samples (two frames and a lerp) into a whole pose of 31 nodes completed from the default
// pose, the two poses blended node by node (rotations on one hemisphere) at 0.6 and 0.4, the
// rotations normalised, and the 30 bones' local positions and rotations written with their
// hierarchy marked. The legacy components blend and write only the 90 keyed channels.
void BM_PlainPoseFrame(benchmark::State& state)
{
    using velkado::math::float4;
    using velkado::math::xform;
    Fixture& fixture = GetFixture();
    const float* samples[2];
    for (int c = 0; c < 2; ++c)
        samples[c] = fixture.clips[size_t(c)]->EditMuscleClip()->m_Clip->m_DenseClip.m_SampleArray.data.Get();
    constexpr uint32_t kCurves = kBones * 3;
    constexpr float kWeights[2] = {0.6f, 0.4f};
    double now = 0.0;
    Frames(state, [&] {
        now += 1.0 / 60.0;
        const float frame = float(std::fmod(now, 2.0)) * 30.0f;
        const uint32_t first = std::min(uint32_t(frame), uint32_t(kFrames - 2));
        const float along = frame - float(first);
        for (PlainCharacter& character : fixture.plain)
        {
            xform poses[2][kBones + 1];
            for (int c = 0; c < 2; ++c)
            {
                const float* a = samples[c] + first * kCurves;
                const float* b = a + kCurves;
                for (uint32_t curve = 0; curve < kCurves; ++curve)
                {
                    const float value = a[curve] + (b[curve] - a[curve]) * along;
                    xform& x = poses[c][curve / 3 + 1];
                    switch (curve % 3)
                    {
                    case 0: x.q.x = value; break;
                    case 1: x.q.w = value; break;
                    default: x.t.x = value; break;
                    }
                }
            }
            for (int bone = 0; bone < kBones; ++bone)
            {
                const xform& p = poses[0][bone + 1];
                const xform& r = poses[1][bone + 1];
                const float dot = p.q.x * r.q.x + p.q.y * r.q.y + p.q.z * r.q.z + p.q.w * r.q.w;
                const float w1 = dot < 0.0f ? -kWeights[1] : kWeights[1];
                float4 q{p.q.x * kWeights[0] + r.q.x * w1, p.q.y * kWeights[0] + r.q.y * w1,
                         p.q.z * kWeights[0] + r.q.z * w1, p.q.w * kWeights[0] + r.q.w * w1};
                const float inverse = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                Transform* transform = character.bones[size_t(bone)];
                *transform->GetLocalPositionAddress() = {p.t.x * kWeights[0] + r.t.x * kWeights[1],
                                                         p.t.y * kWeights[0] + r.t.y * kWeights[1],
                                                         p.t.z * kWeights[0] + r.t.z * kWeights[1]};
                *transform->GetLocalRotationAddress() = {q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
            }
            character.root->MarkChildrenChangedWithoutMessages();
        }
    });
}
BENCHMARK(BM_PlainPoseFrame)->UseRealTime();

// The Animators' work in plain code on this thread, as they do it: in a first pass each
// character's state advances its time, the one-dimensional tree weighs its two children from
// the character's parameter, and each clip, at its looped normalised time, is sampled from its
// dense samples into a whole pose completed from the default pose, turned by its loop terms
// (the start and stop poses' difference, made once beforehand) and its rotations normalised; the
// two poses are blended at the tree's weights (rotations on one hemisphere) and normalised into
// the character's pose. The second pass writes the 30 bones' local positions and rotations
// and marks the hierarchy. Checked first against an Animator's pose at its state's time.
void BM_PlainControllerFrame(benchmark::State& state)
{
    using velkado::math::float4;
    using velkado::math::xform;
    namespace math = velkado::math;
    Fixture& fixture = GetFixture();
    constexpr uint32_t kCurves = kBones * 3;
    constexpr float kThresholds[2] = {0.0f, 1.0f};
    constexpr float kDuration = 2.0f;
    const auto normalise = [](const float4& q) { return q * (1.0f / std::sqrt(math::Dot4(q, q))); };
    // A clip node's loop terms: the translation's difference and the rotation's; a rotation term
    // without a vector part turns by the same step at every time, so that step is kept.
    struct LoopTerm
    {
        float4 t, d, step;
        bool constant;
    };
    const float* samples[2];
    LoopTerm terms[2][kBones + 1];
    for (int c = 0; c < 2; ++c)
    {
        const velkado::animation::ClipMuscleConstant& muscle = *fixture.clips[size_t(c)]->EditMuscleClip();
        samples[c] = muscle.m_Clip->m_DenseClip.m_SampleArray.data.Get();
        xform start[kBones + 1], stop[kBones + 1];
        for (int bone = 0; bone < kBones; ++bone)
        {
            const velkado::animation::ValueDelta* delta = &muscle.m_ValueArrayDelta[uint32_t(bone) * 3];
            xform& a = start[bone + 1];
            xform& b = stop[bone + 1];
            a.q.x = delta[0].m_Start, a.q.w = delta[1].m_Start, a.t.x = delta[2].m_Start;
            b.q.x = delta[0].m_Stop, b.q.w = delta[1].m_Stop, b.t.x = delta[2].m_Stop;
        }
        for (int node = 0; node <= kBones; ++node)
        {
            LoopTerm& term = terms[c][node];
            term.t = start[node].t - stop[node].t;
            term.d = math::QuatMul(math::QuatConj(normalise(stop[node].q)), normalise(start[node].q));
            term.constant = term.d.x == 0.0f && term.d.y == 0.0f && term.d.z == 0.0f;
            term.step = normalise({0.0f, 0.0f, 0.0f, term.d.w});
        }
    }
    std::vector<PlainControllerCharacter> characters(fixture.plain.size());
    const float deltaTime = 1.0f / 60.0f;
    const auto frame = [&] {
        for (PlainControllerCharacter& character : characters)
        {
            character.stateTime += deltaTime;
            const float along =
                std::clamp((character.speedParameter - kThresholds[0]) / (kThresholds[1] - kThresholds[0]), 0.0f, 1.0f);
            const float weights[2] = {1.0f - along, along};
            const float normalised = character.stateTime / kDuration;
            const float cycle = normalised - std::floor(normalised);
            const float frame = cycle * kDuration * 30.0f;
            const uint32_t first = std::min(uint32_t(frame), uint32_t(kFrames - 2));
            const float part = frame - float(first);
            xform poses[2][kBones + 1];
            for (int c = 0; c < 2; ++c)
            {
                const float* a = samples[c] + first * kCurves;
                const float* b = a + kCurves;
                xform* pose = poses[c];
                for (int bone = 0; bone < kBones; ++bone)
                {
                    const uint32_t curve = uint32_t(bone) * 3;
                    xform& x = pose[bone + 1];
                    x.q.x = a[curve] + (b[curve] - a[curve]) * part;
                    x.q.w = a[curve + 1] + (b[curve + 1] - a[curve + 1]) * part;
                    x.t.x = a[curve + 2] + (b[curve + 2] - a[curve + 2]) * part;
                    const LoopTerm& term = terms[c][bone + 1];
                    x.t = x.t + term.t * cycle;
                    const float4 step =
                        term.constant ? term.step : normalise({term.d.x * cycle, term.d.y * cycle, term.d.z * cycle, term.d.w});
                    x.q = normalise(math::QuatMul(x.q, step));
                }
            }
            for (int node = 1; node <= kBones; ++node)
            {
                const xform& p = poses[0][node];
                const xform& r = poses[1][node];
                const float w1 = math::Dot4(p.q, r.q) < 0.0f ? -weights[1] : weights[1];
                character.pose[node].t = p.t * weights[0] + r.t * weights[1];
                character.pose[node].q = normalise(p.q * weights[0] + r.q * w1);
            }
        }
        for (size_t k = 0; k < characters.size(); ++k)
        {
            const PlainCharacter& plain = fixture.plain[k];
            for (int bone = 0; bone < kBones; ++bone)
            {
                const xform& x = characters[k].pose[bone + 1];
                Transform* transform = plain.bones[size_t(bone)];
                *transform->GetLocalPositionAddress() = {x.t.x, x.t.y, x.t.z};
                *transform->GetLocalRotationAddress() = {x.q.x, x.q.y, x.q.z, x.q.w};
            }
            plain.root->MarkChildrenChangedWithoutMessages();
        }
    };
    // Checked first: at an Animator's state time the plain code writes that Animator's pose.
    AnimatorFramePhase(1, deltaTime);
    AnimatorFramePhase(2, deltaTime);
    const Animator& animator = *fixture.animators.front();
    const velkado::animation::StateMachineMemory& machine =
        *animator.GetControllerMemory()->m_StateMachineMemory.Get()[0];
    const float normalisedTime = machine.m_StateMemoryArray.Get()[0]->m_PreviousTime;
    for (PlainControllerCharacter& character : characters)
        character.stateTime = normalisedTime * kDuration - deltaTime;
    frame();
    const Transform* bone = animator.GetGameObjectPtr()->QueryTransform();
    float difference = 0.0f;
    for (int b = 0; b < kBones; ++b)
    {
        bone = bone->GetChild(0);
        const Transform& plain = *fixture.plain.front().bones[size_t(b)];
        const Vector3f dp = bone->GetLocalPosition() - plain.GetLocalPosition();
        const Quaternionf& q = bone->GetLocalRotation();
        const Quaternionf& r = plain.GetLocalRotation();
        difference = std::max({difference, std::fabs(dp.x), std::fabs(dp.y), std::fabs(dp.z), std::fabs(q.x - r.x),
                               std::fabs(q.y - r.y), std::fabs(q.z - r.z), std::fabs(q.w - r.w)});
    }
    if (!(difference < 1e-4f))
        state.SkipWithError("the plain controller does not write the Animators' pose");
    Frames(state, frame);
}
BENCHMARK(BM_PlainControllerFrame)->UseRealTime();
} // namespace
