// The device test card on each place a device draws: the headless OpenGL ES 2.0 context, an SDL2
// window under a virtual X server, and the OpenGL ES 1.1 device. Each run writes the pictures it
// read back (the target and the render texture the card went through) to the build's test output
// folder for a person to look at. The headless ES 2.0 picture is also held against a reference
// PNG kept beside this file.

#include "TarneTestPaths.h"
#include "Classes/DisplayManager.h"
#include "Classes/GLESHelper.h"
#include "Classes/Host/SdlHost.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PngImage.h"
#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Classes/VirtualXServer.h"
#include "Tests/Runtime/GfxDevice/DeviceTestCard.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The picture as a PNG image (rows top first there), and back: the rows in the other order.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& rgba, int width, int height)
{
    std::vector<uint8_t> flipped(rgba.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(height - 1 - y) * row], &rgba[size_t(y) * row], row);
    return flipped;
}

RGBAImage ToImage(const TestCardPicture& picture)
{
    return {picture.width, picture.height, FlipRows(picture.rgba, picture.width, picture.height)};
}

TestCardPicture FromImage(const RGBAImage& image)
{
    return {image.width, image.height, FlipRows(image.pixels, image.width, image.height)};
}

std::string OutputPath(const std::string& name)
{
    return std::string(TARNE_TEST_OUTPUT_DIR) + "/DeviceTestCard-" + name + ".png";
}

void WritePicture(const TestCardPicture& picture, const std::string& name)
{
    mkdir(TARNE_TEST_OUTPUT_DIR, 0755);
    std::string error;
    const std::string path = OutputPath(name);
    EXPECT_TRUE(WritePngFile(path, ToImage(picture), error)) << path << ": " << error;
}

int ChannelDistance(const uint8_t* a, const uint8_t* b)
{
    int distance = 0;
    for (int c = 0; c < 3; ++c)
        distance = std::max(distance, std::abs(int(a[c]) - int(b[c])));
    return distance;
}

// Where the picture departs from the reference by more than kTolerance in a channel, away from
// the reference's edges: an edge pixel (one with a neighbour more than kTolerance from it) may
// take either side's colour, as rasterisers differ by a pixel along edges. Flat areas and
// gradients such as the sphere's shading must match.
std::vector<std::string> CompareWithReference(const TestCardPicture& picture, const TestCardPicture& reference)
{
    constexpr int kTolerance = 16;
    if (picture.width != reference.width || picture.height != reference.height)
        return {"the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                ", the reference " + std::to_string(reference.width) + " x " + std::to_string(reference.height)};
    auto isEdge = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = std::clamp(x + dx, 0, reference.width - 1);
                const int ny = std::clamp(y + dy, 0, reference.height - 1);
                if (ChannelDistance(reference.At(x, y), reference.At(nx, ny)) > kTolerance)
                    return true;
            }
        return false;
    };
    int different = 0;
    std::string first;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (ChannelDistance(picture.At(x, y), reference.At(x, y)) > kTolerance && !isEdge(x, y))
                if (different++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (different == 0)
        return {};
    return {std::to_string(different) + " pixels away from edges differ from the reference by more than " +
            std::to_string(kTolerance) + ", the first at " + first};
}

bool ReadReference(TestCardPicture& reference)
{
    RGBAImage image;
    std::string error;
    if (!ReadPngFile(TARNE_DEVICE_TEST_CARD_REFERENCE, image, error))
    {
        ADD_FAILURE() << TARNE_DEVICE_TEST_CARD_REFERENCE << ": " << error;
        return false;
    }
    reference = FromImage(image);
    return true;
}

// Draws the card, reads the target and the render texture back through the device, keeps them as
// PNG files and checks both; the target must show the render texture texel for texel.
TestCardPicture DrawReadAndCheck(DeviceTestCard& card, int width, int height, const std::string& name)
{
    TestCardPicture picture;
    if (!card.IsReady())
    {
        ADD_FAILURE() << card.Error();
        return picture;
    }
    card.Draw(width, height);
    std::string error;
    if (!card.Read(width, height, picture, error))
    {
        ADD_FAILURE() << error;
        return picture;
    }
    WritePicture(picture, name);
    for (const std::string& failure : DeviceTestCard::Check(picture))
        ADD_FAILURE() << name << ": " << failure;
    if (card.UsesRenderTexture())
    {
        TestCardPicture texture;
        EXPECT_TRUE(card.ReadRenderTexture(texture, error)) << error;
        WritePicture(texture, name + "-render-texture");
        for (const std::string& failure : DeviceTestCard::Check(texture))
            ADD_FAILURE() << name << " render texture: " << failure;
        int different = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                different += ChannelDistance(picture.At(x, y), texture.At(x, y)) > 1 ? 1 : 0;
        EXPECT_EQ(0, different) << name << ": pixels of the target that are not their render-texture texel";
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
    return picture;
}

// The device as the player makes it (caps from the context; the "!!GLES" program factory),
// current, with the driver's DXT and ETC1 masked so that every compressed quad is decoded in
// software. The screen framebuffer is learnt again from the one bound when the device first
// clears.
class DeviceScope
{
public:
    explicit DeviceScope(GfxDevice* (*create)()) : m_SavedCaps(GetDeviceCaps())
    {
        SetDefaultFramebufferGLES(-1);
        const GLQueryOverrides overrides = DeviceTestCard::SoftwareDecodingOverrides();
        SetGLQueryOverrides(&overrides);
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        m_Device.reset(create());
        SetConsoleWriter(nullptr);
        SetGLQueryOverrides(nullptr);
        SetGfxDevice(m_Device.get());
    }
    ~DeviceScope()
    {
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
        SetDefaultFramebufferGLES(-1);
    }
    GfxDevice& operator*() const { return *m_Device; }

private:
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDevice> m_Device;
};

// The card on a device, with the console's software-decoding warnings kept out of the test log.
std::unique_ptr<DeviceTestCard> MakeCard(GfxDevice& device)
{
    for (int32_t format : DeviceTestCard::DecodedFormats())
        EXPECT_FALSE(GetDeviceCaps().supportsTextureFormat[format]) << "format " << format << " is not decoded";
    SetConsoleWriter([](int, const char*) {});
    auto card = std::make_unique<DeviceTestCard>(device);
    SetConsoleWriter(nullptr);
    return card;
}

TEST(DeviceTestCard, DrawsOnTheHeadlessES20Context)
{
    TestSupport::HeadlessGLContext gl(TestSupport::HeadlessGLContext::API::kGLES20, kWidth, kHeight);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    DeviceScope device(&CreateGfxDeviceGLES20);
    std::unique_ptr<DeviceTestCard> card = MakeCard(*device);
    EXPECT_TRUE(card->UsesProgram()) << "the ES 2.0 device must draw the triangle from its \"!!GLES\" program";
    const TestCardPicture picture = DrawReadAndCheck(*card, kWidth, kHeight, "headless-gles20");
    EXPECT_TRUE(card->UsesRenderTexture()) << "the ES 2.0 device makes render textures";

    TestCardPicture reference;
    if (ReadReference(reference))
        for (const std::string& failure : CompareWithReference(picture, reference))
            ADD_FAILURE() << failure << "; if the change is meant, " << OutputPath("headless-gles20")
                          << " is the new " << TARNE_DEVICE_TEST_CARD_REFERENCE;
}

TEST(DeviceTestCard, ReferenceComparisonForgivesMovedEdgesButNotAChangedArea)
{
    TestCardPicture reference;
    if (!ReadReference(reference))
        return;
    EXPECT_TRUE(CompareWithReference(reference, reference).empty());

    // Everything one pixel to the right: only edge pixels change.
    TestCardPicture shifted = reference;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 1; x < reference.width; ++x)
            std::memcpy(&shifted.rgba[(size_t(y) * size_t(reference.width) + size_t(x)) * 4], reference.At(x - 1, y), 4);
    EXPECT_TRUE(CompareWithReference(shifted, reference).empty());

    // A 3 x 3 patch inside the checker's top-left texel (world x 1.2..1.4, y 0.75..0.95) turned
    // to its neighbour's colour, as a decoder or sampling fault would.
    TestCardPicture patched = reference;
    const int cx = int((1.3f / 3.0f * 0.5f + 0.5f) * float(kWidth)), cy = int((0.85f + 1.0f) * 0.5f * float(kHeight));
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            std::memcpy(&patched.rgba[(size_t(y) * size_t(kWidth) + size_t(x)) * 4], reference.At(cx + 6, cy), 4);
    const std::vector<std::string> failures = CompareWithReference(patched, reference);
    ASSERT_EQ(1u, failures.size());
    EXPECT_NE(std::string::npos, failures[0].find("9 pixels")) << failures[0];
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
    auto count = [&](const char* text) {
        return std::count_if(failures.begin(), failures.end(),
                             [&](const std::string& failure) { return failure.find(text) != std::string::npos; });
    };
    EXPECT_EQ(1, count("triangle"));
    EXPECT_LE(1, count("sphere"));
    EXPECT_EQ(1, count("checker does not alternate: 32 of 32"));
    EXPECT_EQ(long(DeviceTestCard::DecodedFormats().size()), count(" quad is "));
}

// The shell's settings as the project would give them: only the graphics target matters here.
PlayerShellSettings s_WindowSettings;

struct WindowDevice
{
    const char* name;
    int targetGlesGraphics;
    GLESAPI api;
    GfxDevice* (*create)();
    bool usesProgram;
};

void PrintTo(const WindowDevice& kind, std::ostream* out) { *out << kind.name; }

class DeviceTestCardWindow : public ::testing::TestWithParam<WindowDevice>
{
};

TEST_P(DeviceTestCardWindow, DrawsInAnSDLWindowUnderXvfb)
{
    const WindowDevice& kind = GetParam();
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
    // rendering surface (the project's context, the drawable's framebuffer with a depth buffer), then
    // the device drawing into it and the present copying it to the window.
    s_WindowSettings.targetGlesGraphics = kind.targetGlesGraphics;
    PlayerEngine engine = InProcessPlayerEngine();
    engine.getSettings = []() -> const PlayerShellSettings& { return s_WindowSettings; };
    SetPlayerEngine(engine);
    struct RestoreEngine
    {
        ~RestoreEngine() { SetPlayerEngine(InProcessPlayerEngine()); }
    } restoreEngine;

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
    ASSERT_EQ(kind.api, surface.context->API());
    // The view stands in portrait until an orientation turns it; the card keeps its pixels square.
    ASSERT_GT(surface.systemW, 0u);
    ASSERT_GT(surface.systemH, 0u);
    {
        ScopedContext current(surface.context);
        BindDefaultFramebuffer(&surface);
        DeviceScope device(kind.create);
        std::unique_ptr<DeviceTestCard> card = MakeCard(*device);
        ASSERT_TRUE(card->IsReady()) << card->Error();
        EXPECT_EQ(kind.usesProgram, card->UsesProgram());
        DrawReadAndCheck(*card, int(surface.systemW), int(surface.systemH), std::string("sdl-window-") + kind.name);
        EXPECT_TRUE(card->UsesRenderTexture());
        display.Present();
    }
    DisplayManager::Destroy();
}

const WindowDevice kWindowDevices[] = {
    {"gles20", 1, GLESAPI::kGLES20, &CreateGfxDeviceGLES20, true},
    {"gles11", 0, GLESAPI::kGLES11, &CreateGfxDeviceGLES, false},
};
INSTANTIATE_TEST_SUITE_P(, DeviceTestCardWindow, ::testing::ValuesIn(kWindowDevices),
                         [](const ::testing::TestParamInfo<WindowDevice>& info) { return std::string(info.param.name); });

TEST(DeviceTestCard, DrawsOnTheES11Device)
{
    TestSupport::HeadlessGLContext gl(TestSupport::HeadlessGLContext::API::kGLES11, kWidth, kHeight);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    DeviceScope device(&CreateGfxDeviceGLES);
    std::unique_ptr<DeviceTestCard> card = MakeCard(*device);
    ASSERT_TRUE(card->IsReady()) << card->Error();
    EXPECT_FALSE(card->UsesProgram()) << "no GPU programs here: the triangle is drawn fixed-function";
    DrawReadAndCheck(*card, kWidth, kHeight, "headless-gles11");
}
} // namespace
} // namespace Tarne
