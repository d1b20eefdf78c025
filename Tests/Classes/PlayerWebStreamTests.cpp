// The real player on the web-stream sample project against a loopback HTTP server: the project's
// script downloads the web stream that the web stream writer made of the treasure bundle, yields
// on it, loads the bundle's prefab and puts a copy into the scene, then quits the player. On the
// level-stream sample project, a scene stream's levels load while the download still runs.

#include "TarneTestPaths.h"
#include "Runtime/Misc/WebStreamLayout.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/LoopbackHttpServer.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::TemporaryFolder;
using TarneTest::HttpAnswer;
using TarneTest::HttpRequest;
using TarneTest::LoopbackHttpServer;

namespace
{
const std::string kProject = TARNE_STREAM_SAMPLE_PROJECT_PATH;
constexpr const char* kInstantiated = "BundleLoader: instantiated Treasure(Clone) from treasure\n";
constexpr const char* kInScene = "BundleLoader: Treasure(Clone) is in the scene\n";
// Headless frames spin without waiting, some microseconds each, while the loopback answer takes
// wall time: on a loaded machine twenty thousand frames ran out before the server was scheduled.
// The limit is the game-clock bound of a run whose script never resumes; the wall-clock bound is
// the child's own timeout.
constexpr const char* kFrameLimit = "--frames=4000000";

std::string ReadWhole(const std::string& path)
{
    std::string text;
    Tarne::ReadStringFromFile(text, path);
    return text;
}

class PlayerWebStream : public ::testing::Test
{
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
        m_Stream = ReadWhole(kProject + "/treasure.tarne3d");
        ASSERT_GT(m_Stream.size(), 64u) << "the StreamSampleProject target writes the stream";
    }

    // One headless run of the player; the script quits it once it is through.
    std::string Run(const LoopbackHttpServer& server, const std::string& version)
    {
        std::vector<std::string> env = PlayerEnvironment(m_Home);
        env.push_back("TARNE_SAMPLE_BUNDLE_URL=" + server.Url("/treasure.tarne3d"));
        env.push_back("TARNE_SAMPLE_BUNDLE_VERSION=" + version);
        ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", kFrameLimit, kProject}, env);
        EXPECT_TRUE(player.Started());
        EXPECT_EQ(0, player.Finish(60)) << player.Output();
        EXPECT_NE(std::string::npos, player.Output().find("Loaded level 0 (): 1 game objects: Loader\n"))
            << player.Output();
        return player.Output();
    }

    HttpAnswer Serve(const std::string& body) const
    {
        HttpAnswer answer;
        answer.headers = {{"Content-Type", "application/octet-stream"}};
        answer.body = body;
        return answer;
    }

    TemporaryFolder m_Home;
    std::string m_Stream;
};

TEST_F(PlayerWebStream, ScriptDownloadsTheStreamYieldsOnItAndInstantiatesTheBundlesPrefab)
{
    LoopbackHttpServer server([&](const HttpRequest&) { return Serve(m_Stream); });
    const std::string output = Run(server, "");
    EXPECT_NE(std::string::npos, output.find(kInstantiated)) << output;
    EXPECT_NE(std::string::npos, output.find(kInScene)) << output;
    EXPECT_EQ(std::string::npos, output.find("BundleLoader: error")) << output;
    EXPECT_EQ(1u, server.Requests().size());
}

TEST_F(PlayerWebStream, CachedDownloadIsWrittenToTheCacheAndTheSecondRunLoadsItWithoutDownloading)
{
    LoopbackHttpServer server([&](const HttpRequest&) { return Serve(m_Stream); });
    const std::string first = Run(server, "3");
    EXPECT_NE(std::string::npos, first.find(" cached to ")) << first;
    EXPECT_NE(std::string::npos, first.find(kInstantiated)) << first;
    ASSERT_EQ(1u, server.Requests().size());

    const std::string second = Run(server, "3");
    EXPECT_NE(std::string::npos, second.find(kInstantiated)) << second;
    EXPECT_NE(std::string::npos, second.find(kInScene)) << second;
    EXPECT_EQ(1u, server.Requests().size()) << "the second run came from the cache";

    // Another version of the same URL is not in the cache.
    const std::string other = Run(server, "4");
    EXPECT_NE(std::string::npos, other.find(kInstantiated)) << other;
    EXPECT_EQ(2u, server.Requests().size());
}

TEST_F(PlayerWebStream, DamagedStreamsReportTheirOwnMessageAsTheDownloadsError)
{
    struct Case
    {
        const char* what;
        std::string body;
        const char* error;
    };
    std::string garbled = m_Stream;
    // Past the header, into the compressed payload: the decoder or the directory reader refuses it.
    for (size_t i = garbled.size() - 40; i < garbled.size(); ++i)
        garbled[i] = static_cast<char>(~garbled[i]);
    const Case cases[] = {
        {"truncated", m_Stream.substr(0, m_Stream.size() - 30), "BundleLoader: error: Bad file length.\n"},
        {"garbled payload", garbled, "BundleLoader: error: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server([&](const HttpRequest&) { return Serve(c.body); });
        const std::string output = Run(server, "");
        EXPECT_NE(std::string::npos, output.find(c.error)) << output;
        EXPECT_EQ(std::string::npos, output.find(kInstantiated)) << output;
    }
}

// A stored scene stream of the level-stream project's three levels (each a level file and its
// shared assets): the first level at the front, the second and third past a gap that puts them
// beyond the first 131072-byte chunk. Each level ends with its shared assets file.
std::string LevelStream(size_t& firstLevelEnd)
{
    using namespace Tarne::WebStreamWriter;
    const std::string folder = std::string(TARNE_LEVEL_STREAM_PROJECT_PATH) + "/StreamedLevels/Data/";
    std::vector<PayloadFile> files;
    for (const char* level : {"LevelOne", "LevelTwo", "LevelThree"})
        for (const std::string suffix : {"", ".sharedAssets"})
        {
            const std::string name = std::string("BuildPlayer-") + level + suffix;
            const std::string bytes = ReadWhole(folder + name);
            files.push_back({name, Bytes(bytes.begin(), bytes.end())});
        }
    size_t directory = 4;
    for (const PayloadFile& f : files)
        directory += f.name.size() + 1 + 8;
    std::vector<uint32_t> offsets;
    size_t at = (directory + 3) & ~size_t(3);
    for (size_t i = 0; i < files.size(); ++i)
    {
        if (i == 2)
            at = 200000;
        offsets.push_back(static_cast<uint32_t>(at));
        at = (at + files[i].data.size() + 3) & ~size_t(3);
    }
    Bytes payload;
    AppendU32(payload, static_cast<uint32_t>(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
    {
        AppendString(payload, files[i].name);
        AppendU32(payload, offsets[i]);
        AppendU32(payload, static_cast<uint32_t>(files[i].data.size()));
    }
    StreamLayout layout;
    layout.compressed = false;
    layout.levelsBeforeReady = 1;
    for (size_t i = 0; i < files.size(); ++i)
    {
        payload.resize(offsets[i], 0);
        payload.insert(payload.end(), files[i].data.begin(), files[i].data.end());
        if (i % 2 == 1)
            layout.levelEnds.push_back(static_cast<uint32_t>(payload.size()));
    }
    const Bytes stream = WrapWebStream(layout, static_cast<uint32_t>(payload.size()), payload);
    firstLevelEnd = stream.size() - payload.size() + layout.levelEnds[0];
    return std::string(stream.begin(), stream.end());
}

// The real player on the level-stream project: the server sends the first chunk of the stream
// and holds the rest back; the script's yield resumes, the first level loads and its object is in
// the scene while the download waits; once the rest is sent, the third level loads too.
TEST(ProgressiveStreams, ThePlayerLoadsAStreamedLevelWhileTheRestOfTheStreamDownloads)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    size_t firstLevelEnd = 0;
    const std::string stream = LevelStream(firstLevelEnd);
    constexpr size_t kChunk = 131072;
    ASSERT_LT(firstLevelEnd, kChunk);
    ASSERT_GT(stream.size(), 200000u);
    LoopbackHttpServer server([&](const HttpRequest&) {
        HttpAnswer answer;
        answer.headers = {{"Content-Type", "application/octet-stream"}};
        answer.body = stream;
        answer.holdAfter = kChunk + 1024;
        return answer;
    });
    TemporaryFolder home;
    std::vector<std::string> env = PlayerEnvironment(home);
    env.push_back("TARNE_SAMPLE_LEVELS_URL=" + server.Url("/levels.tarne3d"));
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", kFrameLimit, TARNE_LEVEL_STREAM_PROJECT_PATH}, env);
    ASSERT_TRUE(player.Started());
    const bool loadedFirst = player.WaitForOutput("StreamedLevels: loaded LevelOne with First Arrival\n", 30);
    const std::string whileHeld = player.Output();
    server.Release();
    EXPECT_EQ(0, player.Finish(60)) << player.Output();
    EXPECT_TRUE(loadedFirst) << whileHeld;
    EXPECT_NE(std::string::npos, whileHeld.find("StreamedLevels: ready, LevelOne True, LevelThree False\n")) << whileHeld;
    EXPECT_NE(std::string::npos, player.Output().find("StreamedLevels: loaded LevelThree with Last Arrival\n"))
        << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("StreamedLevels: error")) << player.Output();
}
} // namespace
