// The real player on the scripted sample project with the project's gradient picture served on
// loopback: the Painter script names the checker texture of its scene field (decoded from the
// builder's PNG) and the texture that its download of the builder's JPEG gives.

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
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=600", kProject}, env);
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(60)) << player.Output();
    const std::string output = player.Output();
    const size_t checker = output.find("Painter: checker 64x64\n");
    EXPECT_NE(std::string::npos, checker) << output;
    EXPECT_NE(std::string::npos, output.find("Painter: gradient.jpg 128x64\n", checker)) << output;
    EXPECT_EQ(1u, server.Requests().size());
}
} // namespace
