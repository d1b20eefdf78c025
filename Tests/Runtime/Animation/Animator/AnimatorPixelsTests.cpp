// A generic Animator's pose drawn on each GL ES device over a headless context: the transform the
// animator writes is where the device draws the square.

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Velkado/MuscleClipEvaluation.h"
#include "Runtime/Velkado/Skeleton.h"
#include "Tests/Runtime/Animation/Animator/AnimatorFixture.h"
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Covers the characters without the terminator. The same value serves as skeleton node ID, name
// table key and curve path, which is how the clip finds the box.
uint32_t Hash(const char* path) { return ComputeCRC32(path, std::strlen(path)); }

// A half-unit square from the origin of a child "Box" (at x -1.5) below the animated root; each test
// gives the animator its clip.
class AnimatorPixels : public HeadlessMeshScene
{
protected:
    void SetUp() override
    {
        // The skip returns from here and the test body does not run, but gtest still calls
        // TearDown, so the members below may be null there.
        if (!SetUpDevice())
            GTEST_SKIP() << "no headless context for " << GetParam().name;
        m_Mesh = CreateObject<Mesh>();
        m_Mesh->Reset();
        const Vector3f positions[4] = {{0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        // Both triangles share the diagonal from corner 0 to corner 3 and turn the same way, so
        // the two halves face the same side.
        const uint32_t triangles[6] = {0, 3, 2, 0, 1, 3};
        m_Mesh->SetVertices(positions, 4);
        m_Mesh->SetNormals(normals, 4);
        m_Mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0);
        m_Mesh->ApplyStreamLayout();
        m_Box = std::make_unique<Node>("Box", &m_Root);
        m_Box->transform->SetLocalPosition({-1.5f, 0.0f, 0.0f});
        auto add = [&](auto* component) {
            component->Reset();
            m_Box->go->AddComponentInternal(component);
            component->AwakeFromLoad(0);
            return component;
        };
        add(CreateObject<MeshFilter>())->SetSharedMeshPointer(m_Mesh);
        m_Renderer = add(CreateObject<MeshRenderer>());
    }
    // The animator on the root playing clip alone; the avatar knows the root and "Box".
    void Animate(Scoped<AnimationClip> clip, int32_t rootMotionNode)
    {
        // Kept in a member first, because the controller below is built from the raw pointer and
        // the clip has to outlive this call.
        m_Clip = std::move(clip);
        m_Avatar = MakeAvatar([rootMotionNode](velkado::animation::AvatarConstant& a, velkado::TestSupport::ConstantBuilder& b) {
            // The list holds parent indices: node 0 has none, and node 1, the box, hangs below
            // node 0. The pose created below needs the same count of two.
            a.m_AvatarSkeleton = b.Skeleton({-1, 0});
            a.m_AvatarSkeleton->m_ID[0] = 0;
            a.m_AvatarSkeleton->m_ID[1] = Hash("Box");
            a.m_AvatarSkeletonPose = velkado::skeleton::SkeletonPoseCreate(2, b.Arena());
            a.m_RootMotionBoneIndex = rootMotionNode;
        });
        m_Avatar->SetNameTable({{Hash("Box"), "Box"}});
        const float duration = m_Clip->GetMuscleClip()->m_StopTime;
        m_Controller = MakeController({m_Clip.get()}, [duration](velkado::animation::ControllerConstant& c,
                                                                 velkado::TestSupport::ConstantBuilder& b) {
            // A single state with no transitions, so clip 0 plays for as long as the test runs.
            c.m_StateMachineArray[0] = b.StateMachine({b.State(b.SingleClip(0, duration), {0}, 0, {})});
        });
        m_Animator = CreateObject<Animator>();
        m_Animator->Reset();
        m_Animator->SetAvatar(m_Avatar.get());
        m_Animator->SetController(m_Controller.get());
        // Pass 2 writes the pose, and this mode keeps it running whatever the renderers'
        // visibility.
        m_Animator->SetCullingMode(Animator::kAlwaysAnimate);
        m_Root.go->AddComponentInternal(m_Animator);
        m_Animator->AwakeFromLoad(0);
    }
    void TearDown() override
    {
        // The box goes before the mesh its filter points at, and the device goes last.
        m_Box.reset();
        if (m_Mesh != nullptr)
            Object::DestroyAndUnregister(m_Mesh);
        TearDownDevice();
    }

    // One frame is pass 1 followed by pass 2 with the same step. A step of zero would run neither.
    void Frame(float deltaTime)
    {
        AnimatorFramePhase(1, deltaTime);
        AnimatorFramePhase(2, deltaTime);
    }
    void Draw()
    {
        Clear();
        // The renderer is called directly here, so its matrix is refreshed by hand after the
        // animator has moved the transform; otherwise the draw could use an old place.
        m_Renderer->UpdateTransformInfo();
        const TransformInfo& info = m_Renderer->GetTransformInfo();
        m_Device->SetInverseScale(info.invScale);
        ApplyObjectMatrix(info.worldMatrix, uint32_t(info.transformType));
        m_Renderer->Render(0, m_Channels);
    }
    // x is the square's left edge and the probe is its centre: for -1.5 it looks at (-1.25, 0.25).
    bool BoxDrawnAt(float x) const { return Covered(PixelOf(x + 0.25f), PixelOf(0.25f)); }

    Node m_Root{"Root"};
    std::unique_ptr<Node> m_Box;
    Mesh* m_Mesh = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    // Members are destroyed in reverse order, so the controller is released before the clip it was
    // built from.
    Scoped<AnimationClip> m_Clip;
    Scoped<Avatar> m_Avatar;
    Scoped<AnimatorController> m_Controller;
    Animator* m_Animator = nullptr;
};

TEST_P(AnimatorPixels, TheSquareIsDrawnWhereTheClipHasMovedIt)
{
    // 31 samples at 30 per second span one second, from -1.5 to 1.0; sample 15 gives -1.5 + 1.25 =
    // -0.25, the place expected at 0.5 s.
    std::vector<float> xs;
    for (int f = 0; f <= 30; ++f)
        xs.push_back(-1.5f + 2.5f * float(f) / 30.0f);
    Animate(MakeTransformClip("Slide", {{Hash("Box"), 92}}, {xs}), -1);
    ASSERT_TRUE(m_Animator->IsValid());
    Draw();
    EXPECT_TRUE(BoxDrawnAt(-1.5f)) << "before the first frame";
    Frame(0.5f);
    Draw();
    EXPECT_NEAR(-0.25f, m_Box->transform->GetLocalPosition().x, 1e-4f);
    EXPECT_TRUE(BoxDrawnAt(-0.25f)) << "at 0.5 s";
    // The square now covers -0.25 to 0.25, clear of the old probe at -1.25, so a draw that ignored
    // the animation would fail here.
    EXPECT_FALSE(BoxDrawnAt(-1.5f));
    Frame(0.5f);
    Draw();
    EXPECT_NEAR(1.0f, m_Box->transform->GetLocalPosition().x, 1e-4f);
    EXPECT_TRUE(BoxDrawnAt(1.0f)) << "at 1 s";
    EXPECT_FALSE(BoxDrawnAt(-0.25f));
}

// Root motion: the clip's motion curve walks 1.5 along x per second; built-in root motion carries
// the root (and the box below it) that far in 60 frames of a sixtieth.
TEST_P(AnimatorPixels, RootMotionCarriesTheObjectAsFarAsTheClipMoves)
{
    // 61 samples span two seconds: sample 30 holds 1.5 and sample 60 holds 3.0, which is also the
    // stop value set below.
    std::vector<float> motion;
    for (int f = 0; f <= 60; ++f)
        motion.push_back(1.5f * float(f) / 30.0f);
    Scoped<AnimationClip> clip = MakeTransformClip("Walk", {{0, 0}}, {motion});
    velkado::animation::ClipMuscleConstant& muscle = *clip->EditMuscleClip();
    // Points the motion slot at curve 0, the clip's only curve.
    muscle.m_IndexArray[velkado::animation::kMotionSlot] = 0;
    muscle.m_MotionStopX.t = {3.0f, 0.0f, 0.0f, 0.0f};
    // With the box 1.5 to the left of its parent, it starts at -0.5 - 1.5 = -2.0 in the world.
    m_Root.transform->SetPosition({-0.5f, 0.0f, 0.0f});
    Animate(std::move(clip), 0);
    ASSERT_TRUE(m_Animator->IsValid());
    ASSERT_TRUE(m_Animator->GetApplyRootMotion());
    Draw();
    EXPECT_TRUE(BoxDrawnAt(-2.0f)) << "before the first frame";
    // Sixty steps add up to one second, half the clip, so looping plays no part. The root ends at
    // -0.5 + 1.5 = 1.0, and the tolerance below absorbs the rounding of the summed steps.
    for (int frame = 0; frame < 60; ++frame)
        Frame(1.0f / 60.0f);
    Draw();
    const Vector3f position = m_Root.transform->GetPosition();
    EXPECT_NEAR(1.0f, position.x, 1e-4f);
    EXPECT_NEAR(0.0f, position.y, 1e-5f);
    EXPECT_NEAR(0.0f, position.z, 1e-5f);
    // Compared exactly, since the motion belongs to the root alone and the box's local place must
    // stay untouched; its world place becomes 1.0 - 1.5 = -0.5.
    EXPECT_EQ(-1.5f, m_Box->transform->GetLocalPosition().x);
    EXPECT_TRUE(BoxDrawnAt(-0.5f)) << "after 60 frames";
    EXPECT_FALSE(BoxDrawnAt(-2.0f));
}

// The empty prefix leaves the suite name bare. Each test runs once per listed device, with the
// device's name as its suffix.
INSTANTIATE_TEST_SUITE_P(, AnimatorPixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices), TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
