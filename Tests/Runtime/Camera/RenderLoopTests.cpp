// The render loops on a headless ES 2.0 device: how visible nodes become the two queues, the pass lists and
// their order, the draw-state equality that forms batches, the render-queue callbacks and the
// per-object fade keyword. Pixels are the mesh renderers' pixel tests' (RenderLoopPixels).

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/LightFixture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::CameraObject;
using TestSupport::TestRenderer;

// Shared by the renderers' draw callbacks and by LoggingHook, so the order of the strings is the
// order in which draws and hooks really ran. The fixture's constructor empties it; a test that
// runs the loop twice and compares whole logs has to clear it in between.
std::vector<std::string> g_Log;

using LoggingRenderer = TestRenderer;

// Writes to the same log as the draws, which lets one vector comparison show where a hook fell
// among the objects.
class LoggingHook : public CameraRenderHook
{
public:
    void RenderAtQueue(int queue) override { g_Log.push_back("hook " + std::to_string(queue)); }
};

// A test adds nodes, calls Run and then reads the camera's RenderLoop, whose queues and pass lists
// outlive the call.
class RenderLoopTest : public ::testing::Test
{
protected:
    // The members are constructed before this body runs, so the headless GL context already exists
    // when the device is created. The global caps are saved first because InitCapsGLES20
    // overwrites them in place.
    RenderLoopTest()
    {
        m_SavedCaps = GetDeviceCaps();
        InitCapsGLES20(GetDeviceCaps());
        m_Device = std::make_unique<GfxDeviceGLES20>();
        SetGfxDevice(m_Device.get());
        SetDefaultFramebufferGLES(-1);
        g_Log.clear();
    }
    // Tears down users before what they use: nodes point at renderers, renderers at materials,
    // materials at shaders. The members are destroyed after this body, so the GL context is still
    // there when the device goes.
    ~RenderLoopTest() override
    {
        m_Nodes.clear();
        for (LoggingRenderer* renderer : m_Renderers)
            Object::DestroyAndUnregister(renderer);
        for (Material* material : m_Materials)
            Object::DestroyAndUnregister(material);
        for (Shader* shader : m_Shaders)
            Object::DestroyAndUnregister(shader);
        // Keywords are process-wide; one left on by a loop would change which variants the next
        // test gets.
        g_ShaderKeywords.Reset();
        // The global pointer is cleared before the device it names is destroyed, so it never
        // dangles.
        SetGfxDevice(nullptr);
        m_Device.reset();
        SetDefaultFramebufferGLES(-1);
        GetDeviceCaps() = m_SavedCaps;
    }

    // The fixture keeps the shader until its destructor, so tests must not destroy it themselves.
    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = CreateObject<Shader>();
        m_Shaders.push_back(shader);
        shader->SetScript(text);
        return shader;
    }

    // A null shader gives a material of the default shader. A negative queue skips SetRenderQueue,
    // which leaves the material with the queue it was created with.
    Material* MakeMaterial(Shader* shader, int queue = -1)
    {
        Material* material = Material::CreateMaterial(shader != nullptr ? *shader : *Shader::GetDefault(), 0);
        m_Materials.push_back(material);
        if (queue >= 0)
            material->SetRenderQueue(queue);
        return material;
    }

    // A node of a renderer with the materials, its bounds centred at the point.
    VisibleNode& AddNode(const std::string& name, std::vector<Material*> materials, const Vector3f& at,
                         float invScale = 1.0f, float fade = 0.999f)
    {
        LoggingRenderer* renderer = CreateObject<LoggingRenderer>();
        m_Renderers.push_back(renderer);
        // The name is captured by copy because the callback runs later, from Run, when AddNode's
        // argument may be gone.
        renderer->onRender = [name](int) { g_Log.push_back("draw " + name); };
        renderer->SetMaterialCount(int(materials.size()));
        // A null entry is passed on as it is and makes an empty slot; an empty list makes a
        // renderer with no slots at all.
        for (size_t i = 0; i < materials.size(); ++i)
            renderer->SetMaterial(int(i), materials[i]);
        m_Nodes.emplace_back(renderer, fade);
        // The reference is good until the next AddNode, since growing the container may move the
        // nodes.
        VisibleNode& node = m_Nodes.back();
        node.transformInfo.worldMatrix.SetIdentity();
        // Elements 12 to 14 are the translation of a column-major matrix. The rest stays identity,
        // so the matrix and the world bounds below agree on where the object is.
        node.transformInfo.worldMatrix.m_Data[12] = at.x;
        node.transformInfo.worldMatrix.m_Data[13] = at.y;
        node.transformInfo.worldMatrix.m_Data[14] = at.z;
        node.transformInfo.worldAABB = AABB(at, Vector3f(0.5f, 0.5f, 0.5f));
        node.transformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        // Independent of the matrix, which stays unscaled: a test can mark a node as zero-scaled
        // by passing infinity here.
        node.transformInfo.invScale = invScale;
        node.transformInfo.transformType = 0;
        return node;
    }

    // May be called again after changing materials or the camera: the queues are filled anew, not
    // appended to. Queue entries refer to nodes by address, so add no nodes between a Run and the
    // checks that follow an entry's node.
    void Run(int path = Camera::kRenderPathForward, Shader* replacement = nullptr, const std::string& tag = "")
    {
        m_Nodes.reserve(m_Nodes.size()); // node addresses are kept by the queues
        DoRenderLoop(m_Camera.camera->GetRenderLoop(), path, m_Nodes, false, replacement, tag);
    }
    RenderLoop& Loop() { return m_Camera.camera->GetRenderLoop(); }

    // Declared first and therefore destroyed last, after the camera and the render manager scope.
    TestSupport::HeadlessGLContext m_GL{TestSupport::HeadlessGLContext::API::kGLES20, 16, 16};
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDevice> m_Device;
    TestSupport::RenderManagerScope m_Scope;
    CameraObject m_Camera;
    RenderLoopNodes m_Nodes;
    // Raw pointers in order of creation, released by the destructor. Tests rely on the order:
    // m_Renderers[1] is the renderer of the second AddNode, m_Materials[1] the second
    // MakeMaterial.
    std::vector<LoggingRenderer*> m_Renderers;
    std::vector<Material*> m_Materials;
    std::vector<Shader*> m_Shaders;
};

// The order gives the pass indices that the tests look for: Always is 0, ForwardBase 1 and
// ForwardAdd 2.
const char kAlwaysBaseAddShader[] = R"(Shader "Test/AlwaysBaseAdd" {
SubShader {
	Pass { Tags { "LightMode" = "Always" } }
	Pass { Tags { "LightMode" = "ForwardBase" } }
	Pass { Tags { "LightMode" = "ForwardAdd" } }
}
})";
// Has no VertexLM pass, so a lightmapped object finds nothing to draw in it.
const char kVertexOnlyShader[] = R"(Shader "Test/VertexOnly" {
SubShader { Pass { Tags { "LightMode" = "Vertex" } } }
})";
// Vertex is pass 0 and VertexLM pass 1, so the index in a pass word tells which of the two the
// loop chose.
const char kVertexAndLightmappedShader[] = R"(Shader "Test/VertexAndLM" {
SubShader { Pass { Tags { "LightMode" = "Vertex" } } Pass { Tags { "LightMode" = "VertexLM" } } }
})";

// 2500 and 2501 sit on either side of the boundary between the queues. The other two nodes must
// leave no trace in either queue or in the log: one has an infinite inverse scale, the other has
// no material slots.
TEST_F(RenderLoopTest, MaterialsUpTo2500AreOpaqueAndZeroScaleNodesAreLeftOut)
{
    AddNode("opaque", {MakeMaterial(nullptr, 2500)}, Vector3f(0, 0, 5));
    AddNode("transparent", {MakeMaterial(nullptr, 2501)}, Vector3f(0, 0, 5));
    AddNode("flat", {MakeMaterial(nullptr, 2000)}, Vector3f(0, 0, 5), std::numeric_limits<float>::infinity());
    AddNode("empty", {}, Vector3f(0, 0, 5));
    Run();
    ASSERT_EQ(Loop().opaqueQueue.size(), 1u);
    ASSERT_EQ(Loop().transparentQueue.size(), 1u);
    EXPECT_EQ(Loop().opaqueQueue[0].renderQueue, 2500);
    EXPECT_EQ(Loop().transparentQueue[0].renderQueue, 2501);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw opaque", "draw transparent"}));
}

TEST_F(RenderLoopTest, AnEmptySlotDrawsWithTheDefaultMaterial)
{
    AddNode("slot", {nullptr}, Vector3f(0, 0, 5));
    Run();
    ASSERT_EQ(Loop().opaqueQueue.size(), 1u);
    EXPECT_EQ(Loop().opaqueQueue[0].material, Material::GetDefault());
}

// In perspective the sort value is the negated squared distance: 5 units give -25 and 10 units
// give -100, while viewDepth stays the plain 10. An orthographic camera uses the negated depth
// without squaring, hence -10 for the same object.
TEST_F(RenderLoopTest, TheFartherOfTwoObjectsHasTheSmallerSortValue)
{
    Material* material = MakeMaterial(nullptr);
    AddNode("near", {material}, Vector3f(0, 0, 5));
    AddNode("far", {material}, Vector3f(0, 0, 10));
    Run();
    const RenderObjectQueue& queue = Loop().opaqueQueue;
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_FLOAT_EQ(queue[0].sortValue, -25.0f);
    EXPECT_FLOAT_EQ(queue[1].sortValue, -100.0f);
    EXPECT_FLOAT_EQ(queue[1].viewDepth, 10.0f);

    m_Camera.camera->SetOrthographic(true);
    Run();
    EXPECT_FLOAT_EQ(Loop().opaqueQueue[1].sortValue, -10.0f) << "orthographic: view-space z";
}

// Covers both ways to choose a subshader of the replacement: by position when the tag is empty,
// and by matching the value of the tag in the object's own shader otherwise.
TEST_F(RenderLoopTest, ReplacementShadersPickSubshadersByTag)
{
    Shader* opaque = MakeShader(R"(Shader "Test/Opaque" { SubShader { Tags { "RenderType" = "Opaque" } Pass { } } })");
    Shader* untagged = MakeShader(R"(Shader "Test/Untagged" { SubShader { Pass { } } })");
    Shader* replacement = MakeShader(R"(Shader "Test/Replacement" {
SubShader { Tags { "RenderType" = "Transparent" } Pass { } }
SubShader { Tags { "RenderType" = "Opaque" } Pass { } }
})");
    AddNode("opaque", {MakeMaterial(opaque)}, Vector3f(0, 0, 5));
    AddNode("untagged", {MakeMaterial(untagged)}, Vector3f(0, 0, 6));

    // With an empty tag no matching takes place. Both objects stay and take subshader 0, although
    // that one is tagged Transparent.
    Run(Camera::kRenderPathForward, replacement, "");
    ASSERT_EQ(Loop().opaqueQueue.size(), 2u);
    for (const RenderObjectData& object : Loop().opaqueQueue)
    {
        EXPECT_EQ(object.subShaderIndex, 0);
        EXPECT_EQ(object.shader, replacement);
    }

    // The value "Opaque" from the first object's shader matches the replacement's second
    // subshader, hence index 1. An object whose shader lacks the tag is dropped, not drawn with a
    // fallback.
    Run(Camera::kRenderPathForward, replacement, "RenderType");
    ASSERT_EQ(Loop().opaqueQueue.size(), 1u) << "the untagged material's shader has no RenderType";
    EXPECT_EQ(Loop().opaqueQueue[0].subShaderIndex, 1);
    EXPECT_EQ(Loop().opaqueQueue[0].node->renderer, m_Renderers[0]);
}

// Two objects stand above 3000, so a hook that ran before each of them would show up twice in the
// log.
TEST_F(RenderLoopTest, ACallbackAt3000RunsOnceBeforeTheFirstObjectAboveIt)
{
    LoggingHook hook;
    GetRenderManager().AddCameraRenderHook(&hook, 3000);
    AddNode("at 2900", {MakeMaterial(nullptr, 2900)}, Vector3f(0, 0, 5));
    AddNode("at 3100", {MakeMaterial(nullptr, 3100)}, Vector3f(0, 0, 5));
    AddNode("at 3200", {MakeMaterial(nullptr, 3200)}, Vector3f(0, 0, 5));
    Run();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw at 2900", "hook 3000", "draw at 3100", "draw at 3200"}));

    // With nothing above 3000 it runs at the end of the transparent loop.
    g_Log.clear();
    // The names were fixed in AddNode, so "at 3100" and "at 3200" still appear in the log although
    // these objects now sit at 2950 and 2960.
    m_Materials[1]->SetRenderQueue(2950);
    m_Materials[2]->SetRenderQueue(2960);
    Run();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw at 2900", "draw at 3100", "draw at 3200", "hook 3000"}));
    // The hook is a local and the manager was given its address, so it has to be unregistered
    // before the test returns.
    GetRenderManager().RemoveCameraRenderHook(&hook);
}

TEST_F(RenderLoopTest, TheDeferredPathReportsAndDrawsOnlyTheTransparentQueue)
{
    AddNode("opaque", {MakeMaterial(nullptr, 2000)}, Vector3f(0, 0, 5));
    AddNode("transparent", {MakeMaterial(nullptr, 3000)}, Vector3f(0, 0, 5));
    // Must exist before Run, because the message is logged during it.
    TestSupport::LogCapture capture;
    Run(Camera::kRenderPathDeferredLighting);
    EXPECT_NE(capture.Text().find("Pre-pass rendering loop should never happen on this platform!"), std::string::npos);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw transparent"}));
}

// The limit is sharp: 0.999, also AddNode's default, leaves the keyword off, while 0.998 already
// turns it on. The fade itself reaches instanceScale.z and the inverse scale instanceScale.w in
// either case.
TEST(RenderLoopFade, LodFadeKeywordIsOffOnlyForTheCullersUnfadedValue)
{
    NullGfxDevice device;
    const ShaderKeyword keyword = ShaderKeywords::Create("ENABLE_LOD_FADE");
    for (const auto& [fade, on] : {std::pair{0.999f, false}, {0.998f, true}, {0.5f, true}})
    {
        SetupObjectScaleAndFade(device, fade, 0.25f);
        EXPECT_EQ(g_ShaderKeywords.IsEnabled(keyword), on) << fade;
        const Vector4f& scale = device.GetBuiltinParamValues().instanceScale;
        EXPECT_EQ(scale.z, fade);
        EXPECT_EQ(scale.w, 0.25f);
    }
    // The last case leaves the keyword on, and this test has no fixture to reset it.
    g_ShaderKeywords.Reset();
}

// Both objects share the material and differ in the lightmap index, so the index alone decides.
// The forward path still draws the plain one, through its vertex-lit mode; the lightmapped one is
// refused the Vertex pass and gets no draw.
TEST_F(RenderLoopTest, AVertexOnlyShaderIsDrawnInVertexLitModeForObjectsThatAreNotLightmapped)
{
    Material* material = MakeMaterial(MakeShader(kVertexOnlyShader));
    AddNode("plain", {material}, Vector3f(0, 0, 5));
    AddNode("lightmapped", {material}, Vector3f(0, 0, 6));
    m_Renderers[1]->SetLightmapIndex(0);
    Run();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw plain"}));
}

TEST_F(RenderLoopTest, PassWordsMarkTheFirstPassAndSeveralPasses)
{
    AddNode("object", {MakeMaterial(MakeShader(kAlwaysBaseAddShader))}, Vector3f(0, 0, 5));
    Run();
    // GetPasses shows the latest Prepare. Run handles the opaque queue first and the transparent
    // one last, so the opaque passes must be prepared again before they can be examined.
    const std::vector<RenderPassEntry>& passes = Loop().forwardLoop->GetPasses();
    ASSERT_EQ(passes.size(), 0u) << "the transparent queue ran last and is empty";
    ForwardRenderLoop& forward = *Loop().forwardLoop;
    // Prepare is called here outside DoRenderLoop, so the test sets the queue range itself; the
    // end is one past the last opaque queue.
    Loop().queueRangeStart = 0;
    Loop().queueRangeEnd = kOpaqueQueueLast + 1;
    forward.Prepare(Loop().opaqueQueue, true, false);
    ASSERT_EQ(forward.GetPasses().size(), 2u) << "no additional pixel light: no ForwardAdd";
    // A pass word holds the pass index in its low bits, the light mode from bit 8 up, and flag
    // bits. The second pass is therefore 1, ForwardBase shifted by 8 and the several-passes bit,
    // without the first-pass bit.
    const uint32_t always = uint32_t(Quenbrill::kLightModeAlways) << 8;
    const uint32_t base = uint32_t(Quenbrill::kLightModeForwardBase) << 8;
    EXPECT_EQ(forward.GetPasses()[0].passWord, 0u | always | kForwardFirstPassBit | kForwardSeveralPassesBit);
    EXPECT_EQ(forward.GetPasses()[1].passWord, 1u | base | kForwardSeveralPassesBit);
}

// Checks the count of draws and the light colour at each one. The five draws are the Always pass,
// the base pass and one ForwardAdd per pixel light, so reds[2] to reds[4] belong to lights 0 to 2
// of the block.
TEST_F(RenderLoopTest, AnAdditivePassIsDrawnOncePerPixelLightTheLastOneFaded)
{
    QualitySettings* quality = CreateObject<QualitySettings>();
    quality->Reset();
    // The limit of three against four lights is what brings about the fade; with a spare slot
    // there would be no fourth light to compete with the third.
    quality->GetLevels()[size_t(quality->GetCurrentIndex())].pixelLightCount = 3;
    // Installed before the loop runs, so that the limit of three applies to the Run below.
    GetManagerContext().SetManager(ManagerContext::kQualitySettings, quality);
    // Four point lights in front of the object, of falling intensity: three are pixel lights,
    // the fourth's importance fades the third.
    std::vector<std::unique_ptr<TestSupport::LightObject>> lights;
    const float intensities[] = {1.0f, 0.9f, 0.8f, 0.75f};
    for (int i = 0; i < 4; ++i)
    {
        // All four stand one unit in front of the object and well inside their range of 10. They
        // are only 0.1 apart, so the falling intensities, rather than distance, set their
        // importance.
        lights.push_back(std::make_unique<TestSupport::LightObject>(kLightPoint, Vector3f(0.1f * float(i), 0, 4)));
        lights.back()->light->SetRange(10.0f);
        lights.back()->light->SetIntensity(intensities[i]);
    }
    AddNode("object", {MakeMaterial(MakeShader(kAlwaysBaseAddShader))}, Vector3f(0, 0, 5));
    const int lightColor = FastPropertyName("_LightColor0").BuiltinIndex();
    std::vector<float> reds;
    // Samples the colour at the moment of the draw, since the next additive pass overwrites the
    // same builtin value. It replaces the logging callback, so this object adds nothing to g_Log.
    m_Renderers[0]->onRender = [&](int) { reds.push_back(m_Device->GetBuiltinParamValues().vectors[lightColor].x); };
    Run();
    Loop().queueRangeStart = 0;
    Loop().queueRangeEnd = kOpaqueQueueLast + 1;
    EXPECT_EQ(reds.size(), 5u) << "drawn by the camera's loop";
    // The manual Prepare below draws as well, so the samples of the first Run have to go before
    // the five new ones are counted.
    reds.clear();
    // Lights must be culled before Prepare can assign them to objects, and EndRender closes that
    // pass afterwards.
    GetLightManager().CullLights(Loop().shadowCullData, false);
    Loop().forwardLoop->Prepare(Loop().opaqueQueue, true, false);
    GetLightManager().EndRender();

    const ForwardLightBlock& block = Loop().forwardLoop->GetLightBlock(0);
    ASSERT_EQ(block.pixelLightCount, 3);
    // Without a fade below 1 the check of reds[4] would hold even if the loop ignored the fade.
    ASSERT_LT(block.pixelLightFade, 1.0f);
    ASSERT_EQ(reds.size(), 5u) << "always, base and three additive draws";
    const Light& last = *block.GetLights()[2];
    EXPECT_FLOAT_EQ(reds[4], last.GetColor().r * last.GetIntensity() * block.pixelLightFade);
    const Light& first = *block.GetLights()[0];
    EXPECT_FLOAT_EQ(reds[2], first.GetColor().r * first.GetIntensity());

    // Unregisters the settings before they are destroyed, so that the manager context keeps no
    // pointer to them.
    GetManagerContext().SetManager(ManagerContext::kQualitySettings, nullptr);
    Object::DestroyAndUnregister(quality);
}

// Calls the predicate directly, with no device or scene, so each row isolates one reason to accept
// or refuse a pass.
TEST(ShouldRenderPass, FollowsTheLightModeAndTheObjectsState)
{
    using namespace Quenbrill;
    struct Case
    {
        // Bit masks: a pass is refused when a required bit is not available, whatever its light
        // mode. With 0 available and 1 required even an Always pass is skipped.
        uint32_t available, required;
        int mode;
        bool lightmapped, rgbm, vertexLit, pixelLights, expected;
    };
    // Neighbouring rows differ in few inputs to show what decides. ForwardAdd needs pixel lights;
    // Vertex needs vertex-lit mode and no lightmap; VertexLM and VertexLMRGBM need a lightmap and
    // split on the rgbm flag. ForwardBase accepts lightmapped objects but is refused in vertex-lit
    // mode.
    const Case cases[] = {
        {0, 1, kLightModeAlways, false, false, false, false, false}, // soft vegetation missing
        {1, 1, kLightModeAlways, false, false, false, false, true},
        {0, 0, kLightModeForwardBase, true, false, false, false, true},
        {0, 0, kLightModeForwardAdd, false, false, false, false, false},
        {0, 0, kLightModeForwardAdd, false, false, false, true, true},
        {0, 0, kLightModeVertex, false, false, false, false, false},
        {0, 0, kLightModeVertex, false, false, true, false, true},
        {0, 0, kLightModeVertex, true, false, true, false, false},
        {0, 0, kLightModeVertexLM, true, false, true, false, true},
        {0, 0, kLightModeVertexLM, true, true, true, false, false},
        {0, 0, kLightModeVertexLMRGBM, true, true, true, false, true},
        {0, 0, kLightModeForwardBase, false, false, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRenderPass(c.available, c.required, c.mode, c.lightmapped, c.rgbm, c.vertexLit,
                                   c.pixelLights),
                  c.expected)
            << "mode " << c.mode << " lightmapped " << c.lightmapped << " vertex-lit " << c.vertexLit;
}

// Two queue entries differing only where a case sets them.
struct SortFixture
{
    // Both entries start out identical and share one material, so whichever field a test changes
    // is the one that decides the order.
    SortFixture()
    {
        material = CreateObject<Material>();
        for (int i = 0; i < 2; ++i)
            queue.push_back(RenderObjectData{material, 2000, 0, -1, 0, 255, 0, 0.0f, 0.0f, nullptr, nullptr});
    }
    ~SortFixture() { Object::DestroyAndUnregister(material); }
    bool FirstBeforeSecond(bool opaque, bool forward)
    {
        // The pass words are equal too, which leaves the queue entries to decide. Entry a is
        // queue[0] and b is queue[1].
        const RenderPassEntry a{0, 0}, b{1, 0};
        if (forward)
            return opaque ? ForwardOpaqueLess(queue, a, b) : ForwardTransparentLess(queue, a, b);
        return opaque ? VertexLitOpaqueLess(queue, a, b) : VertexLitTransparentLess(queue, a, b);
    }
    Material* material = nullptr;
    RenderObjectQueue queue;
};

// Sort values are negated, so the larger one is nearer: opaque order puts -25 before -100,
// transparent order puts -100 before -25. Both loops must agree on this.
TEST(RenderLoopSort, NearFirstWhenOpaqueFarFirstWhenTransparent)
{
    for (bool forward : {true, false})
    {
        SortFixture f;
        f.queue[0].sortValue = -100.0f; // 10 units away
        f.queue[1].sortValue = -25.0f;  // 5 units away
        EXPECT_FALSE(f.FirstBeforeSecond(true, forward)) << "opaque: the nearer first";
        EXPECT_TRUE(f.FirstBeforeSecond(false, forward)) << "transparent: the farther first";
    }
}

// With ids 7 and 3 the forward order puts 7 first and the vertex-lit order puts 3 first. The two
// comparators differ on purpose here and cannot be swapped for one another.
TEST(RenderLoopSort, StaticBatchIdsOrderDescendingForwardAndAscendingVertexLit)
{
    SortFixture f;
    f.queue[0].staticBatchMeshID = 7;
    f.queue[1].staticBatchMeshID = 3;
    EXPECT_TRUE(f.FirstBeforeSecond(true, true));
    EXPECT_FALSE(f.FirstBeforeSecond(true, false));
}

TEST(RenderLoopSort, TheVertexLitOrderNeverComparesShaders)
{
    SortFixture f;
    Shader* a = CreateObject<Shader>();
    Shader* b = CreateObject<Shader>();
    f.queue[0].shader = b;
    f.queue[1].shader = a;
    // Entry 0 is nearer, at 1 against 0, so the vertex-lit order must put it first whichever
    // shader has the lower instance id. The forward expectation is computed from the actual ids,
    // so the test does not depend on how ids are handed out.
    f.queue[0].sortValue = 1.0f; // nearer: first by the later rule alone
    EXPECT_TRUE(f.FirstBeforeSecond(true, false));
    EXPECT_EQ(f.FirstBeforeSecond(true, true), b->GetInstanceID() < a->GetInstanceID())
        << "the forward order compares shaders first";
    Object::DestroyAndUnregister(b);
    Object::DestroyAndUnregister(a);
}

// The loop sorts on keys gathered once; its order must be the comparators' order, ties and all.
TEST(RenderLoopSort, TheForwardKeySortMatchesTheForwardComparators)
{
    Material* materials[2] = {CreateObject<Material>(), CreateObject<Material>()};
    Shader* shaders[2] = {CreateObject<Shader>(), CreateObject<Shader>()};
    RenderObjectQueue queue;
    std::vector<RenderPassEntry> passes;
    // A fixed seed gives the same 300 objects on every run, so a reported position can be
    // reproduced.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The shift below
        // drops the low bits, because they repeat with short periods in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < 300; ++i)
    {
        // Few values per field, so that every rule decides some pairs and many reach the last ones.
        RenderObjectData o{materials[next(2)], int16_t(2000 + 500 * next(2)), 0, -1, uint16_t(300 * next(2)),
                           uint16_t(next(2) == 0 ? 255 : 3), next(3) == 0 ? (next(2) == 0 ? 5 : -3) : 0,
                           float(next(4)) - 2.0f, 0.0f, nullptr, next(3) == 0 ? nullptr : shaders[next(2)]};
        queue.push_back(o);
        // One or two passes per object, with the first-pass bit on index 0. Objects with two
        // passes give pairs that differ in nothing but the pass word.
        const uint32_t passCount = 1 + next(2);
        for (uint32_t p = 0; p < passCount; ++p)
            passes.push_back(RenderPassEntry{i, p | (p == 0 ? kForwardFirstPassBit : 0u)});
    }
    for (bool opaque : {true, false})
    {
        std::vector<RenderPassEntry> expected = passes, sorted = passes;
        // std::sort is not stable, so comparing position by position is meaningful only if the
        // comparators rank every pair of distinct passes. No two passes here share both object
        // index and pass word, which leaves the final rules something to decide by.
        std::sort(expected.begin(), expected.end(), [&](const RenderPassEntry& a, const RenderPassEntry& b) {
            return opaque ? ForwardOpaqueLess(queue, a, b) : ForwardTransparentLess(queue, a, b);
        });
        std::vector<ForwardSortKey> keys;
        SortForwardPasses(queue, sorted, opaque, keys);
        // Stops the test on a size mismatch, before the loop indexes both vectors.
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            ASSERT_TRUE(sorted[i].objectIndex == expected[i].objectIndex && sorted[i].passWord == expected[i].passWord)
                << (opaque ? "opaque" : "transparent") << " position " << i;
    }
    for (Shader* shader : shaders)
        Object::DestroyAndUnregister(shader);
    for (Material* material : materials)
        Object::DestroyAndUnregister(material);
}

// A state whose fade differs from `a`'s by 0.05 shares its run; one at `apart` does not.
template <class State>
void ExpectLodFadesShareARun(const State& a, float apart)
{
    // The tolerance is a sixteenth, 0.0625: a step of 0.05 stays within it. Callers start from 0.5
    // and pass an apart value beyond it, such as 0.6, which is 0.1 away. Everything else is copied
    // from a, so the fade alone decides.
    State b = a;
    b.lodFade = a.lodFade + 0.05f;
    EXPECT_TRUE(a == b);
    b.lodFade = apart;
    EXPECT_FALSE(a == b);
}

TEST(ForwardBatchState, LodFadesWithinASixteenthShareARun)
{
    // Zeroed bytes with the alignment of a light block give the state a non-null pointer without
    // building real lights. Both states in the fade check hold the same pointer.
    alignas(ForwardLightBlock) unsigned char storage[sizeof(ForwardLightBlock)] = {};
    const ForwardLightBlock* block = reinterpret_cast<const ForwardLightBlock*>(storage);
    ForwardBatchState a = ForwardBatchState::Initial();
    a.lightBlock = block;
    a.lodFade = 0.5f;
    ExpectLodFadesShareARun(a, 0.6f);
    ForwardBatchState b = a;
    // The fades are equal here, so the missing block alone makes the states differ. A state
    // without a block still equals itself, so the comparison has to cope with null on both sides.
    b.lightBlock = nullptr;
    EXPECT_FALSE(a == b) << "a state without lights equals no other";
    EXPECT_TRUE(b == b);
}

// The fade at 0.57 is 0.07 from 0.5, just over the sixteenth, so this probes the limit more
// tightly than the forward test does. Both states point at the same light list, which keeps lights
// out of the comparison.
TEST(VertexLitBatchState, LodFadesWithinASixteenthShareARun)
{
    const int32_t noLights[4] = {0, 0, 0, 0};
    VertexLitBatchState a = VertexLitBatchState::Initial();
    a.lightList = noLights;
    a.lodFade = 0.5f;
    ExpectLodFadesShareARun(a, 0.57f);
}

// The test sets up no lightmaps, so index 3 points past the end. The loop must then fall back to
// the Vertex pass, index 0, instead of taking VertexLM, index 1, or dropping the object.
TEST_F(RenderLoopTest, TheVertexLitLoopTreatsAnIndexPastTheLightmapsAsNotLightmapped)
{
    Material* material = MakeMaterial(MakeShader(kVertexAndLightmappedShader));
    AddNode("object", {material}, Vector3f(0, 0, 5));
    m_Renderers[0]->SetLightmapIndex(3);
    Run(Camera::kRenderPathVertexLit);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw object"}));
    Loop().queueRangeStart = 0;
    Loop().queueRangeEnd = kOpaqueQueueLast + 1;
    Loop().vertexLitLoop->Prepare(Loop().opaqueQueue, true, false);
    ASSERT_EQ(Loop().vertexLitLoop->GetPasses().size(), 1u);
    EXPECT_EQ(Loop().vertexLitLoop->GetPasses()[0].passWord, 0u | kVertexLitFirstPassBit) << "the VERTEX pass";
    EXPECT_FALSE(IsCombinerReuseEnabled()) << "off once the loop is done";
}

// Draw data runs parallel to the object queue, and passes refer to it by object index. An object
// with no usable subshader therefore keeps an entry marked -1; leaving it out would shift the
// entries after it.
TEST_F(RenderLoopTest, AnObjectWithoutAVertexLitSubshaderKeepsItsDrawDataIndex)
{
    Material* forwardOnly = MakeMaterial(MakeShader(R"(Shader "Test/BaseOnly" {
SubShader { Pass { Tags { "LightMode" = "ForwardBase" } } }
})"));
    Material* vertex = MakeMaterial(MakeShader(kVertexOnlyShader));
    AddNode("forward only", {forwardOnly}, Vector3f(0, 0, 5));
    AddNode("vertex", {vertex}, Vector3f(0, 0, 6));
    Run(Camera::kRenderPathVertexLit);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"draw vertex"}));
    Loop().queueRangeStart = 0;
    Loop().queueRangeEnd = kOpaqueQueueLast + 1;
    Loop().vertexLitLoop->Prepare(Loop().opaqueQueue, true, false);
    ASSERT_EQ(Loop().vertexLitLoop->GetDrawData().size(), 2u);
    EXPECT_EQ(Loop().vertexLitLoop->GetDrawData()[0].subShaderIndex, -1);
    ASSERT_EQ(Loop().vertexLitLoop->GetPasses().size(), 1u);
    // The second object keeps index 1 although it has the sole pass, because the index counts
    // queue objects and not drawn ones.
    EXPECT_EQ(Loop().vertexLitLoop->GetPasses()[0].objectIndex, 1);
}
} // namespace
} // namespace Tarne
