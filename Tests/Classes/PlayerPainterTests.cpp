// The real player on the scripted sample project with the project's gradient picture served on
// loopback: the Painter script names the checker texture of its scene field (decoded from the
// builder's PNG) and the texture that its download of the builder's JPEG gives. The run's
// screenshot decodes through the engine's own decoder to the pixels libpng reads from it.

#include "TarneTestPaths.h"
#include "Classes/PngImage.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/LoopbackHttpServer.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Tarne::TestSupport;
using namespace TarneTest;

const std::string kProject = TARNE_SCRIPT_SAMPLE_PROJECT_PATH;

TEST(PlayerPainter, NamesTheSceneTextureAndTheDownloadedPicture)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    std::string jpeg;
    ASSERT_TRUE(Tarne::ReadStringFromFile(jpeg, kProject + "/Data/gradient.jpg"))
        << "the ScriptSampleProject target writes the picture";
    LoopbackHttpServer server([&](const HttpRequest&) {
        HttpAnswer answer;
        answer.headers = {{"Content-Type", "image/jpeg"}};
        answer.body = jpeg;
        return answer;
    });
    TemporaryFolder home;
    std::vector<std::string> env = PlayerEnvironment(home);
    env.push_back("TARNE_SAMPLE_IMAGE_URL=" + server.Url("/gradient.jpg"));
    const std::string shot = home.Path() + "/shot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=600", "--screenshot=" + shot, kProject}, env);
    ASSERT_TRUE(player.Started());
    // 600 frames of the whole lit scene on a software rasteriser: slow on a loaded two-core machine.
    ASSERT_EQ(0, player.Finish(180)) << player.Output();
    const std::string output = player.Output();
    const size_t checker = output.find("Painter: checker 64x64\n");
    EXPECT_NE(std::string::npos, checker) << output;
    EXPECT_NE(std::string::npos, output.find("Painter: gradient.jpg 128x64\n", checker)) << output;
    EXPECT_EQ(1u, server.Requests().size());

    std::string file;
    ASSERT_TRUE(Tarne::ReadStringFromFile(file, shot)) << output;
    Tarne::Image decoded;
    Tarne::ImageDecodeIntoImage target(decoded);
    ASSERT_TRUE(Tarne::DecodePNGImage(target, file.data(), file.size()));
    Tarne::RGBAImage expected;
    std::string error;
    ASSERT_TRUE(Tarne::ReadPngFile(shot, expected, error)) << error;
    ASSERT_EQ(expected.width, decoded.GetWidth());
    ASSERT_EQ(expected.height, decoded.GetHeight());
    ASSERT_GT(expected.width, 0);
    int differing = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
        {
            // ARGB32, bottom row first, against RGBA top row first.
            const uint8_t* argb =
                decoded.GetImageData() + size_t(expected.height - 1 - y) * size_t(decoded.GetRowBytes()) + size_t(x) * 4;
            const uint8_t* rgba = &expected.pixels[(size_t(y) * size_t(expected.width) + size_t(x)) * 4];
            differing += argb[0] != rgba[3] || argb[1] != rgba[0] || argb[2] != rgba[1] || argb[3] != rgba[2];
        }
    EXPECT_EQ(0, differing);
}
} // namespace
