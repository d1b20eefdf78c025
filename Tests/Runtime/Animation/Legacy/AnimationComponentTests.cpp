/*
 * A legacy Animation is played on a small figure and judged by what reaches the arm's transform,
 * the state list and the event log. The fixture's Clip helper makes a clip that moves the arm and
 * adds it to the component; a test then plays, queues or enables states and calls UpdateAnimation
 * with a clock time, not a step. Most expected numbers are simple because a clip lasts one second
 * unless told otherwise, so a linear 0 to 1 clip puts the arm at its own time. The manager tests
 * walk its update lists instead, and change them from inside an event.
 */
#include "Runtime/Camera/Light.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// An animated root with one child "Arm" and its clips, each keying the arm's local x.
class AnimatedArm : public ::testing::Test
{
protected:
    // With automatic play off, a state runs because a test started it.
    void SetUp() override
    {
        animation = &root.Add<Animation>();
        animation->SetPlayAutomatically(false);
    }
    // A clip of `length` seconds keying the arm's x from `from` to `to`, linearly.
    AnimationClip& Clip(const char* name, float from, float to, int wrapMode = AnimationState::kWrapLoop,
                        float length = 1.0f, const char* attribute = "m_LocalPosition.x")
    {
        m_Clips.push_back(MakeClip(name, wrapMode));
        const AnimationCurve curve = LinearCurve({{0.0f, from}, {length, to}});
        m_Clips.back()->SetCurve("Arm", Transform::kClassID, PPtr<Object>(), attribute, &curve);
        // The clip is appended to a copy of the list, which is then set as a whole. Earlier clips
        // stay, and the returned reference remains good while the fixture holds the clip.
        Animation::Clips clips = animation->GetClips();
        clips.emplace_back(m_Clips.back().get());
        animation->SetClips(clips);
        return *m_Clips.back();
    }
    // The look-up also builds the states if that has not happened yet, so a test can call this
    // right after Clip.
    AnimationState& State(const char* name)
    {
        AnimationState* state = animation->GetState(name);
        EXPECT_NE(nullptr, state) << name;
        return *state;
    }
    float ArmX() const { return arm.transform->GetLocalPosition().x; }
    // Playing at the weight, no fade.
    void Enable(const char* name, float weight)
    {
        // Bypasses Play, which could stop other states, so a test can run several side by side at
        // weights of its choice.
        State(name).SetEnabled(true, 0.0);
        State(name).SetWeight(weight);
    }

    // Declared first, so it exists before the Animation is added and is destroyed after it.
    ScopedAnimationManager manager;
    Node root{"Root"};
    Node arm{"Arm", &root};
    Animation* animation = nullptr;
    std::vector<ScopedClip> m_Clips;
};

using AnimationComponent = AnimatedArm;
using AnimationBlending = AnimatedArm;
using AnimationManagerUpdate = AnimatedArm;

TEST_F(AnimationComponent, PlayStopsItsOwnLayerAndModeFourStopsAll)
{
    Clip("Walk", 0, 1);
    Clip("Run", 0, 1);
    Clip("Wave", 0, 1);
    // Wave changes layer before anything plays: Run, in layer 0, must then stop Walk and leave
    // Wave alone.
    State("Wave").SetLayer(1);
    animation->Play("Walk", Animation::kStopSameLayer);
    animation->Play("Wave", Animation::kStopSameLayer);
    animation->Play("Run", Animation::kStopSameLayer);
    EXPECT_FALSE(State("Walk").IsEnabled());
    EXPECT_EQ(0.0f, State("Walk").GetWeight());
    EXPECT_TRUE(State("Wave").IsEnabled()) << "another layer plays on";
    animation->Play("Walk", Animation::kStopAll);
    EXPECT_FALSE(State("Wave").IsEnabled());
    EXPECT_FALSE(State("Run").IsEnabled());
}

TEST_F(AnimationComponent, CrossFadeOfAThousandthIsAnImmediatePlayAndPlayDoesNotRewind)
{
    Clip("Walk", 0, 1);
    Clip("Run", 0, 1);
    animation->Play("Walk", 0);
    // A fade this short is treated as none: Run has its full weight at once and Walk is stopped
    // without any update in between.
    animation->CrossFade("Run", 0.001f, 0);
    EXPECT_EQ(1.0f, State("Run").GetWeight());
    EXPECT_FALSE(State("Run").IsFading());
    EXPECT_FALSE(State("Walk").IsEnabled());
    animation->UpdateAnimation(0.25);
    animation->Play("Run", 0);
    EXPECT_DOUBLE_EQ(0.25, State("Run").GetTime()) << "already playing: not rewound";
    // Once stopped, Run no longer counts as playing, so the next Play starts it from 0 and not
    // from 0.25.
    animation->Stop();
    animation->Play("Run", 0);
    EXPECT_DOUBLE_EQ(0.0, State("Run").GetTime());
}

TEST_F(AnimationComponent, QueuedClonesAreNamedAfterTheirStateAndCountAsIt)
{
    Clip("Bow", 0, 1, AnimationState::kWrapOnce);
    // kPlayNow starts its clone at once, and the second entry waits behind it. Both play clones,
    // so the state Bow itself stays disabled while IsPlaying still answers for its name.
    AnimationState* first = animation->QueueCrossFade("Bow", 0.0f, Animation::kPlayNow, 0);
    AnimationState* second = animation->QueueCrossFade("Bow", 0.0f, Animation::kCompleteOthers, 0);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("Bow - Queued Clone", first->GetName());
    EXPECT_EQ("Bow - Queued Clone", second->GetName());
    EXPECT_EQ("Bow", second->GetParentName());
    EXPECT_TRUE(animation->IsPlaying("Bow")) << "a clone of it plays";
    EXPECT_FALSE(State("Bow").IsEnabled());
}

TEST_F(AnimationComponent, StopDeletesTheClonesOfTheEntriesItDrops)
{
    Clip("Bow", 0, 1, AnimationState::kWrapOnce);
    Clip("Wave", 0, 1);
    // Bow keeps the layer busy, so both queued entries wait and their clones have not started when
    // they are dropped.
    animation->Play("Bow", 0);
    animation->QueueCrossFade("Wave", 0.0f, Animation::kCompleteOthers, 0);
    animation->QueueCrossFade("Bow", 0.0f, Animation::kCompleteOthers, 0);
    // Two states from the clips and one clone for each queued entry. Stopping Wave takes one away,
    // and stopping everything takes the other, which leaves the two originals.
    ASSERT_EQ(4, animation->GetStateCount());
    animation->StopByName("Wave");
    EXPECT_EQ(3, animation->GetStateCount()) << "the unstarted Wave clone goes with its entry";
    EXPECT_EQ(1u, animation->GetQueue().size());
    animation->Stop();
    EXPECT_EQ(2, animation->GetStateCount());
    EXPECT_TRUE(animation->GetQueue().empty());
}

TEST_F(AnimationComponent, AddClipUnderANewNameAddsACopy)
{
    AnimationClip& walk = Clip("Walk", 0, 1);
    animation->BuildAnimationStates();
    // The clip's name doubles as the state's name, so a new name needs a copy; renaming the clip
    // itself would break Walk.
    animation->AddClip(walk, "Stroll");
    AnimationState& stroll = State("Stroll");
    EXPECT_NE(&walk, stroll.GetClip());
    EXPECT_STREQ("Walk", walk.GetName());
    EXPECT_STREQ("Stroll", stroll.GetClip()->GetName());
    EXPECT_EQ(2, animation->GetClipCount());
    animation->AddClip(walk, "Stroll", 0, 30);
    EXPECT_EQ(2, animation->GetClipCount()) << "the entry of that name is replaced";
    EXPECT_EQ(2, animation->GetStateCount());
}

TEST_F(AnimationComponent, CullingTypesAndBounds)
{
    Clip("Walk", 0, 1);
    const AABB box(Vector3f(0, 1, 0), Vector3f(1, 2, 3));
    // Giving the component bounds also switches its culling type to the one that uses them.
    animation->SetLocalAABB(box);
    EXPECT_EQ(Animation::kBasedOnUserBounds, animation->GetCullingType());
    EXPECT_EQ(box.m_Extent, animation->GetLocalAABB().m_Extent);
    EXPECT_FALSE(animation->GetAnimateOnlyIfVisible());
    // By renderers, with none: never visible, never in the manager's list.
    animation->SetCullingType(Animation::kBasedOnRenderers);
    // Playing alone does not put a component in the update list: it must be visible or set to
    // animate regardless.
    animation->Play("Walk", 0);
    EXPECT_FALSE(animation->IsVisible());
    EXPECT_FALSE(animation->GetManagerLink().IsInList());
    animation->SetCullingType(Animation::kAlwaysAnimate);
    // The state is still playing, so the change of type is enough to list the component, with no
    // second Play.
    EXPECT_TRUE(animation->GetManagerLink().IsInList());
}

// The hand's rotation and position are bound side by side, though the arm's position comes
// between them in the clip. Bindings are rechecked only when some object left the id map: a
// destroyed target is then dropped and the others are still driven.
TEST_F(AnimationComponent, ATargetDestroyedBetweenUpdatesIsUnboundAndTheRestStillMove)
{
    // On the heap, so that it can be deleted between two updates.
    auto* hand = new Node("Hand", &arm);
    AnimationClip& walk = Clip("Walk", 0, 1);
    const AnimationCurve rise = LinearCurve({{0.0f, 0.0f}, {1.0f, 3.0f}});
    walk.SetCurve("Arm/Hand", Transform::kClassID, PPtr<Object>(), "m_LocalPosition.y", &rise);
    // Equal z and w of about 0.707 make a unit quaternion, a quarter turn about z.
    const AnimationCurve half = FlatCurve({{0.0f, std::sqrt(0.5f)}, {1.0f, std::sqrt(0.5f)}});
    walk.SetCurve("Arm/Hand", Transform::kClassID, PPtr<Object>(), "m_LocalRotation.z", &half);
    walk.SetCurve("Arm/Hand", Transform::kClassID, PPtr<Object>(), "m_LocalRotation.w", &half);
    animation->Play("Walk", 0);
    animation->UpdateAnimation(0.25);
    const BoundCurves& bound = animation->GetBoundCurves();
    // Four keyed curves but three entries, since z and w belong to one rotation. The two entries
    // of the hand come first, next to each other, and the arm's is last.
    ASSERT_EQ(3u, bound.size());
    EXPECT_EQ(bound[0].targetObject, bound[1].targetObject);
    EXPECT_NEAR(0.25f, ArmX(), 1e-4f);
    EXPECT_NEAR(0.75f, hand->transform->GetLocalPosition().y, 1e-4f);
    EXPECT_NEAR(std::sqrt(0.5f), hand->transform->GetLocalRotation().z, 1e-4f);
    animation->UpdateAnimation(0.4);
    EXPECT_EQ(3u, animation->GetBoundCurves().size()) << "nothing left: the binding stands";
    delete hand;
    animation->UpdateAnimation(0.5);
    EXPECT_EQ(1u, animation->GetBoundCurves().size());
    // The arm's entry moved from index 2 to 0. If its curve had not moved with it, the arm would
    // have stayed at 0.4 or taken the hand's values.
    EXPECT_NEAR(0.5f, ArmX(), 1e-4f);
}

// Culled or not, a component resumes where its clock says; the event scan of that update covers
// the rest of the loop it was in and the start of the new one, not every loop it missed.
TEST_F(AnimationComponent, ALongGapIsCrossedInOneStepWithOneWrapOfEvents)
{
    EventRecorder recorder;
    AnimationClip& walk = Clip("Walk", 0, 1);
    AddEvent(walk, 0.1f);
    AddEvent(walk, 0.3f);
    animation->Play("Walk", 0);
    animation->UpdateAnimation(0.2);
    EXPECT_EQ((std::vector<std::string>{"Ping@0.1"}), recorder.fired);
    // From 0.2 to 3.45 the clip wraps three times. Scanning each loop would fire seven more
    // events; the single wrap fires three, 0.3 from the old loop and then 0.1 and 0.3 up to the
    // new time of 0.45.
    animation->UpdateAnimation(3.45);
    EXPECT_NEAR(3.45, State("Walk").GetTime(), 1e-6) << "the whole gap";
    EXPECT_NEAR(0.45f, ArmX(), 1e-4f);
    EXPECT_EQ((std::vector<std::string>{"Ping@0.1", "Ping@0.3", "Ping@0.1", "Ping@0.3"}), recorder.fired);
}

TEST_F(AnimationComponent, UnknownNamesAreReported)
{
    Clip("Walk", 0, 1);
    LogCapture log;
    // The return value does not tell that the name is unknown: Play still answers true, and the
    // miss shows in the log. Queueing answers null.
    EXPECT_TRUE(animation->Play("Jump", 0));
    EXPECT_EQ(nullptr, animation->QueueCrossFade("Jump", 0.3f, 0, 0));
    EXPECT_TRUE(log.Contains("The animation state Jump could not be played because it couldn't be found!\nPlease "
                             "attach an animation clip with the name 'Jump'"))
        << log.Text();
    ASSERT_NE(nullptr, animation->GetState("Walk")) << "the first look-up builds the states";
}

TEST_F(AnimationManagerUpdate, SwitchingToPhysicsDuringItsUpdateMovesItOnce)
{
    Clip("Walk", 0, 1);
    Node other("Other");
    Animation& second = other.Add<Animation>();
    AnimationClip& clip = *m_Clips.back();
    // Both components share one clip, so the event added to it below fires once for each of them
    // that is updated.
    second.SetClips({PPtr<AnimationClip>(&clip)});
    animation->Play("Walk", 0);
    second.Play("Walk", 0);
    AddEvent(clip, 0.1f);
    EventRecorder recorder;
    // Moves the component to the other list while the frame list is being walked. The test on the
    // count makes that happen for a single event.
    recorder.handler = [&](AnimationEvent&, AnimationState&) {
        if (recorder.fired.size() == 1)
            animation->SetAnimatePhysics(true);
    };
    AnimationManager::UpdateList(manager.manager->GetFrameList(), 0.5);
    // A walk that lost its place would skip the second component and give 1, and one that came
    // back to the moved component would give more than 2.
    EXPECT_EQ(2u, recorder.fired.size()) << "each updated once";
    EXPECT_EQ(1u, manager.manager->GetFixedList().size());
    EXPECT_EQ(1u, manager.manager->GetFrameList().size());
    EXPECT_EQ(animation, manager.manager->GetFixedList().front()->GetOwner());
    // An empty list is a walk over nothing.
    AnimationManager::UpdateList(manager.manager->GetFixedList(), 0.5);
}

TEST_F(AnimationManagerUpdate, AComponentRemovedByAnotherEventIsNotUpdated)
{
    Clip("Walk", 0, 1);
    AnimationClip& clip = *m_Clips.back();
    AddEvent(clip, 0.1f);
    // The handler below deletes this node and its Animation with it, so the reference called
    // second must not be used after the update.
    auto* other = new Node("Other");
    Animation& second = other->Add<Animation>();
    second.SetClips({PPtr<AnimationClip>(&clip)});
    animation->Play("Walk", 0);
    second.Play("Walk", 0);
    EventRecorder recorder;
    recorder.handler = [&](AnimationEvent&, AnimationState&) {
        // The pointer is captured by reference and cleared, so a later event cannot delete the
        // node again.
        if (other != nullptr)
        {
            delete other;
            other = nullptr;
        }
    };
    AnimationManager::UpdateList(manager.manager->GetFrameList(), 0.5);
    EXPECT_EQ(1u, recorder.fired.size());
    EXPECT_EQ(1u, manager.manager->GetFrameList().size());
}

TEST_F(AnimationBlending, LayersTakeTheirShareFirst)
{
    Clip("Base", 0, 0);
    Clip("Over", 10, 10);
    State("Over").SetLayer(1);
    struct Case
    {
        float overWeight, baseWeight, expected;
    };
    // The higher layer takes its weight and the lower one gets what is left: 0.6 x 10 + 0.4 x 0 =
    // 6. A weight of 1.5 counts as the whole, so nothing is left and the result is 10. With the
    // base at 0 the 0.3 is all there is and is scaled up to the whole, again 10.
    for (const Case c : {Case{0.6f, 1.0f, 6.0f}, Case{1.5f, 1.0f, 10.0f}, Case{0.3f, 0.0f, 10.0f}})
    {
        Enable("Base", c.baseWeight);
        Enable("Over", c.overWeight);
        // The clock stays at 0; the new weights alone change the pose.
        animation->UpdateAnimation(0.0);
        EXPECT_NEAR(c.expected, ArmX(), 1e-4f) << c.overWeight << " over " << c.baseWeight;
    }
    // Equal weights in one layer share equally.
    State("Over").SetLayer(0);
    Enable("Base", 1.0f);
    Enable("Over", 1.0f);
    animation->UpdateAnimation(0.0);
    EXPECT_NEAR(5.0f, ArmX(), 1e-4f);
}

TEST_F(AnimationBlending, AStateStoppedByItsFadeLeavesItsLastPoseWhereNothingElseDrives)
{
    // The two clips drive different properties: Reach has the scale to itself, so nothing writes
    // over the value it leaves behind.
    Clip("Reach", 0, 7, AnimationState::kWrapOnce, 1.0f, "m_LocalScale.y");
    Clip("Hold", 5, 5);
    animation->Play("Reach", 0);
    Enable("Hold", 1.0f);
    animation->UpdateAnimation(0.5);
    animation->UpdateAnimation(1.2); // past its end: the fade-out of length 0 stops it
    EXPECT_FALSE(State("Reach").IsEnabled());
    EXPECT_NEAR(7.0f, arm.transform->GetLocalScale().y, 1e-4f) << "sampled once more at its end";
    EXPECT_NEAR(5.0f, ArmX(), 1e-3f);
}

TEST_F(AnimationBlending, OppositeQuaternionsDoNotCancel)
{
    m_Clips.push_back(MakeClip("Plus", AnimationState::kWrapLoop));
    m_Clips.push_back(MakeClip("Minus", AnimationState::kWrapLoop));
    const float s = std::sqrt(0.5f);
    for (int i = 0; i < 2; ++i)
    {
        // A quaternion and its negative are the same rotation, yet added at equal weights they sum
        // to zero. The blend has to flip one of them first.
        const float sign = i == 0 ? 1.0f : -1.0f;
        const AnimationCurve component = FlatCurve({{0, sign * s}, {1, sign * s}});
        m_Clips[size_t(i)]->SetCurve("Arm", Transform::kClassID, PPtr<Object>(), "m_LocalRotation.z", &component);
        m_Clips[size_t(i)]->SetCurve("Arm", Transform::kClassID, PPtr<Object>(), "m_LocalRotation.w", &component);
    }
    animation->SetClips({PPtr<AnimationClip>(m_Clips[0].get()), PPtr<AnimationClip>(m_Clips[1].get())});
    Enable("Plus", 1.0f);
    Enable("Minus", 1.0f);
    animation->UpdateAnimation(0.0);
    const Quaternionf q = arm.transform->GetLocalRotation();
    // Either sign is the right rotation, so the sizes are compared.
    EXPECT_NEAR(s, std::fabs(q.z), 1e-4f);
    EXPECT_NEAR(s, std::fabs(q.w), 1e-4f);
}

TEST_F(AnimationBlending, QueuedEntryWaitsForTheRemainingTimeOfItsLayer)
{
    Clip("Loop", 0, 0);
    Clip("Once", 0, 0, AnimationState::kWrapOnce);
    Clip("Next", 3, 3);
    animation->Play("Loop", 0);
    animation->QueueCrossFade("Next", 0.0f, Animation::kCompleteOthers, 0);
    // Five loops have gone by, but what counts is the time left in the layer, and a looping state
    // has no end.
    animation->UpdateAnimation(5.0);
    EXPECT_EQ(1u, animation->GetQueue().size()) << "a looping state never ends";
    animation->Play("Once", 0);
    EXPECT_TRUE(animation->GetQueue().empty()) << "the play cleared the layer's queue";
    // Queued again, as the entry before it was dropped by Play. Next starts when no more than its
    // fade of 0.25 s remains of Once: 0.3 s at clock 0.7 is too much, and 0.2 s at 0.8 is enough.
    animation->QueueCrossFade("Next", 0.25f, Animation::kCompleteOthers, 0);
    animation->UpdateAnimation(0.7);
    EXPECT_EQ(1u, animation->GetQueue().size()) << "0.3 s left";
    animation->UpdateAnimation(0.8);
    EXPECT_TRUE(animation->GetQueue().empty()) << "0.2 s left, within the fade";
    EXPECT_TRUE(animation->IsPlaying("Next"));
}

// A fresh root, arm and Animation with one clip per value, each keying the arm's x.
// A fresh root, arm and Animation for tests that need one per case.
struct WideRig
{
    WideRig()
    {
        animation = &root.Add<Animation>();
        animation->SetPlayAutomatically(false);
    }
    // First here too, for the same reason as in the fixture; each case gets a manager of its own.
    ScopedAnimationManager manager;
    Node root{"Root"};
    Node arm{"Arm", &root};
    Animation* animation = nullptr;
    std::vector<ScopedClip> clips;
};

TEST(AnimationBlendingWide, ThirtyThreeStatesBlendAsThirtyTwoDo)
{
    // State i holds the arm at i and the weights are equal, so the arm ends at the mean: 15.5 for
    // 32 states and 16 for 33. If the last state were left out, the second result would be 15.5 as
    // well.
    for (int count : {32, 33})
    {
        std::vector<float> values;
        for (int i = 0; i < count; ++i)
            values.push_back(float(i));
        WideRig rig;
        // The rig's clips, by count.
        Animation::Clips list;
        for (int i = 0; i < count; ++i)
        {
            rig.clips.push_back(MakeClip(("S" + std::to_string(i)).c_str(), AnimationState::kWrapLoop));
            const AnimationCurve curve = FlatCurve({{0, values[size_t(i)]}, {1, values[size_t(i)]}});
            rig.clips.back()->SetCurve("Arm", Transform::kClassID, PPtr<Object>(), "m_LocalPosition.x", &curve);
            list.emplace_back(rig.clips.back().get());
        }
        rig.animation->SetClips(list);
        rig.animation->BuildAnimationStates();
        for (AnimationState* state : rig.animation->GetStates())
        {
            state->SetEnabled(true, 0.0);
            state->SetWeight(1.0f);
        }
        rig.animation->UpdateAnimation(0.0);
        EXPECT_NEAR(float(count - 1) / 2.0f, rig.arm.transform->GetLocalPosition().x, 1e-3f) << count << " states";
    }
}

TEST(AnimationBlendingWide, BoolFieldsSwitchAtAThousandth)
{
    for (const auto& [value, expected] : {std::pair{0.002f, true}, std::pair{0.0005f, false}})
    {
        WideRig rig;
        auto& light = rig.arm.Add<Light>();
        // Starts from the opposite value, so the test fails if the curve writes nothing.
        light.SetEnabled(!expected);
        rig.clips.push_back(MakeClip("Switch", AnimationState::kWrapLoop));
        const AnimationCurve curve = FlatCurve({{0, value}, {1, value}});
        rig.clips.back()->SetCurve("Arm", Light::kClassID, PPtr<Object>(), "m_Enabled", &curve);
        rig.animation->SetClips({PPtr<AnimationClip>(rig.clips.back().get())});
        rig.animation->Play("Switch", 0);
        // Applies the pose at the state's present time, without a clock time being passed.
        rig.animation->Sample();
        EXPECT_EQ(expected, light.GetEnabled()) << value;
    }
}

TEST_F(AnimationBlending, AdditiveWeightIsAtMostOne)
{
    Clip("Base", 1, 1);
    Clip("Add", 0, 4);
    animation->Play("Base", 0);
    State("Add").SetBlendMode(1);
    Enable("Add", 2.0f);
    // Half way, Add is at 2, which is 2 above its own start, and that difference is what it adds.
    // With the weight of 2 held to 1 the arm is at 3; unlimited it would be at 5.
    State("Add").SetTime(0.5);
    animation->Sample();
    EXPECT_NEAR(3.0f, ArmX(), 1e-4f) << "1 + (2 - 0) x 1";
}

TEST_F(AnimationBlending, SyncLayerLeavesOutStatesOfNoLength)
{
    Clip("Walk", 0, 1, AnimationState::kWrapLoop, 2.0f);
    m_Clips.push_back(MakeTimedClip("Still", 0.0f, AnimationState::kWrapLoop));
    // Still was made without the Clip helper, so the component has not seen it yet and the list is
    // set anew.
    animation->SetClips({PPtr<AnimationClip>(m_Clips[0].get()), PPtr<AnimationClip>(m_Clips[1].get())});
    Enable("Walk", 1.0f);
    Enable("Still", 1.0f);
    // Synced states are matched by their lengths, and a length of 0 in that sum could turn speeds
    // into NaN. With Still left out, Walk is alone and keeps a speed of 1.
    animation->AddSyncedLayer(0);
    animation->UpdateAnimation(0.5);
    animation->UpdateAnimation(1.0);
    EXPECT_FALSE(std::isnan(State("Walk").GetEffectiveSpeed()));
    EXPECT_FLOAT_EQ(1.0f, State("Walk").GetEffectiveSpeed());
    EXPECT_FALSE(std::isnan(ArmX()));
}
} // namespace
} // namespace Tarne
