/*
 * Tests where movie paths may lead, how a movie pauses and resumes the engine, and how touches or
 * a missing file end it. The fixture replaces the engine's pause function with one that records
 * each state, and writes a small clip under Data/Raw. Run starts a HeadlessHost whose launch
 * callback plays the movie and schedules timed steps; those steps note what they see, and the
 * expectations after Run compare the notes.
 */
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/InProcessServices.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/MoviePlayback.h"
#include "Classes/PlayerEngine.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Tarne;

namespace
{
// File-level so that the pause lambda, which captures nothing, can reach it.
std::vector<int> s_Pauses;

class MoviePlayback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Pauses.clear();
        // Starts from the in-process engine and replaces one function, so the others behave as
        // usual.
        PlayerEngine engine = InProcessPlayerEngine();
        engine.setPlayerPause = [](int state) { s_Pauses.push_back(state); };
        SetPlayerEngine(engine);
        std::filesystem::create_directories(m_Folder.Path() + "/Data/Raw/clips");
        // The temporary stream closes at the end of this statement, so the clip is on disk before
        // the test body runs.
        std::ofstream(m_Folder.Path() + "/Data/Raw/clips/intro.mp4") << "movie";
    }
    void TearDown() override
    {
        // Stopped while the recording engine is still installed, so a movie left running by a
        // failed test does not reach the restored one.
        StopMovie();
        SetPlayerEngine(InProcessPlayerEngine());
    }

    // Runs the host, calling launch once; at[i] runs at seconds[i] of the host's clock.
    void Run(HeadlessHost& host, std::function<void()> launch, std::vector<std::pair<double, std::function<void()>>> at = {})
    {
        class Delegate final : public HostDelegate
        {
        public:
            std::function<void()> launch;
            void DidFinishLaunching() override { launch(); }
            void OnLifecycleEvent(HostLifecycleEvent) override {}
            void OnInputEvent(const HostInputEvent&) override {}
        } delegate;
        delegate.launch = [&]() {
            // launch goes first, so the timed steps are scheduled after the test has asked for its
            // movie.
            launch();
            for (auto& [seconds, fn] : at)
                host.PerformAfterDelay(fn, seconds);
        };
        host.Run(delegate);
    }

    InProcessMoviePlayer& Player(HeadlessHost& host)
    {
        // The cast is unchecked and holds only while the host's movie service is an
        // InProcessMoviePlayer.
        return static_cast<InProcessMoviePlayer&>(*host.Services().movies);
    }

    TestSupport::TemporaryFolder m_Folder;
    const uint8_t m_Black[4] = {0, 0, 0, 255};
};
} // namespace

TEST_F(MoviePlayback, PathsResolveInsideDataRawAndOnlyHttpURLsOpen)
{
    // Leading slashes are dropped and the rest is placed under Data/Raw. A ".." component refuses
    // the whole path, while "..hidden.mp4" is an ordinary name. isURL reports the form and not the
    // verdict: file and rtsp addresses are refused but still set it.
    const struct
    {
        const char* path;
        const char* location; // empty: refused
        bool isURL;
    } cases[] = {
        {"clips/intro.mp4", "/b/Data/Raw/clips/intro.mp4", false},
        {"/intro.mp4", "/b/Data/Raw/intro.mp4", false},
        {"//Data/mainData", "/b/Data/Raw/Data/mainData", false},
        {"/", "", false},
        {"http://cdn.example/a.mp4", "http://cdn.example/a.mp4", true},
        {"HTTPS://cdn.example/a.mp4", "HTTPS://cdn.example/a.mp4", true},
        {"file:///etc/passwd", "", true},
        {"rtsp://cam/live", "", true},
        {"../mainData", "", false},
        {"clips/../../../etc/passwd", "", false},
        {"/../outside.mp4", "", false},
        {"clips/..hidden.mp4", "/b/Data/Raw/clips/..hidden.mp4", false},
    };
    for (const auto& c : cases)
    {
        // Reset for each case, so a true left by the previous one cannot hide a missing write.
        bool isURL = false;
        EXPECT_EQ(c.location, MovieLocation(c.path, "/b", &isURL)) << c.path;
        EXPECT_EQ(c.isURL, isURL) << c.path;
    }
    // Modes 0, 1 and 2 map to styles 2, 1 and 0, and mode 3 shares style 0 with mode 2.
    EXPECT_EQ((std::vector<int>{2, 1, 0, 0}),
              (std::vector<int>{MovieControlStyle(0), MovieControlStyle(1), MovieControlStyle(2), MovieControlStyle(3)}));
}

TEST_F(MoviePlayback, AMoviePausesTheEngineWith2AndResumesWith0WhenItEnds)
{
    HeadlessHost host;
    Player(host).SetMovieLength(2.0);
    std::vector<bool> playingAt;
    Run(host, [&]() {
        EXPECT_TRUE(PlayMovie("clips/intro.mp4", m_Black, kMovieControlHidden, 1, m_Folder.Path()));
        EXPECT_TRUE(PlayMovie("clips/intro.mp4", m_Black, kMovieControlHidden, 1, m_Folder.Path())) << "ignored";
        EXPECT_FALSE(Player(host).IsShowing()) << "starts on the next turn";
    }, {{1.0, [&]() { playingAt.push_back(IsMoviePlaying() && Player(host).IsShowing()); }},
        {3.0, [&]() { playingAt.push_back(IsMoviePlaying()); }}});
    // The movie lasts 2 s, so it is showing at 1 s and over at 3 s.
    EXPECT_EQ((std::vector<bool>{true, false}), playingAt);
    // One pause and one resume, although PlayMovie was called twice: the second call returned true
    // but did not pause again.
    EXPECT_EQ((std::vector<int>{2, 0}), s_Pauses);
    EXPECT_EQ(m_Folder.Path() + "/Data/Raw/clips/intro.mp4", Player(host).LastMovie().location);
    EXPECT_EQ(0, Player(host).LastMovie().controlStyle);
}

TEST_F(MoviePlayback, CancelViewIgnoresTouchesInTheFirstHalfSecond)
{
    HeadlessHost host;
    // Far longer than the run needs, so a stop can only come from a touch.
    Player(host).SetMovieLength(100.0);
    std::vector<bool> playingAfterTouch;
    auto touch = [&]() {
        EXPECT_TRUE(IsMovieCancelViewShown());
        MovieTouchEnded(host.Now());
        playingAfterTouch.push_back(IsMoviePlaying());
    };
    // The touch at 0.3 s falls inside the half second and playback goes on; the one at 0.9 s ends
    // it. The cancel view is already shown at both.
    Run(host, [&]() { PlayMovie("clips/intro.mp4", m_Black, kMovieControlCancelOnInput, 2, m_Folder.Path()); },
        {{0.3, touch}, {0.9, touch}});
    EXPECT_EQ((std::vector<bool>{true, false}), playingAfterTouch);
    EXPECT_EQ((std::vector<int>{2, 0}), s_Pauses);
    EXPECT_FALSE(Player(host).IsShowing()) << "the player was stopped";
    EXPECT_FALSE(IsMovieCancelViewShown());
}

TEST_F(MoviePlayback, AMovieThatCannotPlayResumesTheEngineAtOnce)
{
    HeadlessHost host;
    Run(host, [&]() {
        PlayMovie("clips/missing.mp4", m_Black, kMovieControlFull, 1, m_Folder.Path());
        // The missing file is not noticed inside PlayMovie: the movie counts as playing until the
        // host's loop runs, and the engine gets its 2 before the 0.
        EXPECT_TRUE(IsMoviePlaying());
    });
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ((std::vector<int>{2, 0}), s_Pauses);

    s_Pauses.clear();
    // A refused path also returns true, so the empty pause list is what tells it from an accepted
    // one.
    EXPECT_TRUE(PlayMovie("", m_Black, kMovieControlFull, 1, m_Folder.Path()));
    EXPECT_TRUE(PlayMovie("../secret.mp4", m_Black, kMovieControlFull, 1, m_Folder.Path()));
    EXPECT_TRUE(s_Pauses.empty()) << "refused paths pause nothing";
}
