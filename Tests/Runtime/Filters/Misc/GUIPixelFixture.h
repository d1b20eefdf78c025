/*
 * Each test parameter picks one of two GLES devices, and SetUp builds everything a draw needs on
 * it: context, caps, device, render manager and a freshly built resources file, ending with an
 * opaque black target. A test can then make textures, load the pixel projection, draw through
 * m_Device and read the result back with ExpectPixel or Covered. The current device, the device
 * caps, the render manager slot and the shader keywords are global state, so TearDown has to put
 * them back, and it must also cope with a SetUp that stopped halfway.
 */
#pragma once
// GUI drawing on both real devices, headless, over a 480 × 320 target with the built-in GUI
// shaders and "Font.shader" (written by the sample project builder into a built-in resources file
// of their own). The GUI texture shader doubles the vertex colour, so the default grey tint shows
// every texel as it is.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/GUILayer.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Runtime/Filters/Misc/GUITestSupport.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>

namespace Tarne::TestSupport
{
using RGBA = HeadlessGLContext::RGBA;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
const Rectf kCameraRect(0, 0, kWidth, kHeight);

// The builder writes this file below Data in the temporary folder. SetUp's path remap then leads
// kBuiltinResourcesPath to it, so a changed file name has to be changed there too.
const char* const kBuiltinResources = R"({"files": [{"name": "tarne default resources",
  "readAs": "library/tarne default resources", "objects": [
  {"pathID": 9002, "class": "Shader", "source": "Shaders/Internal-GUITexture.shader"},
  {"pathID": 9000, "class": "Shader", "source": "Shaders/Internal-GUITextureClip.shader"},
  {"pathID": 9001, "class": "Shader", "source": "Shaders/Internal-GUITextureClipText.shader"},
  {"pathID": 9003, "class": "Shader", "source": "Shaders/Internal-GUITextureBlit.shader"},
  {"pathID": 10101, "class": "Shader", "source": "Shaders/Font.shader"}]}]})";

struct GUIDevice
{
    const char* name;
    GLESAPI api;
};
const GUIDevice kGUIDevices[] = {{"ES20", GLESAPI::kGLES20}, {"ES11", GLESAPI::kGLES11}};

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Maps 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
inline ColorRGBAf ToFloat(const RGBA& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

class GUIPixelFixture : public ::testing::TestWithParam<GUIDevice>
{
protected:
    // A failed ASSERT leaves this method at once, and gtest still runs TearDown after it. Members
    // are therefore filled in an order that lets TearDown tell how far the setup got.
    void SetUp() override
    {
        // Created first and released last, so that the device lives wholly within the lifetime of
        // its context.
        m_GL = std::make_unique<HeadlessGLContext>(GetParam().api, kWidth, kHeight);
        ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
        // The copy has to be taken before either InitCaps call writes to the global caps.
        m_SavedCaps = GetDeviceCaps();
        if (GetParam().api == GLESAPI::kGLES20)
        {
            InitCapsGLES20(GetDeviceCaps());
            m_Device = std::make_unique<GfxDeviceGLES20>();
        }
        else
        {
            InitCapsGLES(GetDeviceCaps());
            m_Device = std::make_unique<GfxDeviceGLES>();
        }
        GetDeviceCaps().textureCodeFlag = true;
        SetGfxDevice(m_Device.get());
        SetDefaultFramebufferGLES(-1);
        // Set only once the caps are saved and the device is installed. Without this flag,
        // TearDown after an invalid context would copy a default m_SavedCaps over the real caps.
        m_Started = true;
        m_Scope = std::make_unique<TestSupport::GUIRenderManagerScope>(kCameraRect);
        CreateBuiltinPropertySheets();
        std::string error;
        ASSERT_TRUE(BuildSampleProject(kBuiltinResources, m_Folder.Path(), error, "Tools/SampleProjectBuilder")) << error;
        m_Persistent = std::make_unique<PathNamePersistentManager>(2);
        // Has to be in place before InitializeBuiltinResources, so that a load of the built-in
        // path finds the file just written to the temporary folder.
        m_Persistent->SetPathRemap(kBuiltinResourcesPath,
                                   AppendPathName(AppendPathName(m_Folder.Path(), "Data"), "tarne default resources"));
        InitializeBuiltinResources();
        ASSERT_NE(GetGUITextureMaterial(), nullptr);
        // The black background is what Covered relies on: a colour channel above zero means
        // something was drawn there.
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    }
    void TearDown() override
    {
        // Text meshes, owned objects and built-in resources all go while the device is still
        // installed. The device itself follows further down, and the context comes last.
        TextMeshGenerator::Flush();
        for (Object* object : m_Owned)
            Object::DestroyAndUnregister(object);
        GUITexture::CleanupClass();
        // Null when SetUp stopped before the manager was made, for example on a failed project
        // build.
        if (m_Persistent != nullptr)
            TestSupport::DestroyObjectsLoadedFrom(*m_Persistent, kBuiltinResourcesPath);
        CleanupBuiltinResources();
        m_Persistent.reset();
        g_ShaderKeywords.Reset();
        m_Scope.reset();
        if (m_Started)
        {
            // The global pointer is cleared before the device is deleted, so it never points to a
            // dead device.
            SetGfxDevice(nullptr);
            m_Device.reset();
            SetDefaultFramebufferGLES(-1);
            GetDeviceCaps() = m_SavedCaps;
        }
        m_GL.reset();
    }

    // The GUI's pixel space: y down from the top left, no world or view transform.
    void LoadGUIPixelSpace()
    {
        Matrix4x4f projection, identity;
        // Bottom is 320 and top is 0, which flips y: (0, 0) lands in the top left corner at clip
        // (-1, 1), (240, 160) in the centre and (480, 320) in the bottom right corner at (1, -1).
        projection.SetOrtho(0, kWidth, kHeight, 0, -1, 1);
        identity.SetIdentity();
        m_Device->SetProjectionMatrix(projection);
        m_Device->SetViewMatrix(identity);
        m_Device->SetWorldMatrix(identity);
    }

    // A point-sampled RGBA texture of w × h whose texel (x, y), row 0 at the bottom, is pick(x, y).
    template <class Pick>
    Texture2D* MakeTexture(int w, int h, Pick&& pick)
    {
        Texture2D* texture = CreateObject<Texture2D>();
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(w, h, kTexFormatRGBA32, 0, 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                texture->SetPixel(0, x, y, ToFloat(pick(x, y)));
        // Nearest sampling returns one texel unblended, so a pixel read back can be compared with
        // exactly what pick gave.
        texture->SetFilterMode(kTexFilterNearest);
        texture->Apply(false, false);
        // The fixture destroys the texture in TearDown, so a test must not destroy it as well.
        m_Owned.push_back(texture);
        return texture;
    }

    // Allows a difference of 2 in each colour channel, so an expected 128 accepts 126 to 130.
    // Alpha is not compared.
    void ExpectPixel(int x, int y, const RGBA& expected) const
    {
        const RGBA p = m_GL->ReadPixel(x, y);
        EXPECT_NEAR(p.r, expected.r, 2) << x << "," << y;
        EXPECT_NEAR(p.g, expected.g, 2) << x << "," << y;
        EXPECT_NEAR(p.b, expected.b, 2) << x << "," << y;
    }
    // Tells drawn from cleared by colour alone. Alpha is left out because the cleared target is
    // already opaque, and so a shape drawn in pure black counts as not covered.
    bool Covered(int x, int y) const
    {
        const RGBA p = m_GL->ReadPixel(x, y);
        return p.r + p.g + p.b > 0;
    }

    std::unique_ptr<HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDevice> m_Device;
    DeviceCaps m_SavedCaps;
    bool m_Started = false;
    std::unique_ptr<TestSupport::GUIRenderManagerScope> m_Scope;
    // Declared before m_Persistent and destroyed after it, so the folder object outlives the
    // manager that reads from it.
    TestSupport::TemporaryFolder m_Folder;
    std::unique_ptr<PersistentManager> m_Persistent;
    std::vector<Object*> m_Owned;
};
} // namespace Tarne::TestSupport
