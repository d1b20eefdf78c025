#include "Runtime/Velkado/AnimatorEvaluation.h"
#include "Runtime/Velkado/ControllerEvaluation.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleHumanoid.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

void ExpectNear(const math::float4& expected, const math::float4& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
    EXPECT_NEAR(expected.w, actual.w, 1e-5f) << what;
}

// One clip of sampled values over the sample skeleton (0 > 1 > 2, 3), each curve bound to
// {node, channel}, written into fresh poses.
struct ClipWrite
{
    ClipWrite(std::initializer_list<ClipCurveBinding> curves, std::initializer_list<float> sampled)
    {
        avatar = TestSupport::SampleAvatar(b);
        avatar->m_AvatarSkeletonPose = skeleton::SkeletonPoseCreate(4, b.Arena());
        for (skeleton::SkeletonPose** pose : {&target, &spare, &start, &stop})
            *pose = skeleton::SkeletonPoseCreate(4, b.Arena());
        runtime.m_DenseClip.m_CurveCount = uint32_t(curves.size());
        clip.m_Clip = &runtime;
        b.Fill(clip.m_ValueArrayDelta, std::vector<ValueDelta>(curves.size()));
        uint32_t c = 0;
        for (const ClipCurveBinding& binding : curves)
            bindings[c++] = binding;
        c = 0;
        for (float value : sampled)
            floats[c++] = value;
        values.m_FloatCount = c;
        values.m_FloatValues = floats;
        clipOutput.m_Values = &values;
        output.m_Values = &clipOutput;
    }
    void Write()
    {
        WriteClipToSkeletonPose(*avatar, *target, *spare, flags, *start, *stop, *avatar->m_AvatarSkeletonPose, clip,
                                output, bindings);
    }
    math::xform& Default(uint32_t node) { return (*avatar->m_AvatarSkeletonPose)[node]; }

    ConstantBuilder b;
    AvatarConstant* avatar = nullptr;
    skeleton::SkeletonPose *target = nullptr, *spare = nullptr, *start = nullptr, *stop = nullptr;
    uint32_t flags[4] = {};
    Clip runtime;
    ClipMuscleConstant clip;
    float floats[8] = {};
    ValueArray values;
    ClipOutput clipOutput;
    MuscleClipSampleOutput output;
    ClipCurveBinding bindings[8];
};
} // namespace

TEST(ClipToSkeletonPose, WrittenLanesMixWithTheDefaultPoseAndFlagTheirNodes)
{
    ClipWrite w({{1, 4}, {1, 7}, {-1, 0}, {3, 9}}, {0.6f, 0.8f, 42.0f, 3.0f});
    w.Default(1).q = {0.0f, 0.6f, 0.0f, 0.8f};
    w.Default(2) = {{1.0f, 2.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.6f, 0.8f}, {2.0f, 2.0f, 2.0f, 1.0f}};
    w.Write();
    // Rotation x and w from the clip, y and z from the default, renormalised.
    const float n = 1.0f / std::sqrt(0.6f * 0.6f * 2.0f + 0.64f);
    ExpectNear({0.6f * n, 0.6f * n, 0.0f, 0.8f * n}, (*w.target)[1].q, "mixed rotation");
    EXPECT_EQ((1u << 4) | (1u << 7) | (1u << 16) | (1u << 19) | (1u << 25), w.flags[1]);
    // A node no curve touches is the default pose; an unbound curve writes nothing.
    EXPECT_EQ(w.Default(2), (*w.target)[2]);
    EXPECT_EQ(0u, w.flags[2]);
    EXPECT_EQ(3.0f, (*w.target)[3].s.y);
    EXPECT_EQ(1.0f, (*w.target)[3].s.x);
    // Loop blending off: the loop poses stay untouched.
    EXPECT_EQ(math::xform(), (*w.start)[1]);
}

TEST(ClipToSkeletonPose, RootMotionNodeIsReexpressedAgainstTheMotion)
{
    for (int32_t r : {-1, 0, 1})
    {
        ClipWrite w({{1, 2}}, {2.0f});
        w.avatar->m_RootMotionBoneIndex = r;
        w.Default(0).t = {1.0f, 0.0f, 0.0f, 0.0f};
        w.output.m_MotionX.t = {0.0f, 0.0f, 1.0f, 0.0f};
        w.Write();
        if (r < 1)
        {
            ExpectNear({1.0f, 0.0f, 0.0f, 0.0f}, (*w.target)[0].t, "root kept");
            ExpectNear({0.0f, 0.0f, 2.0f, 0.0f}, (*w.target)[1].t, "node kept");
            continue;
        }
        // Node 1 keeps its global (1, 0, 2) seen from the motion (0, 0, 1); node 0 carries nothing.
        EXPECT_EQ(math::xform(), (*w.target)[0]);
        ExpectNear({1.0f, 0.0f, 1.0f, 0.0f}, (*w.target)[1].t, "re-expressed");
    }
}

TEST(ClipToSkeletonPose, LoopBlendPullsTowardTheLoopStart)
{
    for (float nt : {0.0f, 0.5f})
    {
        ClipWrite w({{2, 0}}, {4.0f});
        w.clip.m_LoopBlend = true;
        w.clip.m_ValueArrayDelta[0] = {1.0f, 3.0f};
        w.output.m_NormalizedTime = nt;
        w.Write();
        EXPECT_EQ(1.0f, (*w.start)[2].t.x);
        EXPECT_EQ(3.0f, (*w.stop)[2].t.x);
        EXPECT_FLOAT_EQ(4.0f + (1.0f - 3.0f) * nt, (*w.target)[2].t.x) << nt;
    }
}

// With loop blending every rotation comes out unit: a turned one normalised after its turn, one
// no rotation curve writes (here of a default pose that is not unit) as without loop blending.
TEST(ClipToSkeletonPose, LoopBlendedRotationsComeOutUnit)
{
    const float half = std::sqrt(0.5f);
    for (bool built : {false, true})
    {
        ClipWrite w({{1, 4}, {1, 7}, {2, 0}}, {0.6f, 0.9f, 4.0f});
        w.clip.m_LoopBlend = true;
        w.clip.m_ValueArrayDelta[0] = {0.0f, half};
        w.clip.m_ValueArrayDelta[1] = {1.0f, half};
        w.clip.m_ValueArrayDelta[2] = {1.0f, 3.0f};
        w.Default(0).q = {0.0f, 0.0f, 0.0f, 2.0f};
        w.Default(2).q = {0.0f, 0.3f, 0.0f, 0.3f};
        w.output.m_NormalizedTime = 0.5f;
        CountingAllocator allocator;
        ClipLoopTerms* terms = built ? CreateClipLoopTerms(*w.avatar, w.clip, w.output, w.bindings, allocator) : nullptr;
        ASSERT_EQ(built, terms != nullptr);
        WriteClipToSkeletonPose(*w.avatar, *w.target, *w.spare, w.flags, *w.start, *w.stop, *w.avatar->m_AvatarSkeletonPose,
                                w.clip, w.output, w.bindings, terms);
        for (uint32_t node : {0u, 2u, 3u})
            EXPECT_EQ(math::Normalize4(w.Default(node).q), (*w.target)[node].q) << "node " << node << " built " << built;
        // Node 1's (0.6, 0, 0, 0.9) turned by half of conj(stop) start, a quarter turn about x.
        const math::float4 q = (*w.target)[1].q;
        EXPECT_NEAR(1.0f, math::Dot4(q, q), 1e-6f) << built;
        const math::float4 raw = math::QuatMul({0.6f, 0.0f, 0.0f, 0.9f}, math::Normalize4({-0.5f * half, 0.0f, 0.0f, half}));
        ExpectNear(math::Normalize4(raw), q, "turned rotation");
        DestroyClipLoopTerms(terms, allocator);
    }
}

// The loop terms built once at binding give the very pose the loop poses built each frame give,
// also where the pose slots stand for the walk over the bindings and the loop step joins the
// gathering walk.
TEST(ClipToSkeletonPose, LoopTermsBuiltOnceGiveTheSamePose)
{
    const float half = std::sqrt(0.5f);
    for (float nt : {0.0f, 0.3f, 1.0f})
    {
        // Node 1 turns between its loop ends, node 2 moves and scales, node 3 has equal ends.
        ClipWrite w({{1, 4}, {1, 7}, {2, 0}, {2, 9}, {3, 5}}, {0.6f, 0.8f, 4.0f, 3.0f, 0.1f});
        w.clip.m_LoopBlend = true;
        w.clip.m_ValueArrayDelta[0] = {0.0f, half};
        w.clip.m_ValueArrayDelta[1] = {1.0f, half};
        w.clip.m_ValueArrayDelta[2] = {1.0f, 3.0f};
        w.clip.m_ValueArrayDelta[3] = {2.0f, 0.5f};
        w.clip.m_ValueArrayDelta[4] = {0.25f, 0.25f};
        w.Default(3).q = math::Normalize4({0.1f, 0.2f, 0.3f, 0.9f});
        w.output.m_NormalizedTime = nt;
        CountingAllocator allocator;
        ClipLoopTerms* terms = CreateClipLoopTerms(*w.avatar, w.clip, w.output, w.bindings, allocator);
        ASSERT_NE(nullptr, terms);
        w.Write();
        std::vector<math::xform> expected(w.target->m_X.Get(), w.target->m_X.Get() + 4);
        (*w.start)[1] = (*w.stop)[1] = math::xform{{9.0f, 9.0f, 9.0f, 9.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {9.0f, 9.0f, 9.0f, 9.0f}};
        ClipPoseSlots slots;
        ASSERT_TRUE(BuildClipPoseSlots(slots, w.clip, w.output, w.bindings, 4, allocator));
        for (const ClipPoseSlots* slotted : std::initializer_list<const ClipPoseSlots*>{nullptr, &slots})
        {
            for (uint32_t i = 0; i < 4; ++i)
                (*w.target)[i] = math::xform();
            std::fill(std::begin(w.flags), std::end(w.flags), 0u);
            WriteClipToSkeletonPose(*w.avatar, *w.target, *w.spare, w.flags, *w.start, *w.stop,
                                    *w.avatar->m_AvatarSkeletonPose, w.clip, w.output, w.bindings, terms, slotted);
            for (uint32_t i = 0; i < 4; ++i)
                EXPECT_EQ(expected[i], (*w.target)[i]) << "node " << i << " at " << nt << " slotted " << (slotted != nullptr);
            EXPECT_EQ(9.0f, (*w.start)[1].t.x) << "the loop poses are left alone";
        }
        ReleaseClipPoseSlots(slots, allocator);
        DestroyClipLoopTerms(terms, allocator);
        EXPECT_EQ(0u, allocator.live);
    }
    // A re-expressed root-motion node needs the clip's motion every frame: no terms.
    ClipWrite w({{2, 0}}, {4.0f});
    w.clip.m_LoopBlend = true;
    w.avatar->m_RootMotionBoneIndex = 1;
    CountingAllocator allocator;
    EXPECT_EQ(nullptr, CreateClipLoopTerms(*w.avatar, w.clip, w.output, w.bindings, allocator));
    w.clip.m_LoopBlend = false;
    w.avatar->m_RootMotionBoneIndex = -1;
    EXPECT_EQ(nullptr, CreateClipLoopTerms(*w.avatar, w.clip, w.output, w.bindings, allocator));
}

// The slots built once at binding write the very lanes and flags the walk over the bindings does,
// including unbound curves, a lane written twice (the later curve wins) and unsampled curves; slots
// made for another pose size or other bindings are not used.
TEST(ClipToSkeletonPose, PoseSlotsBuiltOnceGiveTheSamePose)
{
    struct Case
    {
        std::initializer_list<ClipCurveBinding> curves;
        std::initializer_list<float> sampled;
        uint32_t slotPoseCount;
    };
    const Case cases[] = {
        {{{1, 4}, {1, 7}, {2, 0}, {3, 9}}, {0.6f, 0.8f, 4.0f, 3.0f}, 4},
        {{{-1, 0}, {1, 11}, {9, 0}, {2, -1}, {0, 10}}, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 4},
        {{{2, 1}, {2, 1}, {3, 6}}, {7.0f, 8.0f, 0.5f}, 4},
        {{{1, 0}, {2, 2}, {3, 3}}, {5.0f}, 4},
        {{{1, 0}, {3, 3}}, {5.0f, 6.0f}, 3},
    };
    // Flags already set for floats no curve writes keep what the pose holds there.
    for (uint32_t preset : {0u, 0x222u})
        for (const Case& c : cases)
        {
            ClipWrite w(c.curves, c.sampled);
            w.runtime.m_DenseClip.m_CurveCount = uint32_t(c.curves.size());
            w.Default(3).q = math::Normalize4({0.1f, 0.2f, 0.3f, 0.9f});
            auto reset = [&] {
                for (uint32_t i = 0; i < 4; ++i)
                {
                    const math::float4 nine{9.0f, 9.0f + float(i), 9.0f, 9.0f};
                    (*w.target)[i] = math::xform{nine, nine, nine};
                }
                std::fill(std::begin(w.flags), std::end(w.flags), preset);
            };
            reset();
            w.Write();
            std::vector<math::xform> expected(w.target->m_X.Get(), w.target->m_X.Get() + 4);
            const std::vector<uint32_t> expectedFlags(std::begin(w.flags), std::end(w.flags));
            CountingAllocator allocator;
            ClipPoseSlots built;
            ASSERT_TRUE(BuildClipPoseSlots(built, w.clip, w.output, w.bindings, c.slotPoseCount, allocator));
            ClipPoseSlots* slots = &built;
            for (bool own : {true, false})
            {
                reset();
                slots->m_Bindings = own ? w.bindings : w.bindings + 1; // other bindings: the walk
                WriteClipToSkeletonPose(*w.avatar, *w.target, *w.spare, w.flags, *w.start, *w.stop,
                                        *w.avatar->m_AvatarSkeletonPose, w.clip, w.output, w.bindings, nullptr, slots);
                for (uint32_t i = 0; i < 4; ++i)
                {
                    EXPECT_EQ(expected[i], (*w.target)[i]) << "node " << i << " preset " << preset;
                    EXPECT_EQ(expectedFlags[i], w.flags[i]) << "node " << i << " preset " << preset;
                }
            }
            ReleaseClipPoseSlots(built, allocator);
            EXPECT_EQ(0u, allocator.live);
        }
}

TEST(ControllerEvaluation, XformBlends)
{
    const float half = std::sqrt(0.5f);
    const math::xform a{{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    const math::xform b{{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, half, 0.0f, half}, {4.0f, 4.0f, 4.0f, 1.0f}};
    const math::xform blended = BlendXform(a, b, 0.5f);
    ExpectNear({1.0f, 0.0f, 0.0f, 0.0f}, blended.t, "blend t");
    ExpectNear(math::Normalize4({0.0f, 0.5f * half, 0.0f, 0.5f + 0.5f * half}), blended.q, "blend q");
    ExpectNear({2.0f, 2.0f, 2.0f, 1.0f}, blended.s, "blend s");
    // A negated quaternion is the same rotation: the blend takes the short way.
    math::xform negated = b;
    negated.q = -b.q;
    ExpectNear(blended.q, BlendXform(a, negated, 0.5f).q, "sign-aligned");

    // Additive: b weighted, then composed after a that is turned a quarter about +Y.
    const math::xform turned{{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, half, 0.0f, half}, {1.0f, 1.0f, 1.0f, 1.0f}};
    const math::xform forward{{0.0f, 0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    ExpectNear({1.0f, 0.0f, 0.0f, 0.0f}, AddXform(turned, forward, 0.5f).t, "added");

    // Weights summing below 1 fill the rotation with identity; translations are not renormalised.
    const math::xform both[] = {b, negated};
    const float weights[] = {0.25f, 0.25f};
    const math::xform sum = WeightedXformSum(both, weights, 2);
    ExpectNear({1.0f, 0.0f, 0.0f, 0.0f}, sum.t, "sum t");
    ExpectNear(math::Normalize4({0.0f, 0.5f * half, 0.0f, 0.5f * half + 0.5f}), sum.q, "sum q");
    ExpectNear({2.0f, 2.0f, 2.0f, 1.0f}, sum.s, "sum s");
}

// A humanoid under a controller of layers that play no clips: each layer result is the rest pose
// with identity root motion and feet, so whatever an evaluation changes in poses set to other
// values beforehand shows which layers folded, with what weight and under which mask.
struct LayeredHumanoid
{
    explicit LayeredHumanoid(uint32_t layers, bool withHands = false)
        : h(TestSupport::BuildSampleHumanoid(b, withHands))
    {
        std::vector<StateMachineConstant*> machines;
        for (uint32_t l = 0; l < layers; ++l)
            machines.push_back(b.StateMachine({b.State(nullptr, {}, 0, {})}));
        controller = b.New<ControllerConstant>();
        controller->m_Values = b.Values({});
        controller->m_DefaultValues = b.DefaultValues(*controller->m_Values);
        controller->m_StateMachineArray.count = layers;
        controller->m_StateMachineArray.data =
            memory::AllocateArray<OffsetPtr<StateMachineConstant>>(b.Arena(), layers);
        controller->m_LayerArray.count = layers;
        controller->m_LayerArray.data = memory::AllocateArray<OffsetPtr<LayerConstant>>(b.Arena(), layers);
        for (uint32_t l = 0; l < layers; ++l)
        {
            controller->m_StateMachineArray[l] = machines[l];
            LayerConstant* layer = b.New<LayerConstant>();
            layer->m_StateMachineIndex = l;
            controller->m_LayerArray[l] = layer;
        }
        memory::Allocator& a = b.Arena();
        input = CreateAvatarInput(*h.avatar, a);
        output = CreateAvatarOutput(*h.avatar, a);
        avatarMemory = CreateAvatarMemory(*h.avatar, a);
        workspace = CreateAvatarWorkspace(*h.avatar, a);
        avatarMemory->m_ControllerMemory = CreateControllerMemory(*controller, *h.avatar, a);
        workspace->m_ControllerWorkspace = CreateControllerWorkspace(*controller, *h.avatar, a);
        clipConstants = CreateClipConstantTable(*controller, a);
        clipBindings = CreateClipBindingTable(*controller, a);
        input->m_DeltaTime = 1.0f / 30.0f;
        avatarMemory->m_FirstEval = false;
        // The state machines would give a state without clips no weight; these layers count fully.
        for (uint32_t l = 0; l < layers; ++l)
            avatarMemory->m_ControllerMemory->m_StateMachineMemory.Get()[l]->m_MotionSetAutoWeightArray.Get()[0] = 1.0f;
    }
    LayerConstant& Layer(uint32_t l) { return *controller->m_LayerArray[l]; }
    float& Weight(uint32_t l) { return avatarMemory->m_ControllerMemory->m_LayerWeights.Get()[l]; }
    void Evaluate()
    {
        EvaluateController(*h.avatar, *input, *output, *avatarMemory, *workspace, *controller, *clipConstants,
                           *clipBindings);
    }

    ConstantBuilder b;
    TestSupport::SampleHumanoid h;
    ControllerConstant* controller = nullptr;
    AvatarInput* input = nullptr;
    AvatarOutput* output = nullptr;
    AvatarMemory* avatarMemory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    ClipConstantTable* clipConstants = nullptr;
    ClipBindingTable* clipBindings = nullptr;
};

HumanPoseMask Mask(uint32_t word0, uint32_t word1)
{
    HumanPoseMask mask;
    mask.word0 = word0;
    mask.word1 = word1;
    return mask;
}

constexpr uint32_t kAllWord0 = 0xFFFFFFFFu, kAllWord1 = 0x07FFFFFFu;

// Later layers move the feet (held in the avatar memory; layer 0's empty mask leaves them) toward
// their own only with a positive weight, and only when their human mask has the root and all
// leg muscles.
TEST(ControllerEvaluation, LaterLayersMoveTheFeetOnlyWithWeightRootAndLegs)
{
    const uint32_t noRoot = kAllWord0 & ~1u, noLeg = kAllWord0 & ~(1u << 19);
    const struct
    {
        const char* name;
        float weight;
        HumanPoseMask mask;
        float leftFootX;
    } kCases[] = {
        {"weight 0", 0.0f, Mask(kAllWord0, kAllWord1), 2.0f},
        {"negative weight", -1.0f, Mask(kAllWord0, kAllWord1), 2.0f},
        {"half", 0.5f, Mask(kAllWord0, kAllWord1), 1.0f},
        {"half, mask without the root", 0.5f, Mask(noRoot, kAllWord1), 2.0f},
        {"half, mask without a leg muscle", 0.5f, Mask(noLeg, kAllWord1), 2.0f},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        LayeredHumanoid a(2);
        a.Layer(0).m_BodyMask = Mask(0, 0);
        a.Layer(1).m_BodyMask = c.mask;
        a.Weight(1) = c.weight;
        a.avatarMemory->m_LeftFootX.t = {2.0f, 0.0f, 0.0f, 0.0f};
        a.Evaluate();
        EXPECT_NEAR(a.avatarMemory->m_LeftFootX.t.x, c.leftFootX, 1e-5f);
    }
}

// Layer 0 is copied within its mask whatever its weight, the feet it carries included.
TEST(ControllerEvaluation, FirstLayerIsCopiedWithinItsMaskAtAnyWeight)
{
    LayeredHumanoid a(1);
    a.Weight(0) = 0.0f;
    a.Layer(0).m_BodyMask = Mask(0, 1u << (53 - 32));
    a.avatarMemory->m_LeftFootX.t = {2.0f, 0.0f, 0.0f, 0.0f};
    a.avatarMemory->m_RightFootX.t = {3.0f, 0.0f, 0.0f, 0.0f};
    a.Evaluate();
    EXPECT_EQ(a.avatarMemory->m_LeftFootX.t.x, 0.0f) << "goal 0 is in the mask";
    EXPECT_EQ(a.avatarMemory->m_RightFootX.t.x, 3.0f) << "goal 1 is not";
}

// The drift of the pivot between the feet is taken out of the root motion as far as the input's
// feet pivot weight says (whether the feet are stabilised or not), never on the first frame; with
// neither foot moving the next pivot weight is one half.
TEST(ControllerEvaluation, FeetPivotCorrectionFollowsThePivotWeightAndSkipsTheFirstFrame)
{
    const struct
    {
        bool firstFrame, stabilizeFeet;
        float pivotWeight;
        math::float4 dx;
    } kCases[] = {
        {false, false, 1.0f, {2.0f, 0.0f, 1.0f, 0.0f}},
        {false, true, 1.0f, {2.0f, 0.0f, 1.0f, 0.0f}},
        {false, false, 0.5f, {1.0f, 0.0f, 0.5f, 0.0f}},
        {false, true, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {true, false, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::string(c.firstFrame ? "first frame" : "later frame") + ", pivot weight " +
                     std::to_string(c.pivotWeight) + (c.stabilizeFeet ? ", stabilised" : ""));
        LayeredHumanoid a(1);
        a.Layer(0).m_BodyMask = Mask(0, 0);
        a.avatarMemory->m_FirstEval = c.firstFrame;
        a.input->m_StabilizeFeet = c.stabilizeFeet;
        a.input->m_FeetPivotWeight = c.pivotWeight;
        a.avatarMemory->m_LeftFootX.t = {0.0f, 0.0f, 0.0f, 0.0f};
        a.avatarMemory->m_RightFootX.t = {2.0f, 0.0f, 0.0f, 0.0f};
        a.avatarMemory->m_PivotWeight = 0.5f;
        a.avatarMemory->m_Pivot = {3.0f, 5.0f, 1.0f, 0.0f}; // the pivot now is (1, 0, 0); y does not count
        a.Evaluate();
        ExpectNear(c.dx, a.output->m_DX.t, "root motion");
        EXPECT_FLOAT_EQ(a.avatarMemory->m_PivotWeight, 0.5f);
    }
}

TEST(ControllerEvaluation, AnimatedParametersRestartFromTheirDefaults)
{
    ConstantBuilder b;
    ValueArrayConstant* parameters = b.Values({{11, 0, kFloatType, 0}, {12, 0, kFloatType, 1}, {13, 0, kBoolType, 0}});
    ValueArray* defaults = b.DefaultValues(*parameters);
    defaults->m_FloatValues.Get()[0] = 0.5f;
    defaults->m_FloatValues.Get()[1] = 0.75f;
    ValueArray* values = b.DefaultValues(*parameters);
    values->m_FloatValues.Get()[0] = 9.0f;
    values->m_FloatValues.Get()[1] = 9.0f;
    const uint8_t animated[] = {1, 0, 1};
    ResetAdditionalValues(*values, parameters, defaults, animated);
    EXPECT_EQ(0.5f, values->m_FloatValues.Get()[0]);
    EXPECT_EQ(9.0f, values->m_FloatValues.Get()[1]);
}
} // namespace velkado::animation
