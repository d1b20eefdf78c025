/*
 * Samples clips built in memory onto small hierarchies and checks the pose or flag left on the
 * components. Each test makes nodes, adds curves through the SetCurve helper, calls
 * SampleAnimation and reads the result back.
 */
#include "Runtime/Animation/Legacy/SampleAnimation.h"
#include "Runtime/Camera/Light.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

void SetCurve(AnimationClip& clip, const char* path, int classID, const char* attribute, const AnimationCurve& curve)
{
    clip.SetCurve(path, classID, PPtr<Object>(), attribute, &curve);
}

TEST(SampleAnimation, PosesTheHierarchyAtTheWrappedTime)
{
    Node root("Root");
    Node arm("Arm", &root);
    ScopedClip clip = MakeClip("Clip", AnimationState::kWrapLoop);
    SetCurve(*clip, "Arm", Transform::kClassID, "m_LocalPosition.x", LinearCurve({{0, 0}, {2, 4}}));
    SampleAnimation(*root.go, *clip, 1.0f, clip->GetWrapMode());
    EXPECT_NEAR(2.0f, arm.transform->GetLocalPosition().x, 1e-5f);
    // Beyond the end under loop: the pose of the wrapped time.
    SampleAnimation(*root.go, *clip, 2.5f, AnimationState::kWrapLoop);
    // With a length of 2 seconds, 2.5 wraps to 0.5; a line rising 4 over 2 seconds is at 1 there.
    EXPECT_NEAR(1.0f, arm.transform->GetLocalPosition().x, 1e-5f);
    EXPECT_NEAR(1.0f, arm.transform->GetPosition().x, 1e-5f) << "the world matrix follows";
}

TEST(SampleAnimation, OneKeyCurvesAreSkippedAndZeroRotationsBecomeIdentity)
{
    Node root("Root");
    root.transform->SetLocalPosition(Vector3f(3, 0, 0));
    root.transform->SetLocalRotation(Quaternionf(0, 0.6f, 0, 0.8f));
    ScopedClip clip = MakeClip("Clip");
    SetCurve(*clip, "", Transform::kClassID, "m_LocalPosition.x", FlatCurve({{0, 9}}));
    for (const char* component : {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"})
        SetCurve(*clip, "", Transform::kClassID, component, FlatCurve({{0, 0}, {1, 0}}));
    // The one-key curve would write 9 if it were applied, so 3 must survive. Four zero components
    // form no valid rotation, and neither they nor the old rotation may remain.
    SampleAnimation(*root.go, *clip, 0.5f, 0);
    EXPECT_EQ(3.0f, root.transform->GetLocalPosition().x);
    EXPECT_EQ(Quaternionf::identity(), root.transform->GetLocalRotation());
}

TEST(SampleAnimation, BoolFieldIsFalseWithinAThousandthOfZero)
{
    Node root("Root");
    auto& light = root.Add<Light>();
    for (const auto& [value, expected] :
         {std::pair{0.001f, false}, std::pair{-0.001f, false}, std::pair{0.0011f, true}, std::pair{-0.5f, true}})
    {
        // Start from the opposite state, so that a sample that writes nothing fails the check. The
        // limit includes 0.001 and ignores the sign: -0.001 gives false, -0.5 gives true.
        light.SetEnabled(!expected);
        ScopedClip clip = MakeClip("Switch");
        SetCurve(*clip, "", Light::kClassID, "m_Enabled", FlatCurve({{0, value}, {1, value}}));
        SampleAnimation(*root.go, *clip, 0.5f, 0);
        EXPECT_EQ(expected, light.GetEnabled()) << value;
    }
}
} // namespace
} // namespace Tarne
