#pragma once
// The start shared by the benchmarks that time GUI frames: an OpenGL ES 2.0 device over a headless
// context, the built-in resources (GUI shaders) from a data folder, and the screen; plus the 12-pixel
// dynamic font they draw with and a native GUI behaviour making one control call per rectangle.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
struct GUIBenchmarkDevice
{
    std::unique_ptr<HeadlessGLContext> gl;
    std::unique_ptr<GfxDevice> device;
    std::unique_ptr<PersistentManager> persistent;
    ScreenManager screen;
};

[[noreturn]] inline void AbortGUIBenchmark(const char* benchmark, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", benchmark, what);
    std::abort();
}

// The classes a GUI frame draws with.
inline void RegisterGUIBenchmarkClasses()
{
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderClasses();
    RegisterCameraClasses();
    RegisterFontClasses();
    RegisterClassCallbacks<TimeManager>();
}

// prepareData runs once the device is up and answers the folder whose "tarne default resources"
// becomes the built-in resources (an empty answer aborts with the error it set).
inline void StartGUIBenchmarkDevice(GUIBenchmarkDevice& f, const char* benchmark, int width, int height,
                                    void (*registerClasses)(),
                                    const std::function<std::string(std::string& error)>& prepareData)
{
    f.gl = std::make_unique<HeadlessGLContext>(GLESAPI::kGLES20, width, height);
    if (!f.gl->IsValid() || !StartObjectModel(registerClasses))
        AbortGUIBenchmark(benchmark, "no context or object model");

    InitCapsGLES20(GetDeviceCaps());
    GetDeviceCaps().maxTextureSize = 4096;
    GetDeviceCaps().textureCodeFlag = true;
    f.device = std::make_unique<GfxDeviceGLES20>();
    SetGfxDevice(f.device.get());
    SetDefaultFramebufferGLES(-1);
    CreateBuiltinPropertySheets();
    std::string error;
    const std::string data = prepareData(error);
    if (data.empty())
        AbortGUIBenchmark(benchmark, error.c_str());
    f.persistent = std::make_unique<PathNamePersistentManager>(2);
    f.persistent->SetPathRemap(kBuiltinResourcesPath, AppendPathName(data, "tarne default resources"));
    InitializeBuiltinResources();
    if (GetGUITextureClipMaterial() == nullptr || GetGUITextMaterial() == nullptr)
        AbortGUIBenchmark(benchmark, "no GUI materials");
    f.screen.SetScreenSize(width, height);
    SetScreenManager(&f.screen);
}

// DejaVu Sans at 12 pixels, rendered on demand into its own texture.
inline Font* LoadGUIBenchmarkFont()
{
    Font* font = CreateObject<Font>();
    font->Reset();
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    font->TextureReference() = PPtr<Texture>(texture);
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(12);
    font->SetFontData(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    font->SetFontNamesRaw({"DejaVu Sans"});
    font->AwakeFromLoad(1);
    return font;
}

// A native GUI behaviour calling Control (DoLabel, DoButton, ...) once per rectangle and content.
template <auto Control>
class NativeControlsBehaviour : public GUIBehaviour
{
public:
    bool DoGUI(int, int) override
    {
        GUIState& state = GetGUIState();
        BeginBehaviourGUI(state, m_List);
        for (size_t i = 0; i < rects.size(); ++i)
            Control(state, rects[i], contents[i], *style);
        EndBehaviourGUI(state);
        return state.GetCurrentEvent().type == InputEvent::kUsed;
    }
    ControlIDList& GetControlIDList() override { return m_List; }
    bool GetUseGUILayout() const override { return true; }

    std::vector<Rectf> rects;
    std::vector<GUIContent> contents;
    const GUIStyle* style = nullptr;

private:
    ControlIDList m_List;
};
} // namespace Tarne::TestSupport
