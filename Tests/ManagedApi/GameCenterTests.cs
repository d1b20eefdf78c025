using System;
using System.Threading;
using TarneEngine.SocialPlatforms;
using TarneEngine.SocialPlatforms.GameCenter;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The game centre as scripts drive it, against the host's in-process game centre: answers
    // come back through the frame's callback queue, on the main thread.
    public static class GameCenterTests
    {
        static int s_MainThread;

        static void OnMainThread()
        {
            Assert.Equal(s_MainThread, Thread.CurrentThread.ManagedThreadId, "callback on the main thread");
        }

        static GameCenterPlatform SignedIn()
        {
            MainLoop.ResetServices();
            s_MainThread = Thread.CurrentThread.ManagedThreadId;
            GameCenterPlatform platform = new GameCenterPlatform();
            bool? signedIn = null;
            platform.Authenticate(platform.localUser, ok => { OnMainThread(); signedIn = ok; });
            Assert.Equal(null, signedIn, "the answer waits for the frame");
            MainLoop.RunFrames(3);
            Assert.Equal(true, signedIn, "signed in");
            return platform;
        }

        public static void SigningInFillsTheLocalUser()
        {
            MainLoop.ResetServices();
            GameCenterPlatform platform = new GameCenterPlatform();
            bool? friends = null;
            platform.LoadFriends(platform.localUser, ok => friends = ok);
            Assert.Equal(false, friends, "friends before sign-in are refused at once");
            bool? reported = null;
            platform.ReportScore(1, "arena", ok => reported = ok);
            Assert.Equal(false, reported, "a score before sign-in is refused at once");

            platform = SignedIn();
            ILocalUser user = platform.localUser;
            Assert.True(user.authenticated, "authenticated");
            Assert.Equal("Hero", user.userName, "alias");
            Assert.Equal("G:1", user.id, "player id");
            Assert.True(!((LocalUser)user).underage, "not underage");
            Texture2D image = ((LocalUser)user).image;
            Assert.True(image != null, "a user image");
            Assert.Equal(76, image.width, "the placeholder's width, the service having no photo");
            Assert.Equal(76, image.height, "the placeholder's height");
        }

        public static void ReportedScoresComeBackFromLoads()
        {
            GameCenterPlatform platform = SignedIn();
            bool? reported = null;
            platform.ReportScore(0x100000005L, "arena", ok => { OnMainThread(); reported = ok; });
            MainLoop.RunFrames(3);
            Assert.Equal(true, reported, "score reported");

            IScore[] loaded = null;
            platform.LoadScores("arena", scores => { OnMainThread(); loaded = scores; });
            MainLoop.RunFrames(3);
            Assert.True(loaded != null && loaded.Length == 1, "one score loaded");
            Assert.Equal(0x100000005L, loaded[0].value, "all 64 bits of the score");
            Assert.Equal("G:1", ((Score)loaded[0]).playerID, "the local player's score");

            Leaderboard board = (Leaderboard)platform.NewLeaderboard();
            board.category = "arena";
            bool? boardLoaded = null;
            platform.LoadScores(board, ok => { OnMainThread(); boardLoaded = ok; });
            Assert.True(platform.IsLoading(board), "loading until the answer");
            MainLoop.RunFrames(4);
            Assert.Equal(true, boardLoaded, "leaderboard loaded");
            Assert.True(!platform.IsLoading(board), "no longer loading");
            Assert.Equal(1, board.scores.Length, "scores of the board");
            Assert.Equal(0x100000005L, board.localPlayerScore.value, "local player score");
            Assert.Equal(1u, board.maxRange, "max range");
            Assert.Equal("arena", board.title, "title");

            Leaderboard empty = (Leaderboard)platform.NewLeaderboard();
            empty.category = "no-such-board";
            platform.LoadScores(empty, ok => boardLoaded = ok);
            MainLoop.RunFrames(4);
            Assert.Equal(0, empty.scores.Length, "a board without scores");
        }

        public static void AchievementsAreReportedOnceAndLoaded()
        {
            GameCenterPlatform platform = SignedIn();
            bool? first = null, second = null;
            platform.ReportProgress("dragon", 100.0, ok => { OnMainThread(); first = ok; });
            MainLoop.RunFrames(5);
            Assert.Equal(true, first, "first report");
            platform.ReportProgress("dragon", 100.0, ok => second = ok);
            MainLoop.RunFrames(3);
            Assert.Equal(false, second, "a complete achievement is not reported again");

            IAchievement[] achievements = null;
            platform.LoadAchievements(loaded => { OnMainThread(); achievements = loaded; });
            MainLoop.RunFrames(3);
            Assert.True(achievements != null && achievements.Length == 1, "one achievement");
            Assert.Equal("dragon", achievements[0].id, "its id");
            Assert.True(achievements[0].completed, "completed");

            bool? reset = null;
            GameCenterPlatform.ResetAllAchievements(ok => reset = ok);
            MainLoop.RunFrames(3);
            Assert.Equal(true, reset, "reset");
        }

        public static void ACallbackSlotHoldsTheLatestRequestOfItsKind()
        {
            GameCenterPlatform platform = SignedIn();
            int first = 0, second = 0;
            platform.ReportProgress("a", 10.0, ok => first++);
            platform.ReportProgress("b", 10.0, ok => second++);
            MainLoop.RunFrames(8);
            Assert.Equal(0, first, "the first callback was replaced");
            Assert.Equal(2, second, "both results reach the second callback");

            bool? friends = null;
            platform.LoadFriends(platform.localUser, ok => { OnMainThread(); friends = ok; });
            MainLoop.RunFrames(2);
            Assert.Equal(true, friends, "friends loaded once signed in");
            Assert.Equal(0, ((LocalUser)platform.localUser).friends.Length, "the local service has no friends");

            IAchievementDescription[] descriptions = null;
            platform.LoadAchievementDescriptions(loaded => descriptions = loaded);
            MainLoop.RunFrames(3);
            Assert.True(descriptions != null && descriptions.Length == 0, "a failed load answers an empty list");
        }

        public static void UsersAreLoadedByIdAndUnknownOnesGiveNothing()
        {
            GameCenterPlatform platform = SignedIn();
            IUserProfile[] users = null;
            platform.LoadUsers(new string[] { "G:1" }, loaded => { OnMainThread(); users = loaded; });
            MainLoop.RunFrames(4);
            Assert.True(users != null && users.Length == 1, "one user");
            Assert.Equal("Hero", users[0].userName, "alias");
            users = null;
            platform.LoadUsers(new string[] { "G:unknown" }, loaded => users = loaded);
            MainLoop.RunFrames(4);
            Assert.True(users != null, "the callback still runs");
        }
    }
}
