// The sample builder's humanoid pieces played by a real Animator: an avatar over the generated
// figure, human clips compiled from muscle curves and controllers with a 1D blend tree or states
// on exit times, built into a data folder, loaded back and evaluated over the figure's bones.

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Tests/Runtime/Animation/Animator/AnimatorFixture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/MeshGenerator/MeshGenerator.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
using namespace TestSupport;
namespace
{
// Stride holds the left leg a muscle of 1 (1 rad) forward and moves the root 1 (human scale) a
// second along +z; Kick holds the right leg forward and stands still.
const std::string kClips = R"(
    {"pathID": 2, "class": "AnimationClip", "name": "Stride", "human": true, "wrapMode": 2, "curves": [
      {"property": "RootT.y", "keys": [[0, 1, 0, 0], [1, 1, 0, 0]]},
      {"property": "RootT.z", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
      {"property": "LeftUpperLeg.z", "keys": [[0, 1, 0, 0], [1, 1, 0, 0]]}]},
    {"pathID": 3, "class": "AnimationClip", "name": "Kick", "human": true, "wrapMode": 2, "curves": [
      {"property": "RootT.y", "keys": [[0, 1, 0, 0], [1, 1, 0, 0]]},
      {"property": "RightUpperLeg.z", "keys": [[0, 1, 0, 0], [1, 1, 0, 0]]}]},
    {"pathID": 1, "class": "Avatar", "name": "Figure", "humanoid": "HeroBody"},)";

struct Figure
{
    Figure()
    {
        const std::vector<GeneratedBone> generated = GenerateHeroBody().bones;
        for (const GeneratedBone& bone : generated)
        {
            Node* parent = bone.parent < 0 ? &root : bones[size_t(bone.parent)].get();
            bones.push_back(std::make_unique<Node>(bone.name.c_str(), parent));
            const Vector3f local = bone.parent < 0 ? bone.position : bone.position - generated[size_t(bone.parent)].position;
            bones.back()->transform->SetLocalPosition(local);
        }
    }
    ~Figure()
    {
        while (!bones.empty())
            bones.pop_back();
    }
    Vector3f At(const char* name) const
    {
        for (const auto& bone : bones)
            if (std::string(bone->go->GetName()) == name)
                return bone->transform->GetPosition();
        ADD_FAILURE() << "no bone " << name;
        return Vector3f::zero;
    }

    Node root{"Figure"};
    std::vector<std::unique_ptr<Node>> bones;
};

class HumanoidSample : public ::testing::Test
{
protected:
    // Builds the clips, the avatar and the controller, and puts an Animator with them on the
    // figure, turned to face +x.
    Animator& Load(const std::string& controller)
    {
        const std::string description =
            R"({"files": [{"name": "sharedassets0.assets", "objects": [)" + kClips + controller + "]}]}";
        std::string error;
        EXPECT_TRUE(BuildSampleProject(description, m_Folder.Path(), error)) << error;
        const std::string file = AppendPathName(AppendPathName(m_Folder.Path(), "Data"), "sharedassets0.assets");
        auto load = [&](int pathID) { return Object::FindObjectInIDMap(m_Manager.GetInstanceIDFromPathAndFileID(file, pathID)); };
        Avatar* avatar = dynamic_pptr_cast<Avatar>(load(1));
        AnimatorController* animatorController = dynamic_pptr_cast<AnimatorController>(load(4));
        EXPECT_NE(avatar, nullptr);
        EXPECT_NE(animatorController, nullptr);
        m_Loaded = {load(2), load(3), avatar, animatorController};
        m_Figure->root.transform->SetRotation(Quaternionf(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
        m_Animator = CreateObject<Animator>();
        m_Animator->Reset();
        m_Animator->SetAvatar(avatar);
        m_Animator->SetController(animatorController);
        m_Animator->SetCullingMode(Animator::kAlwaysAnimate);
        m_Figure->root.go->AddComponentInternal(m_Animator);
        m_Animator->AwakeFromLoad(0);
        return *m_Animator;
    }
    static void Run(float seconds)
    {
        for (int frame = 0; frame < int(seconds * 30.0f + 0.5f); ++frame)
        {
            AnimatorFramePhase(1, 1.0f / 30.0f);
            AnimatorFramePhase(2, 1.0f / 30.0f);
        }
    }
    // How far the knee stands in front of the hip, along the figure's forward +x.
    float KneeForward(const char* side) const
    {
        const std::string upper = std::string("UpperLeg.") + side, lower = std::string("LowerLeg.") + side;
        return m_Figure->At(lower.c_str()).x - m_Figure->At(upper.c_str()).x;
    }
    ~HumanoidSample() override
    {
        // The Animator goes with the figure, before the assets it links to.
        m_Figure.reset();
        for (Object* object : m_Loaded)
            if (object != nullptr)
                Object::DestroyAndUnregister(object);
    }

    TemporaryFolder m_Folder;
    PathNamePersistentManager m_Manager{2};
    std::unique_ptr<Figure> m_Figure = std::make_unique<Figure>();
    Animator* m_Animator = nullptr;
    std::vector<Object*> m_Loaded;
};

TEST_F(HumanoidSample, AvatarMapsTheHumanBonesAndStandsAtRestWithEveryMuscleAtZero)
{
    Animator& animator = Load(R"({"pathID": 4, "class": "AnimatorController", "clips": [{"file": "sharedassets0.assets", "pathID": 3}], "states": [{"clip": 0}]})");
    ASSERT_TRUE(animator.IsValid());
    ASSERT_TRUE(animator.IsHuman());
    const velkado::human::Human& human = *animator.GetAvatarConstant()->m_Human;
    for (uint32_t bone = 0; bone < velkado::human::kHumanBoneTableCount; ++bone)
    {
        const int32_t node = human.m_HumanBoneIndex[bone];
        ASSERT_GT(node, 0) << bone;
        // The figure's bones rest unrotated: their muscles read 0 there, and 0 turns nothing.
        const velkado::math::float4 rest = velkado::skeleton::SkeletonRotationToDoF(*human.m_Skeleton, {0, 0, 0, 1}, node);
        EXPECT_NEAR(0.0f, std::fabs(rest.x) + std::fabs(rest.y) + std::fabs(rest.z), 1e-5f) << bone;
    }
    EXPECT_EQ(human.m_HumanBoneIndex[velkado::human::kLeftFoot] + 1, human.m_HumanBoneIndex[velkado::human::kLeftToes]);
    // The resting centre of mass, a little above the hips at 1 m.
    EXPECT_GT(human.m_Scale, 1.0f);
    EXPECT_LT(human.m_Scale, 1.1f);
}

TEST_F(HumanoidSample, BlendTreeWeighsTheLegMusclesAndTheRootMotionOfItsClips)
{
    // Kick at 0 and Stride at 1, "Speed" 0.5 by default: half of each.
    Animator& animator = Load(R"({"pathID": 4, "class": "AnimatorController", "parameters": [{"name": "Speed", "default": 0.5}],
        "clips": [{"file": "sharedassets0.assets", "pathID": 2}, {"file": "sharedassets0.assets", "pathID": 3}],
        "states": [{"blend": {"parameter": "Speed", "children": [{"clip": 1, "threshold": 0}, {"clip": 0, "threshold": 1}]}}]})");
    ASSERT_TRUE(animator.IsValid());
    const float scale = animator.GetAvatarConstant()->m_Human->m_Scale;
    Run(2.0f);
    // Half a radian forward for each upper leg of 0.45 m.
    EXPECT_NEAR(0.45f * std::sin(0.5f), KneeForward("L"), 0.02f);
    EXPECT_NEAR(0.45f * std::sin(0.5f), KneeForward("R"), 0.02f);
    // Half of Stride's 1 a second along the figure's forward, in metres of its scale.
    const Vector3f at = m_Figure->root.transform->GetPosition();
    EXPECT_NEAR(0.5f * scale * 2.0f, at.x, 0.1f);
    EXPECT_NEAR(0.0f, at.z, 0.02f);
}

TEST_F(HumanoidSample, SecondStatePlaysItsOwnClipAfterTheExitTime)
{
    Animator& animator = Load(R"({"pathID": 4, "class": "AnimatorController",
        "clips": [{"file": "sharedassets0.assets", "pathID": 2}, {"file": "sharedassets0.assets", "pathID": 3}],
        "states": [{"clip": 0, "next": 1, "exitTime": 1.0, "duration": 0}, {"clip": 1}]})");
    ASSERT_TRUE(animator.IsValid());
    Run(0.5f);
    EXPECT_NEAR(0.45f * std::sin(1.0f), KneeForward("L"), 0.02f);
    EXPECT_NEAR(0.0f, KneeForward("R"), 0.02f);
    Run(1.0f);
    EXPECT_NEAR(0.0f, KneeForward("L"), 0.02f);
    EXPECT_NEAR(0.45f * std::sin(1.0f), KneeForward("R"), 0.02f);
}
} // namespace
} // namespace Tarne
