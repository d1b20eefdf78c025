// Flares and halos drawn on both real devices, headless, with the materials their managers make
// over the built-in "Internal-Flare.shader" and "Internal-Halo.shader" (written by the sample
// project builder into a built-in resources file of their own): what the additive passes leave in
// a cleared target; and the soft texture the same file holds.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Camera/CameraDeviceTest.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/HeadlessCameraTarget.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::CameraObject;
using TestSupport::DeviceKind;
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

constexpr int kSize = 32;
// The dark clear under the effects, in bytes.
constexpr float kBackground = 0.2f;
constexpr int kBackgroundByte = 51;

const char* const kBuiltinResources = R"({"images": [{"file": "soft.png", "pattern": "soft", "width": 64, "height": 64}],
  "files": [{"name": "tarne default resources", "readAs": "library/tarne default resources", "objects": [
  {"pathID": 102, "class": "Shader", "source": "Shaders/Internal-Flare.shader"},
  {"pathID": 105, "class": "Shader", "source": "Shaders/Internal-Halo.shader"},
  {"pathID": 10001, "class": "Texture2D", "name": "Soft", "image": "soft.png"}]}]})";

int Brightness(const RGBA& p)
{
    return int(p.r) + int(p.g) + int(p.b);
}

// A kSize square target with a fresh device of the kind under a render manager, a camera at the
// origin looking along +z that clears to a dark grey, and the built-in resources
// file holding the two effect shaders.
class LensEffectPixels : public ::testing::TestWithParam<DeviceKind>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Target.Start()) << m_Target.gl.Error();
        CreateBuiltinPropertySheets();
        std::string error;
        ASSERT_TRUE(BuildSampleProject(kBuiltinResources, m_Folder.Path(), error, "Tools/SampleProjectBuilder")) << error;
        m_Persistent = std::make_unique<PathNamePersistentManager>(2);
        m_Persistent->SetPathRemap(kBuiltinResourcesPath,
                                   AppendPathName(AppendPathName(m_Folder.Path(), "Data"), "tarne default resources"));
        InitializeBuiltinResources();

        m_Camera = std::make_unique<CameraObject>();
        m_Camera->camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->camera->SetBackgroundColor(ColorRGBAf(kBackground, kBackground, kBackground, 1));
    }
    void TearDown() override
    {
        m_Camera.reset();
        if (m_Persistent != nullptr)
            TestSupport::DestroyObjectsLoadedFrom(*m_Persistent, kBuiltinResourcesPath);
        CleanupBuiltinResources();
        m_Persistent.reset();
        // The shader library stays up (no ShutdownQuenbrill): it would forget the property names
        // that engine code keeps in statics.
        g_ShaderKeywords.Reset();
        m_Target.Stop();
    }

    // The pixel a camera-space point (in front: z < 0) lands on, for the reset camera's 60° field
    // of view on the square target.
    static int PixelOf(float coordinate, float depth)
    {
        const float ndc = coordinate / (-depth * std::tan(30.0f * 3.14159265f / 180.0f));
        return int(std::floor((ndc + 1.0f) * 0.5f * kSize));
    }

    void ExpectBackground(int x, int y) const
    {
        const RGBA p = m_GL.ReadPixel(x, y);
        EXPECT_NEAR(p.r, kBackgroundByte, 1) << x << "," << y;
        EXPECT_NEAR(p.g, kBackgroundByte, 1) << x << "," << y;
        EXPECT_NEAR(p.b, kBackgroundByte, 1) << x << "," << y;
    }

    TestSupport::HeadlessCameraTarget m_Target{GetParam().api, kSize};
    HeadlessGLContext& m_GL = m_Target.gl;
    TestSupport::TemporaryFolder m_Folder;
    std::unique_ptr<PersistentManager> m_Persistent;
    std::unique_ptr<CameraObject> m_Camera;
};

TEST_P(LensEffectPixels, AFlareBrightensTheLightsScreenPositionAndLeavesDistantPixels)
{
    // A white 4 x 4 image: the element shows as the square it is drawn on.
    Texture2D* image = CreateObject<Texture2D>();
    image->Reset();
    ASSERT_TRUE(image->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image->SetPixel(0, x, y, ColorRGBAf(1, 1, 1, 1));
    image->Apply(false, false);
    Flare* flare = CreateObject<Flare>();
    flare->Reset();
    flare->SetTexture(PPtr<Texture>(image));
    flare->SetTextureLayout(2);
    flare->SetUseFog(false);
    FlareElement element;
    element.m_Size = 10.0f; // half a unit at depth 5: some three pixels each way
    element.m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
    element.m_UseLightColor = false;
    element.m_Zoom = false;
    flare->GetElements() = {element};

    FlareLayer* layer = CreateObject<FlareLayer>();
    layer->Reset();
    m_Camera->go->AddComponentInternal(layer);
    FlareManager& flares = FlareManager::Get();
    const int handle = flares.AddFlare();
    const Vector3f light(1.0f, 0.0f, 5.0f);
    flares.UpdateFlare(handle, flare->GetInstanceID(), light, false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u, 6u);
    // Faded in at once, as outside play mode; the pass's own step (no time manager) keeps it.
    flares.Update(*m_Camera->camera, false, 0.0f);

    TestSupport::LogCapture log;
    m_Target.scope->manager->RenderCameras();
    EXPECT_EQ(log.Text(), "");

    const int x = PixelOf(light.x, -light.z), y = PixelOf(light.y, -light.z);
    const RGBA lit = m_GL.ReadPixel(x, y);
    EXPECT_NEAR(lit.r, kBackgroundByte + 128, 3) << "half white added at the light, " << x << "," << y;
    EXPECT_NEAR(lit.b, kBackgroundByte + 128, 3);
    ExpectBackground(kSize - 1 - x, y); // mirrored through the centre
    ExpectBackground(x, 2);
    ExpectBackground(2, kSize - 3);

    flares.DeleteFlare(handle);
    layer->SetEnabled(false);
    m_Camera->go->GetComponentContainerInternal().pop_back();
    layer->SetGameObjectInternal(nullptr);
    for (Object* object : std::initializer_list<Object*>{layer, flare, image})
        Object::DestroyAndUnregister(object);
}

TEST_P(LensEffectPixels, RenderHalosBrightensTheHaloCentreOnly)
{
    // A falloff in the global "_HaloFalloff" where the render settings put theirs: white, opaque at
    // the centre, clear from half-way to the rim on. (Set here by name: the render settings keep
    // the name in a static, which earlier tests' shader-library restarts leave stale.)
    constexpr int kFalloffSize = 16;
    Texture2D* falloff = CreateObject<Texture2D>();
    falloff->Reset();
    ASSERT_TRUE(falloff->InitTexture(kFalloffSize, kFalloffSize, kTexFormatRGBA32, 0, 1));
    for (int y = 0; y < kFalloffSize; ++y)
        for (int x = 0; x < kFalloffSize; ++x)
        {
            const float d = std::hypot(x + 0.5f - kFalloffSize / 2, y + 0.5f - kFalloffSize / 2) / (kFalloffSize / 4);
            falloff->SetPixel(0, x, y, ColorRGBAf(1, 1, 1, std::max(0.0f, 1.0f - d)));
        }
    falloff->Apply(false, false);
    falloff->GetSettings().m_WrapMode = kTexWrapClamp;
    falloff->ApplySettings();
    Quenbrill::GetGlobalPropertySheet()->SetTexture(FastPropertyName("_HaloFalloff"), falloff);
    const auto materialCount = [] {
        std::vector<int> ids;
        Object::FindAllDerivedObjectIDs(Material::kClassID, &ids, false);
        return ids.size();
    };
    const size_t materialsBefore = materialCount();
    HaloManager* halos = CreateObject<HaloManager>();
    const int handle = halos->AddHalo();
    const Vector3f centre(0.0f, 0.0f, 5.0f);
    halos->UpdateHalo(handle, centre, ColorRGBA32(255, 255, 255, 255), 1.0f, 1u);

    m_Target.scope->manager->RenderCameras();
    ExpectBackground(kSize / 2, kSize / 2);
    Camera& camera = *m_Camera->camera;
    camera.SetupRender(0);
    m_Target.scope->manager->SetCurrentCamera(&camera);
    TestSupport::LogCapture log;
    halos->RenderHalos(false);
    EXPECT_EQ(log.Text(), "");

    // White is added at the centre; the falloff is clear from half the radius (radius 1, some five
    // pixels) outwards.
    const RGBA middle = m_GL.ReadPixel(kSize / 2, kSize / 2);
    EXPECT_GT(Brightness(middle), 3 * kBackgroundByte + 3 * 150) << int(middle.r);
    const int rim = PixelOf(1.0f, -centre.z) - kSize / 2;
    ExpectBackground(kSize / 2 + rim - 1, kSize / 2);
    ExpectBackground(kSize / 2, kSize / 2 - rim);
    ExpectBackground(kSize / 2 + rim + 2, kSize / 2 + rim + 2);
    ExpectBackground(1, 1);

    const RGBA before = m_GL.ReadPixel(kSize / 2, kSize / 2);
    halos->RenderHalos(true);
    EXPECT_EQ(Brightness(m_GL.ReadPixel(kSize / 2, kSize / 2)), Brightness(before)) << "not under a replacement shader";

    EXPECT_EQ(materialCount(), materialsBefore + 1) << "the halo material";
    Object::DestroyAndUnregister(halos);
    EXPECT_EQ(materialCount(), materialsBefore) << "the halo material goes with its manager";
    Object::DestroyAndUnregister(falloff);
}

// The spot lights' default cookie: a white image whose alpha is a soft disc.
TEST_P(LensEffectPixels, TheBuiltinSoftTextureIsAWhiteSoftDisc)
{
    auto* soft = dynamic_pptr_cast<Texture2D>(GetBuiltinResourceManager().GetResource(Texture2D::kClassID, "Soft.psd"));
    ASSERT_NE(soft, nullptr);
    ASSERT_EQ(soft->GetDataWidth(), 64);
    ASSERT_EQ(soft->GetTextureFormat(), kTexFormatARGB32);
    const auto texel = [&](int x, int y) { return soft->GetRawImageData() + (size_t(y) * 64 + size_t(x)) * 4; };
    EXPECT_GT(texel(32, 32)[0], 240) << "opaque at the centre";
    EXPECT_EQ(texel(32, 32)[1], 255);
    EXPECT_EQ(texel(0, 0)[0], 0) << "clear in the corner";
    EXPECT_EQ(texel(0, 32)[0], 0) << "clear at the rim";
    EXPECT_GT(texel(48, 32)[0], 0) << "soft between";
    EXPECT_LT(texel(48, 32)[0], 128);
}

INSTANTIATE_TEST_SUITE_P(Devices, LensEffectPixels,
                         ::testing::ValuesIn(TestSupport::kDeviceKinds), TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
