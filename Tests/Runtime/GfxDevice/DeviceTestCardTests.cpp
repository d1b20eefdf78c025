// The device test card on each place a device draws: the headless OpenGL ES 2.0 context, an SDL2
// window under a virtual X server, and the OpenGL ES 1.1 device. Each run writes the picture it
// read back to the build's test output folder for a person to look at.

#include "Classes/DisplayManager.h"
#include "Classes/GLESHelper.h"
#include "Classes/Host/SdlHost.h"
#include "Classes/PngImage.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Classes/VirtualXServer.h"
#include "Tests/Runtime/GfxDevice/DeviceTestCard.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

// SDL's video start keeps D-Bus buffers and Mesa keeps driver state until the process ends; the
// leak checker is for our code.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\n"
           "leak:libGLX_mesa\nleak:libEGL.so\nleak:libdrm\nleak:libX11.so\n";
}

namespace Tarne
{
namespace
{
using TestSupport::DeviceTestCard;
using TestSupport::TestCardPicture;

// Three square thirds.
constexpr int kWidth = 192;
constexpr int kHeight = 64;

// The picture as a PNG in the build's test output folder (rows top first there).
void WritePicture(const TestCardPicture& picture, const std::string& name)
{
    const std::string folder = TARNE_TEST_OUTPUT_DIR;
    mkdir(folder.c_str(), 0755);
    RGBAImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.pixels.resize(picture.rgba.size());
    const size_t row = size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&image.pixels[size_t(picture.height - 1 - y) * row], &picture.rgba[size_t(y) * row], row);
    std::string error;
    const std::string path = folder + "/DeviceTestCard-" + name + ".png";
    EXPECT_TRUE(WritePngFile(path, image, error)) << path << ": " << error;
}

// Draws the card, reads it back through the device, keeps it as a PNG and checks it.
void DrawReadAndCheck(DeviceTestCard& card, int width, int height, const std::string& name)
{
    ASSERT_TRUE(card.IsReady()) << card.Error();
    card.Draw(width, height);
    TestCardPicture picture;
    std::string error;
    ASSERT_TRUE(card.Read(width, height, picture, error)) << error;
    WritePicture(picture, name);
    for (const std::string& failure : DeviceTestCard::Check(picture))
        ADD_FAILURE() << name << ": " << failure;
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

// The device as the player makes it (caps from the context; the "!!GLES" program factory), current.
class DeviceScope
{
public:
    explicit DeviceScope(GfxDevice* (*create)()) : m_SavedCaps(GetDeviceCaps())
    {
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        m_Device.reset(create());
        SetConsoleWriter(nullptr);
        SetGfxDevice(m_Device.get());
    }
    ~DeviceScope()
    {
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
    }
    GfxDevice& operator*() const { return *m_Device; }

private:
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDevice> m_Device;
};

TEST(DeviceTestCard, DrawsOnTheHeadlessES20Context)
{
    TestSupport::HeadlessGLContext gl(TestSupport::HeadlessGLContext::API::kGLES20, kWidth, kHeight);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    DeviceScope device(&CreateGfxDeviceGLES20);
    DeviceTestCard card(*device);
    EXPECT_TRUE(card.UsesProgram()) << "the ES 2.0 device must draw the triangle from its \"!!GLES\" program";
    DrawReadAndCheck(card, kWidth, kHeight, "headless-gles20");
}

TEST(DeviceTestCard, CheckRefusesAPictureOfTheClearColourAlone)
{
    TestCardPicture blank;
    blank.width = kWidth;
    blank.height = kHeight;
    const ColorRGBAf c = DeviceTestCard::kClearColor;
    for (int i = 0; i < kWidth * kHeight; ++i)
        blank.rgba.insert(blank.rgba.end(), {uint8_t(c.r * 255.0f + 0.5f), uint8_t(c.g * 255.0f + 0.5f),
                                             uint8_t(c.b * 255.0f + 0.5f), 255});
    const std::vector<std::string> failures = DeviceTestCard::Check(blank);
    ASSERT_GE(failures.size(), 2u);
    EXPECT_NE(std::string::npos, failures[0].find("triangle")) << failures[0];
    EXPECT_NE(std::string::npos, failures[1].find("sphere")) << failures[1];
}

TEST(DeviceTestCard, DrawsInAnSDLWindowUnderXvfb)
{
    struct stat st{};
    if (stat(TestSupport::kXvfb, &st) != 0)
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    TestSupport::VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    unsetenv("WAYLAND_DISPLAY");

    // The player's road to a window: the SDL host's GL window, the main display's view and its
    // rendering surface (an ES 2.0 context, the drawable's framebuffer with a depth buffer), then
    // the device drawing into it and the present copying it to the window.
    SdlHostOptions options;
    options.windowWidth = kWidth * 2;
    options.windowHeight = kHeight * 2;
    options.openGLWindow = true;
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::Create(options, error);
    ASSERT_NE(nullptr, host) << error;
    DisplayConnection& display = *DisplayManager::Initialize().MainDisplay();
    display.CreateView(true);
    display.RecreateSurface(true, true);
    TarneRenderingSurface& surface = display.surface;
    ASSERT_NE(nullptr, surface.context) << "Mesa gave no OpenGL ES context over the window";
    ASSERT_EQ(GLESAPI::kGLES20, surface.context->API());
    // The view stands in portrait until an orientation turns it; the card keeps its pixels square.
    ASSERT_GT(surface.systemW, 0u);
    ASSERT_GT(surface.systemH, 0u);
    {
        ScopedContext current(surface.context);
        BindDefaultFramebuffer(&surface);
        DeviceScope device(&CreateGfxDeviceGLES20);
        DeviceTestCard card(*device);
        EXPECT_TRUE(card.UsesProgram());
        DrawReadAndCheck(card, int(surface.systemW), int(surface.systemH), "sdl-window-gles20");
        display.Present();
    }
    DisplayManager::Destroy();
}

TEST(DeviceTestCard, DrawsOnTheES11Device)
{
    TestSupport::HeadlessGLContext gl(TestSupport::HeadlessGLContext::API::kGLES11, kWidth, kHeight);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    DeviceScope device(&CreateGfxDeviceGLES);
    DeviceTestCard card(*device);
    EXPECT_FALSE(card.UsesProgram()) << "no GPU programs here: the triangle is drawn fixed-function";
    DrawReadAndCheck(card, kWidth, kHeight, "headless-gles11");
}
} // namespace
} // namespace Tarne
