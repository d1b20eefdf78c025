#include "Classes/PngImage.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Utilities/Thread.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Every frame it "renders" is one tile: pixel (px, py) reads back as (px, py, tile number, 255).
// The cameras are game objects standing in for cameras; the projections they are given are kept.
class TileRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return Rectf(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)); }
    // The pixels are filled in even when the call is set to report failure, so a lost image can
    // only come from the returned false. Pixel (2, 1) of a frame 3 wide starts at byte (1 * 3 + 2)
    // * 4 = 20. Coordinates above 255 wrap in their byte, which the wide capture avoids by
    // checking sizes only.
    bool ReadbackScreen(int, int, int w, int h, uint8_t* rgba32) override
    {
        ++readbacks;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
            {
                uint8_t* p = rgba32 + (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
                p[0] = static_cast<uint8_t>(px);
                p[1] = static_cast<uint8_t>(py);
                p[2] = static_cast<uint8_t>(renders);
                p[3] = 255;
            }
        return readbackWorks;
    }
    void GetScreenCameras(std::vector<ScreenshotCamera>& list) override { list = cameras; }
    bool GetCameraProjection(int id, ScreenshotCameraProjection& p) override
    {
        // Starting from the identity, an offset added by the capture stands alone in the matrix
        // that comes back.
        p.projection.SetIdentity();
        p.orthographic = id == orthographicCamera;
        p.pixelWidth = static_cast<float>(width);
        p.pixelHeight = static_cast<float>(height);
        return true;
    }
    // Appends rather than replaces, so entry n of a camera is the projection it was given for tile
    // n.
    void SetCameraProjection(int id, const Matrix4x4f& m) override { projections[id].push_back(m); }
    void RestoreCamera(const ScreenshotCamera& camera) override { restored.push_back(camera.instanceID); }
    void RenderCameras() override
    {
        // Counted before the readback, so tiles are numbered from 1, and 0 in a pixel means that
        // nothing was rendered for it.
        ++renders;
        if (destroyDuringFirstRender != nullptr)
        {
            // Happens after the cameras were offset for the first tile and before they are offset
            // for the second, so the capture has to cope with a camera that vanishes midway. The
            // pointer is cleared so that it happens once.
            Object::DestroyAndUnregister(destroyDuringFirstRender);
            destroyDuringFirstRender = nullptr;
        }
    }

    int width = 3;
    int height = 2;
    bool readbackWorks = true;
    int readbacks = 0;
    int renders = 0;
    std::vector<ScreenshotCamera> cameras;
    int orthographicCamera = 0;
    Object* destroyDuringFirstRender = nullptr;
    std::map<int, std::vector<Matrix4x4f>> projections;
    std::vector<int> restored;
};

class BiasTextures : public TextureServices
{
public:
    void GetTextureMipBiases(std::vector<ScreenshotTextureBias>& list) override
    {
        // The list belongs to the caller and may hold entries already; it is refilled, not
        // extended.
        list.clear();
        for (const auto& [id, texture] : textures)
            list.push_back({id, texture.first, texture.second});
    }
    // Replaces the bias alone and keeps the texture's mip map flag.
    void SetTextureMipBias(int id, float bias) override { textures[id].first = bias; }
    void GetAnisoLimits(int& minLevel, int& maxLevel) override
    {
        minLevel = aniso[0];
        maxLevel = aniso[1];
    }
    void SetAnisoLimits(int minLevel, int maxLevel) override { aniso[0] = minLevel, aniso[1] = maxLevel; }

    std::map<int, std::pair<float, bool>> textures; // bias, has mip maps
    // Minimum and maximum differ from each other and from the 16 used while capturing, so a
    // missing or swapped restore shows up.
    int aniso[2] = {1, 9};
};

// Samples the texture state in the middle of a capture, because by the time the capture returns
// the old values are back and the change could no longer be seen.
class RenderingDuringTiles : public TileRendering
{
public:
    BiasTextures* textures = nullptr;
    std::vector<float> biasesSeen;
    std::vector<int> anisoSeen;
    void RenderCameras() override
    {
        TileRendering::RenderCameras();
        // Stays null unless a test asks for sampling. The vectors then gain two entries per tile,
        // so the first two belong to the first tile.
        if (textures == nullptr)
            return;
        biasesSeen.push_back(textures->textures[1].first);
        biasesSeen.push_back(textures->textures[2].first);
        anisoSeen.push_back(textures->aniso[0]);
        anisoSeen.push_back(textures->aniso[1]);
    }
};

// What the store thread was asked to write.
struct StoredImage
{
    std::string path;
    int width = 0;
    int height = 0;
    // Three bytes per pixel, bottom row first, as handed to the writer.
    std::vector<uint8_t> rgb;
};
// Guards the two vectors below, which the store thread fills while the test may be reading them.
std::mutex s_StoreMutex;
std::vector<StoredImage> s_Stored;
std::vector<std::string> s_StoreEvents;
// Length of the first store in seconds; zero leaves it without a delay.
double s_FirstStoreSeconds = 0.0;
bool s_WriterFails = false;

// Takes the place of the PNG writer and runs on the store thread. The begin and end entries around
// the work make overlapping stores visible, since two at once would give begin, begin. With
// s_WriterFails set, the image is still recorded before false and an error text are returned.
bool RecordingWriter(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error)
{
    {
        // Held for this one entry only, so a slow store does not block a test that wants to look
        // at the events.
        std::lock_guard<std::mutex> lock(s_StoreMutex);
        s_StoreEvents.push_back("begin " + path);
    }
    if (s_StoreEvents.size() == 1 && s_FirstStoreSeconds > 0.0)
        Thread::Sleep(s_FirstStoreSeconds);
    std::lock_guard<std::mutex> lock(s_StoreMutex);
    s_StoreEvents.push_back("end " + path);
    // Copies the pixels, since the buffer is the caller's; a 3 x 2 image takes 3 * 2 * 3 = 18
    // bytes.
    s_Stored.push_back({path, width, height, std::vector<uint8_t>(rgb, rgb + static_cast<size_t>(width) * height * 3)});
    if (s_WriterFails)
        error = "the disk is full";
    return !s_WriterFails;
}

class Screenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenshotPngWriter(&RecordingWriter);
        Install();
    }
    void TearDown() override
    {
        // Comes first because a store still running uses the writer and the static records that
        // the following lines reset.
        WaitForScreenshotStore();
        // An empty path drops a request that a test left open, so it cannot leak into the next
        // one.
        RequestScreenshot(std::string(), 0);
        SetScreenshotPngWriter(nullptr);
        ResetEngineServices();
        s_Stored.clear();
        s_StoreEvents.clear();
        s_FirstStoreSeconds = 0.0;
        s_WriterFails = false;
        // Cameras are looked up by ID, as a test may have destroyed one already and a kept pointer
        // would then dangle.
        for (int id : m_Cameras)
            if (Object* camera = Object::FindLoadedObject(id))
                Object::DestroyAndUnregister(camera);
    }
    void Install()
    {
        EngineServices services{};
        services.rendering = m_Rendering;
        services.textures = &m_Textures;
        SetEngineServices(services);
    }
    Object* AddCamera()
    {
        Object* camera = CreateObject<GameObject>();
        m_Cameras.push_back(camera->GetInstanceID());
        // Lists the camera with a rectangle from 0 to 1 on both axes. The object itself has no
        // camera behaviour; the capture knows it by its instance ID.
        m_Rendering->cameras.push_back({camera->GetInstanceID(), {0.0f, 0.0f, 1.0f, 1.0f}});
        return camera;
    }
    // Does a whole capture and returns the newest stored image. If nothing was stored the result
    // is empty, with both sizes 0; after a failure later in a test it is still the image of an
    // earlier capture.
    StoredImage Capture(const std::string& path, int superSize)
    {
        RequestScreenshot(path, superSize);
        CaptureScreenshotNow();
        WaitForScreenshotStore();
        std::lock_guard<std::mutex> lock(s_StoreMutex);
        return s_Stored.empty() ? StoredImage{} : s_Stored.back();
    }

    RenderingDuringTiles m_OwnRendering;
    // Points at the object above through its base type; RenderCameras is virtual, so the sampling
    // override still runs.
    TileRendering* m_Rendering = &m_OwnRendering;
    BiasTextures m_Textures;
    std::vector<int> m_Cameras;
};

TEST_F(Screenshots, RequestsClampTheFactorAndAnEmptyPathDropsThem)
{
    // The factor is kept within 0 to 16: 20 becomes 16 and -3 becomes 0. No capture follows, so
    // the path is never written to.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {16, 16}, {20, 16}, {-3, 0}};
    for (const auto& [asked, kept] : cases)
    {
        RequestScreenshot("/tmp/a.png", asked);
        EXPECT_TRUE(IsScreenshotRequested());
        EXPECT_EQ(kept, GetRequestedScreenshotSuperSize()) << asked;
    }
    RequestScreenshot(std::string(), 4);
    EXPECT_FALSE(IsScreenshotRequested());
    EXPECT_EQ(0, GetRequestedScreenshotSuperSize());
}

// Below 2 the presented frame is read back once, nothing re-rendered; the request is consumed.
TEST_F(Screenshots, FactorsZeroAndOneReadTheFrameBackAsRGB24)
{
    for (int factor : {0, 1})
    {
        // Both factors share one fixture, so the count starts again for each. The render count
        // needs no reset because it has to stay 0 throughout.
        m_Rendering->readbacks = 0;
        const StoredImage stored = Capture("shot" + std::to_string(factor), factor);
        EXPECT_FALSE(IsScreenshotRequested());
        EXPECT_EQ(1, m_Rendering->readbacks);
        EXPECT_EQ(0, m_Rendering->renders);
        ASSERT_EQ(3, stored.width);
        ASSERT_EQ(2, stored.height);
        // Pixel (2, 1), bottom row first, three bytes each.
        const uint8_t* p = &stored.rgb[(1 * 3 + 2) * 3];
        // Red and green are the pixel's own column and row; blue is the render count, 0 because
        // the presented frame was used.
        EXPECT_EQ((std::vector<uint8_t>{2, 1, 0}), std::vector<uint8_t>(p, p + 3));
    }
}

// Tile (row i, column j) is the (i * m + j)-th render; its pixel (px, py) lands at
// (px * m + j, py * m + i). The perspective camera's offsets are -0.5 and 0 pixel; the
// orthographic one moves the other way. A camera destroyed in the first tile is neither offset
// again nor restored. Mip biases drop by 2 where there are mip maps; anisotropy goes to 16; all
// is restored afterwards.
TEST_F(Screenshots, FactorTwoInterleavesOffsetTilesAndRestoresCamerasAndTextures)
{
    m_OwnRendering.textures = &m_Textures;
    // One texture with mip maps and one without, since only the first should have its bias
    // lowered.
    m_Textures.textures = {{1, {0.25f, true}}, {2, {0.5f, false}}};
    Object* perspective = AddCamera();
    Object* orthographic = AddCamera();
    Object* destroyed = AddCamera();
    // Taken now because the object no longer exists after the capture, while its recorded
    // projections are still looked up by ID.
    const int destroyedID = destroyed->GetInstanceID();
    m_Rendering->orthographicCamera = orthographic->GetInstanceID();
    m_Rendering->destroyDuringFirstRender = destroyed;

    const StoredImage stored = Capture("big", 2);
    ASSERT_EQ(6, stored.width);
    ASSERT_EQ(4, stored.height);
    EXPECT_EQ(4, m_Rendering->renders);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            // Works back from the stored pixel to its tile. Pixel (3, 2) has column 1 and row 0,
            // so it comes from render 0 * 2 + 1 + 1 = 2, at position (1, 1) of that tile.
            const uint8_t* p = &stored.rgb[(static_cast<size_t>(y) * 6 + static_cast<size_t>(x)) * 3];
            const int row = y % 2, column = x % 2;
            EXPECT_EQ(x / 2, p[0]) << x << "," << y;
            EXPECT_EQ(y / 2, p[1]) << x << "," << y;
            EXPECT_EQ(row * 2 + column + 1, p[2]) << "tile of " << x << "," << y;
        }

    const std::vector<Matrix4x4f>& p = m_Rendering->projections[perspective->GetInstanceID()];
    ASSERT_EQ(4u, p.size());
    // Clip space runs from -1 to 1, a length of 2, so one pixel of a frame 3 wide and 2 high
    // measures 2/3 by 1.
    const float pixelX = 2.0f / 3.0f, pixelY = 2.0f / 2.0f; // one pixel in clip space
    const float expected[4][2] = {{-0.5f, -0.5f}, {0.0f, -0.5f}, {-0.5f, 0.0f}, {0.0f, 0.0f}};
    for (int tile = 0; tile < 4; ++tile)
    {
        // Elements 8 and 9 are multiplied by the depth, which the perspective divide takes out
        // again, so the shift is the same number of pixels at any distance. Element 12, the
        // translation, must stay 0, as its effect would shrink with distance.
        EXPECT_NEAR(expected[tile][0] * pixelX, p[tile][8], 1e-6f) << tile;
        EXPECT_NEAR(expected[tile][1] * pixelY, p[tile][9], 1e-6f) << tile;
        EXPECT_EQ(0.0f, p[tile][12]);
    }
    const std::vector<Matrix4x4f>& o = m_Rendering->projections[orthographic->GetInstanceID()];
    ASSERT_EQ(4u, o.size());
    // An orthographic projection has no divide by depth, so the shift goes into the translation in
    // elements 12 and 13. Its sign is opposite because the perspective divide is by the negated
    // depth.
    EXPECT_NEAR(0.5f * pixelX, o[0][12], 1e-6f);
    EXPECT_NEAR(0.5f * pixelY, o[0][13], 1e-6f);
    EXPECT_EQ(0.0f, o[0][8]);
    EXPECT_EQ(1u, m_Rendering->projections[destroyedID].size()) << "offset for the first tile only";
    // Restored in list order, without the camera that was destroyed.
    EXPECT_EQ((std::vector<int>{perspective->GetInstanceID(), orthographic->GetInstanceID()}), m_Rendering->restored);

    // Texture 1 is rendered with 0.25 - 2 = -1.75, and texture 2, without mip maps, keeps 0.5.
    EXPECT_EQ((std::vector<float>{-1.75f, 0.5f}), std::vector<float>(m_OwnRendering.biasesSeen.begin(),
                                                                      m_OwnRendering.biasesSeen.begin() + 2));
    EXPECT_EQ((std::vector<int>{16, 16}), std::vector<int>(m_OwnRendering.anisoSeen.begin(),
                                                           m_OwnRendering.anisoSeen.begin() + 2));
    EXPECT_EQ(0.25f, m_Textures.textures[1].first);
    EXPECT_EQ(0.5f, m_Textures.textures[2].first);
    EXPECT_EQ(1, m_Textures.aniso[0]);
    EXPECT_EQ(9, m_Textures.aniso[1]);
}

// The second capture starts its store only once the first file is written.
TEST_F(Screenshots, ASecondCaptureWaitsForTheFirstStore)
{
    // Makes the first store slow enough that a second capture which did not wait would return
    // before it ended.
    s_FirstStoreSeconds = 0.05;
    RequestScreenshot("first", 0);
    CaptureScreenshotNow();
    RequestScreenshot("second", 0);
    CaptureScreenshotNow();
    {
        // The second store may be running at this point, so the events are read under the lock.
        // Its begin entry may or may not be there yet, hence at least two events and not an exact
        // number.
        std::lock_guard<std::mutex> lock(s_StoreMutex);
        ASSERT_GE(s_StoreEvents.size(), 2u);
        EXPECT_EQ("end first", s_StoreEvents[1]) << "the first store was done when the second capture returned";
    }
    WaitForScreenshotStore();
    EXPECT_EQ((std::vector<std::string>{"begin first", "end first", "begin second", "end second"}), s_StoreEvents);
}

TEST_F(Screenshots, ReadbackAndStoreFailuresAreReported)
{
    LogCapture log;
    m_Rendering->readbackWorks = false;
    // Factor 0 reads the presented frame and factor 2 renders tiles; both ways have to report a
    // failed readback.
    for (int factor : {0, 2})
    {
        Capture("lost", factor);
        EXPECT_FALSE(IsScreenshotRequested()) << "the request is dropped";
    }
    EXPECT_TRUE(s_Stored.empty());
    const std::string text = log.Text();
    const size_t first = text.find("Failed to capture screen shot");
    ASSERT_NE(std::string::npos, first);
    // Searching from one character past the first match finds a second message, one for each
    // factor.
    EXPECT_NE(std::string::npos, text.find("Failed to capture screen shot", first + 1)) << "both factors";

    // Readback works again here, so the failure can only come from the window having no width.
    m_Rendering->width = 0;
    m_Rendering->readbackWorks = true;
    // Clears the earlier messages, which contain the same text and would satisfy the check below.
    log.Clear();
    Capture("empty window", 0);
    EXPECT_NE(std::string::npos, log.Text().find("Failed to capture screen shot"));

    m_Rendering->width = 3;
    s_WriterFails = true;
    log.Clear();
    Capture("full disk", 0);
    EXPECT_NE(std::string::npos, log.Text().find("Failed to store screen shot"));
    // The message joins the path and the writer's own error text. It arises on the store thread,
    // and Capture has waited for that thread before the log is read.
    EXPECT_NE(std::string::npos, log.Text().find("full disk: the disk is full"));
}

// 16 x 1920 x 1080 would take 2 GB: the factor is lowered to what fits 16384 a side and 256 MB.
TEST_F(Screenshots, OversizedFactorsAreLoweredWithAWarning)
{
    struct Case
    {
        // An expected 1 means the plain frame without supersampling, and 0 means that no capture
        // is possible at all.
        int factor, width, height, expected;
    };
    const Case cases[] = {
        {16, 1920, 1080, 5},   // 5 x 5 x 1920 x 1080 x 4 = 207 MB; 6 would be 299 MB
        {16, 960, 640, 10},    // 10 x 10 x 2.46 MB = 246 MB
        {16, 2000, 10, 8},     // 8 x 2000 = 16000 pixels a side
        {4, 960, 640, 4},      // within bounds
        {0, 960, 640, 1},
        {2, 16384, 16, 1},     // no supersampling fits: the frame itself
        {1, 16385, 4, 0},      // not even the frame
        {2, 0, 640, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, LimitScreenshotSuperSize(c.factor, c.width, c.height))
            << c.factor << " " << c.width << "x" << c.height;

    // Goes through a real capture with the side limit: 9 * 2000 = 18000 is over 16384, while 8 *
    // 2000 = 16000 fits. The height of 3 keeps the image small, at 16000 x 24 pixels.
    m_Rendering->width = 2000;
    m_Rendering->height = 3;
    LogCapture log;
    const StoredImage stored = Capture("wide", 16);
    EXPECT_EQ(16000, stored.width);
    EXPECT_EQ(24, stored.height);
    // A factor of 8 takes 8 * 8 tiles, so the lowered factor governs the rendering as well as the
    // size.
    EXPECT_EQ(64, m_Rendering->renders);
    EXPECT_NE(std::string::npos, log.Text().find("Screen shot super size 16 lowered to 8")) << log.Text();
    EXPECT_EQ(std::string::npos, log.Text().find("Failed")) << log.Text();
}

// Through the player's PNG writer: three channels, the top row of the file is the frame's top.
TEST_F(Screenshots, ThePngHasThreeChannelsTopRowFirst)
{
    // Replaces the recording writer of the fixture, so s_Stored stays empty and the result of
    // Capture is not used; the file is checked instead.
    SetScreenshotPngWriter(&WriteScreenshotPNGFile);
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.Path() + "/shot.png";
    Capture(path, 0);

    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The header bytes read next are at 24 and 25: 8 bytes of signature, 8 of chunk length and
    // type, then 4 each for width and height.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(8, bytes[24]) << "bits per channel";
    EXPECT_EQ(2, bytes[25]) << "colour type 2: RGB, no alpha";

    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(path, image, error)) << error;
    ASSERT_EQ(3, image.width);
    ASSERT_EQ(2, image.height);
    // Green holds the frame's row. The frame is read bottom row first and a PNG starts at the top,
    // so the first file row must show 1 and the second, starting at pixel 3, must show 0.
    EXPECT_EQ(1, image.pixels[1]) << "the first row of the file is the frame's row 1, its top";
    EXPECT_EQ(0, image.pixels[(3 + 0) * 4 + 1]);
}
} // namespace
} // namespace Tarne
