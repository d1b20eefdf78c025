/*
 * Runs the game centre glue against an in-process service and notes each callback a script would
 * get as text, such as "ScoreCallbackWrapper(1)". A request is made when the host launches, its
 * completion arrives on a later turn of the host, and the queued callback is delivered by a
 * following frame. The invoker, the queue and the recorded calls are shared by the whole process,
 * so the fixture clears them around each test.
 */
#include "Classes/GameCenter.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/InProcessGameCenter.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Tarne;

namespace
{
std::vector<std::string> s_Calls;

// Stands in for the call into the scripts. The no-argument marker is written as "()", so it can't
// be mistaken for a real argument of 0, which is written "(0)".
bool Record(const char* method, int32_t argument)
{
    s_Calls.push_back(std::string(method) + (argument == kGameCenterNoArgument ? "()" : "(" + std::to_string(argument) + ")"));
    return true;
}

// A headless host with the in-process game centre; completions run on later turns, and each
// turn drains one queued callback as a frame would.
class GameCenterGlue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGameCenterForTests();
        s_Calls.clear();
        SetGameCenterInvoker(&Record);
        // A completion is handed to the host with no delay, so it runs on one of the host's turns
        // and never inside the request itself. "Hero" and "G:1" are the name and id the sign-in
        // test expects.
        m_Local = std::make_shared<InProcessGameCenter>(
            [this](std::function<void()> fn) { m_Host.PerformAfterDelay(std::move(fn), 0.0); }, "Hero", "G:1");
        m_Host.Services().gameCenter = m_Local;
    }
    void TearDown() override
    {
        SetGameCenterInvoker(nullptr);
        ResetGameCenterForTests();
    }

    // Runs the launch function, then 30 frames, and stops the host. The count is not reset here
    // and the stop needs exactly 30, so a test that calls Run again must first set m_Frames to 0
    // or the host would not be stopped.
    void Run(std::function<void()> launch)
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
            launch();
            m_Host.StartFrameSource([this]() {
                // One queued callback is delivered per frame, so 30 frames leave room for a
                // request whose answer takes several turns.
                RunGameCenterCallbacks();
                if (++m_Frames == 30)
                    m_Host.Stop(0);
            }, 1);
        };
        m_Host.Run(delegate);
    }

    HeadlessHost m_Host;
    std::shared_ptr<InProcessGameCenter> m_Local;
    int m_Frames = 0;
};
} // namespace

// The host is not running here, so the refusal has to reach the script inside the call, without
// the queue.
TEST_F(GameCenterGlue, FriendsBeforeSignInAreRefusedAtOnce)
{
    TestSupport::LogCapture log;
    GameCenterLoadFriends();
    EXPECT_EQ(std::vector<std::string>{"FriendsCallbackWrapper(0)"}, s_Calls);
    EXPECT_TRUE(log.Contains("Must authenticate first\n"));
    EXPECT_EQ("", GameCenterUserName());
}

TEST_F(GameCenterGlue, SignInAnswersThroughTheQueueAndASecondSignInAtOnce)
{
    Run([]() { GameCenterAuthenticate(); });
    EXPECT_EQ(std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}, s_Calls);
    EXPECT_TRUE(GameCenterIsAuthenticated());
    EXPECT_EQ("Hero", GameCenterUserName());
    EXPECT_EQ("G:1", GameCenterUserID());
    GameCenterAuthenticate();
    EXPECT_EQ("AuthenticateCallbackWrapper(1)", s_Calls.back());
}

TEST_F(GameCenterGlue, TheSignInsPhotoIsTakenOnceAndBeforeTheAnswer)
{
    GameCenterPhoto photo;
    // The photo carries both an image and an error, and both have to reach the taker.
    photo.image = GameCenterImage{3, 2, {1, 2, 3}};
    photo.error = "slow";
    m_Local->SetPlayerPhoto(photo);
    GameCenterPhoto taken;
    Run([&]() {
        GameCenterAuthenticate();
        // No frame has run yet, so replacing the invoker after the request is still in time for
        // its answer.
        SetGameCenterInvoker([](const char* method, int32_t argument) {
            GameCenterPhoto early;
            EXPECT_TRUE(GameCenterTakePlayerPhoto(early)) << "the photo is there when the answer comes";
            EXPECT_TRUE(early.image.has_value());
            EXPECT_EQ(3, early.image->width);
            EXPECT_EQ("slow", early.error);
            return Record(method, argument);
        });
    });
    EXPECT_EQ(std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}, s_Calls);
    EXPECT_FALSE(GameCenterTakePlayerPhoto(taken)) << "taken once";
}

TEST_F(GameCenterGlue, ProgressIsReportedOnlyAboveWhatTheCacheHolds)
{
    TestSupport::LogCapture log;
    Run([]() { GameCenterAuthenticate(); });
    auto runAgain = [this](std::function<void()> launch) {
        // Starts the frame count again so that the next Run stops.
        m_Frames = 0;
        s_Calls.clear();
        Run(std::move(launch));
    };
    runAgain([]() {
        GameCenterReportProgress(100.0, "dragon"); // fills the cache first, then reports
        GameCenterReportScore(420, "arena");
    });
    // The score's answer comes first although it was asked for second, because the progress report
    // waits for the cache to load.
    EXPECT_EQ((std::vector<std::string>{"ScoreCallbackWrapper(1)", "ProgressCallbackWrapper(1)"}), s_Calls);
    EXPECT_EQ(2, m_Local->Reports());
    EXPECT_EQ(420, m_Local->BestScore("arena"));
    // The cache now holds 100 for "dragon". Neither 100 nor 50 is above it, so both are answered
    // with 0 and the service's count stays at 2.
    runAgain([]() {
        GameCenterReportProgress(100.0, "dragon"); // already complete
        GameCenterReportProgress(50.0, "dragon");
    });
    EXPECT_EQ(2, m_Local->Reports()) << "the server is not contacted again";
    EXPECT_EQ((std::vector<std::string>{"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(0)"}), s_Calls);
    EXPECT_TRUE(log.Contains("Already reported dragon\n"));
}

// The script gets no callback at all in this case: the log line is the only trace.
TEST_F(GameCenterGlue, AFailedCacheLoadOnlyPrints)
{
    TestSupport::LogCapture log;
    Run([]() { GameCenterReportProgress(10.0, "first-blood"); }); // not signed in: the load fails
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_TRUE(log.Contains("Failed to populate achievement cache\n"));
}

TEST_F(GameCenterGlue, QueuedCallbacksArriveOnePerFrameInOrderAndMayQueueAgain)
{
    static const char* const kMethods[] = {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
    // The fifth entry carries no argument, to show that the marker passes through the queue
    // unchanged.
    for (int i = 0; i < 10; ++i)
        QueueGameCenterCallback(kMethods[i], i == 4 ? kGameCenterNoArgument : i);
    std::vector<std::string> expected;
    for (int frame = 0; frame < 10; ++frame)
    {
        RunGameCenterCallbacks();
        expected.push_back(std::string(kMethods[frame]) + (frame == 4 ? "()" : "(" + std::to_string(frame) + ")"));
        EXPECT_EQ(expected, s_Calls) << "after frame " << frame;
    }
    RunGameCenterCallbacks();
    EXPECT_EQ(10u, s_Calls.size()) << "an empty queue delivers nothing";

    // A delivered record that queues the next one (a script answering a callback with a new
    // request) must not wait on the queue it is being drained from.
    QueueGameCenterTask([]() { QueueGameCenterCallback("Again", 1); });
    // The first call runs the task, which queues "Again", and the second delivers it.
    RunGameCenterCallbacks();
    RunGameCenterCallbacks();
    EXPECT_EQ("Again(1)", s_Calls.back());
}

TEST_F(GameCenterGlue, ALeaderboardRangeReachingTheLargestRankStillHoldsRankOne)
{
    Run([]() { GameCenterAuthenticate(); });
    m_Frames = 0;
    Run([]() { GameCenterReportScore(420, "arena"); });
    const struct
    {
        // One score is stored, so only a range that includes rank 1 finds anything. From 1 with a
        // count of INT_MAX, from + count is one more than an int can hold, and the range must
        // still find that score.
        int from, count;
        size_t scores;
    } cases[] = {{1, 10, 1}, {1, INT_MAX, 1}, {INT_MAX, INT_MAX, 0}, {2, 5, 0}, {1, 0, 0}};
    for (const auto& c : cases)
    {
        GameCenterLeaderboardQuery query;
        query.category = "arena";
        query.rangeFrom = c.from;
        query.rangeCount = c.count;
        // No case expects 99, so a completion that never ran fails the check. The completion
        // writes to this variable by reference and therefore has to run before the loop's next
        // round.
        size_t scores = 99;
        m_Local->LoadScores(query, [&scores](bool, const GameCenterLeaderboardResult& result) { scores = result.scores.size(); });
        m_Frames = 0;
        // Nothing is launched: the run only gives the host the turns it needs to deliver the
        // completion queued above.
        Run([]() {});
        EXPECT_EQ(c.scores, scores) << "from " << c.from << " count " << c.count;
    }
}
