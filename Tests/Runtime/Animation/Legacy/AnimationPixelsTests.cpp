// Animated objects drawn on each GL ES device over a headless context: the pose the component
// writes is the one the device draws.

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// A half-unit square from the origin of a child "Box" below an animated root.
class AnimationPixels : public HeadlessMeshScene
{
protected:
    // Builds the square, its renderer and an idle Animation component on the root. A skip here
    // returns early, but googletest still runs TearDown, so TearDown has to cope with m_Mesh and
    // m_Box being null.
    void SetUp() override
    {
        if (!SetUpDevice())
            GTEST_SKIP() << "no headless context for " << GetParam().name;
        m_Mesh = CreateObject<Mesh>();
        m_Mesh->Reset();
        const Vector3f positions[4] = {{0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const uint32_t triangles[6] = {0, 3, 2, 0, 1, 3}; // facing -z, toward the view
        m_Mesh->SetVertices(positions, 4);
        m_Mesh->SetNormals(normals, 4);
        m_Mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0);
        m_Mesh->ApplyStreamLayout();
        // The node's name doubles as the curve path: Clip() keys "Box", relative to the root that
        // holds the Animation component. Renaming one without the other would leave the clips
        // moving nothing.
        m_Box = std::make_unique<Node>("Box", &m_Root);
        m_Box->Add<MeshFilter>().SetSharedMeshPointer(m_Mesh);
        m_Renderer = &m_Box->Add<MeshRenderer>();
        m_Animation = &m_Root.Add<Animation>();
        m_Animation->SetPlayAutomatically(false);
    }
    void TearDown() override
    {
        // The box goes before the mesh, because its filter and renderer refer to that mesh. m_Root
        // and m_Manager stay until the fixture itself is destroyed.
        m_Box.reset();
        if (m_Mesh != nullptr)
            Object::DestroyAndUnregister(m_Mesh);
        m_Clips.clear();
        // Newest first, so a material is destroyed before the shader it was created from.
        for (auto it = m_Shading.rbegin(); it != m_Shading.rend(); ++it)
            Object::DestroyAndUnregister(*it);
        // Shader state is reset only when a test made a material, and before the device is torn
        // down.
        if (!m_Shading.empty())
        {
            g_ShaderKeywords.Reset();
            Shader::ShutdownQuenbrill();
        }
        TearDownDevice();
    }

    // A one-second clip moving an attribute of the box linearly between the two values, the box's
    // x unless told otherwise.
    void Clip(const char* name, float from, float to, int classID = Transform::kClassID,
              const char* attribute = "m_LocalPosition.x")
    {
        // Only the last clip's name is compared, so consecutive calls with one name add curves to
        // one clip. Calling with an earlier name after another clip has been made creates a second
        // clip of that name.
        if (m_Clips.empty() || m_Clips.back()->GetName() != std::string_view(name))
        {
            // Clamping forever holds the last key, so a one-second clip still poses the box at 1.0
            // and beyond, as the cross-fade test needs at 1.5.
            m_Clips.push_back(MakeClip(name, AnimationState::kWrapClampForever));
            // The component's list is read, extended and set back as a whole, which keeps the
            // clips added earlier.
            Animation::Clips clips = m_Animation->GetClips();
            clips.emplace_back(m_Clips.back().get());
            m_Animation->SetClips(clips);
        }
        const AnimationCurve curve = LinearCurve({{0.0f, from}, {1.0f, to}});
        m_Clips.back()->SetCurve("Box", classID, PPtr<Object>(), attribute, &curve);
    }

    // The box draws its material's _Color, whatever the lighting.
    Material& GiveTheBoxAMaterial(const ColorRGBAf& color)
    {
        // The single pass outputs _Color with no lighting or texture, so a pixel read back can be
        // compared directly with the animated colour.
        Shader* shader = CreateObject<Shader>();
        m_Shading.push_back(shader);
        shader->SetScript("Shader \"Test/Tint\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) } "
                          "SubShader { Pass { Color [_Color] } } }");
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Shading.push_back(material);
        material->SetColor(FastPropertyName("_Color"), color);
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterial(0, material);
        return *material;
    }

    // With the box's material when it has one, else the scene's fixed white.
    void Draw()
    {
        // Draws one frame by hand. The material is fetched from the renderer on each call rather
        // than remembered, so a copy the animation has put in slot 0 is the one drawn.
        Clear();
        const ChannelAssigns* channels = &m_Channels;
        if (Material* material = m_Renderer->GetMaterialCount() > 0 ? m_Renderer->GetMaterials()[0].Deref() : nullptr)
        {
            channels = material->SetPass(0, material->GetShader()->GetActiveSubShaderIndex());
            // A failed assertion returns from Draw() only; the calling test carries on to its own
            // checks.
            ASSERT_NE(nullptr, channels);
        }
        // Must come before the matrix is read, so that the draw uses the pose written by the
        // latest animation update.
        m_Renderer->UpdateTransformInfo();
        const TransformInfo& info = m_Renderer->GetTransformInfo();
        m_Device->SetInverseScale(info.invScale);
        ApplyObjectMatrix(info.worldMatrix, uint32_t(info.transformType));
        m_Renderer->Render(0, *channels);
    }
    // Whether the square is drawn with its left edge at x (its centre pixel is covered).
    bool BoxDrawnAt(float x) const { return Covered(PixelOf(x + 0.25f), PixelOf(0.25f)); }

    // Declared before m_Root and so destroyed after it: the manager is in its slot for the whole
    // life of the Animation component.
    ScopedAnimationManager m_Manager;
    Node m_Root{"Root"};
    std::unique_ptr<Node> m_Box;
    Mesh* m_Mesh = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    Animation* m_Animation = nullptr;
    std::vector<ScopedClip> m_Clips;
    std::vector<Object*> m_Shading; // shaders and materials, destroyed last made first
};

TEST_P(AnimationPixels, TheSquareIsDrawnWhereTheClipHasMovedIt)
{
    // The square covers x from -1.5 to -1.0 at the start and from 1.0 to 1.5 at the end. The two
    // places don't overlap, so each check can tell them apart.
    Clip("Slide", -1.5f, 1.0f);
    m_Animation->Play("Slide", Animation::kStopSameLayer);
    m_Animation->UpdateAnimation(0.0);
    Draw();
    EXPECT_TRUE(BoxDrawnAt(-1.5f)) << "at the clip's start";
    EXPECT_FALSE(BoxDrawnAt(1.0f));

    m_Animation->UpdateAnimation(1.0);
    Draw();
    EXPECT_FALSE(BoxDrawnAt(-1.5f));
    EXPECT_TRUE(BoxDrawnAt(1.0f)) << "at the clip's end";
}

TEST_P(AnimationPixels, HalfwayThroughACrossFadeTheSquareIsDrawnBetweenBothPoses)
{
    // Both clips hold a constant position, so where the square lands depends on the blend weights
    // alone.
    Clip("Left", -1.5f, -1.5f);
    Clip("Right", 0.5f, 0.5f);
    m_Animation->Play("Left", Animation::kStopSameLayer);
    m_Animation->UpdateAnimation(0.0);
    m_Animation->CrossFade("Right", 1.0f, Animation::kStopSameLayer);
    // Half of the one-second fade has passed: 0.5 * -1.5 + 0.5 * 0.5 = -0.5.
    m_Animation->UpdateAnimation(0.5);
    Draw();
    EXPECT_TRUE(BoxDrawnAt(-0.5f)) << "half of each pose";
    EXPECT_FALSE(BoxDrawnAt(-1.5f));
    EXPECT_FALSE(BoxDrawnAt(0.5f));

    m_Animation->UpdateAnimation(1.5);
    Draw();
    EXPECT_TRUE(BoxDrawnAt(0.5f)) << "the fade is over";
    EXPECT_FALSE(BoxDrawnAt(-0.5f));
}

TEST_P(AnimationPixels, AClipOnTheMaterialColourRecoloursTheSquareThroughTheRenderersOwnCopy)
{
    Material& shared = GiveTheBoxAMaterial(ColorRGBAf(0, 1, 0, 1));
    Clip("Tint", 1.0f, 0.0f, Material::kClassID, "_Color.r");
    // The same name as the call above, so this adds a blue curve to the same clip. Green has no
    // curve and must keep the material's 1.
    Clip("Tint", 0.0f, 1.0f, Material::kClassID, "_Color.b");
    m_Animation->Play("Tint", Animation::kStopSameLayer);
    const int centre = PixelOf(0.25f);
    // Red falls as blue rises. At 0.5 s both are 0.5 * 255 = 127.5, and the tolerance of 1 below
    // accepts rounding either way.
    const struct
    {
        double time;
        int r, g, b;
    } cases[] = {{0.0, 255, 255, 0}, {0.5, 128, 255, 128}, {1.0, 0, 255, 255}};
    for (const auto& c : cases)
    {
        m_Animation->UpdateAnimation(c.time);
        Draw();
        // Position isn't animated here, so the square stays at the origin and its centre is at
        // 0.25 on both axes.
        const RGBA pixel = m_GL->ReadPixel(centre, centre);
        EXPECT_NEAR(c.r, pixel.r, 1) << "red at " << c.time << " s";
        EXPECT_NEAR(c.g, pixel.g, 1) << "green, not keyed, at " << c.time << " s";
        EXPECT_NEAR(c.b, pixel.b, 1) << "blue at " << c.time << " s";
    }
    Material* drawn = m_Renderer->GetMaterials()[0].Deref();
    ASSERT_NE(&shared, drawn) << "the renderer draws its own copy";
    // Hands the copy to TearDown for destruction. The assertion above has to come first: if the
    // renderer still held the shared material, it would be listed, and destroyed, twice.
    m_Shading.push_back(drawn);
    EXPECT_EQ(ColorRGBAf(0, 1, 0, 1), shared.GetColor(FastPropertyName("_Color"))) << "the shared material is untouched";
}

// Runs each test once per headless device kind, with the device's name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(, AnimationPixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
    TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
