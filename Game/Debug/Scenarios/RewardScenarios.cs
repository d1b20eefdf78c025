using System.Collections;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The reward road through the player: the driver asks for the rewarded video, the shell's
    // in-process video grants its 25 with "RewardMithril" to DivevuvIrudoda, and the receiver's next
    // check moves it into the balance and saves. (TARNE_AD_SETTINGS names stand-in credentials.)
    [Scenario("RewardRoad")]
    public sealed class RewardRoadScenario : Scenario
    {
        const int kAward = 25;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => app.profile.loaded && FlowLog.Contains("title"), 9, "the title with the profile loaded");
            driver.Check(GameObject.Find(GameLiterals.Managers.RewardReceiver).GetComponent<MithrilRewardReceiver>() != null,
                         "the receiver on " + GameLiterals.Managers.RewardReceiver);
            int before = app.profile.GetValue();
            int saves = app.profile.saveCount;
            int views = AdsManager.Instance.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday;
            FlurryScript.PlayAdcolonyVideo();
            yield return driver.WaitFor(() => MithrilRewardReceiver.pendingReward == kAward || app.profile.GetValue() > before, 5, "the video's grant");
            yield return driver.WaitFor(() => app.profile.GetValue() != before, 4, "the next check");
            driver.Check(app.profile.GetValue() == before + kAward, "the balance rose by 25: " + before + " to " + app.profile.GetValue());
            driver.Check(AdsManager.Instance.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday == views + 1, "the video counted");
            driver.Check(app.profile.saveCount > saves && CloudSaveManager.saveCompleted, "the credit saved");
            File.WriteAllText(RewardRoadReloadScenario.NoteFile, app.profile.GetValue() + " " + (views + 1) + " " + RewardRoadReloadScenario.Day());
        }
    }

    // The files RewardRoad left, read by the next launch: the credited balance and the counted view,
    // which is the day's: a launch on a later day (a suite run across midnight) counts none.
    [Scenario("RewardRoadReload")]
    public sealed class RewardRoadReloadScenario : Scenario
    {
        // The ads' day, as the video views count it.
        public static string Day()
        {
            return AdsManager.Instance.Today().ToString("yyyy-MM-dd", System.Globalization.CultureInfo.InvariantCulture);
        }

        // The balance and the video views RewardRoad saved.
        public static string NoteFile
        {
            get { return Path.Combine(Application.persistentDataPath, "reward-road.txt"); }
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            string[] saved = File.ReadAllText(NoteFile).Split(' ');
            driver.Check(FlowLog.Contains("save check: 0"), "the saves read");
            driver.Check(app.profile.GetValue().ToString() == saved[0], "the balance " + saved[0] + " read back: " + app.profile.GetValue());
            int views = AdsManager.Instance.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday;
            string expected = saved[2] == Day() ? saved[1] : "0";
            driver.Check(views.ToString() == expected, "the video views " + saved[1] + " of " + saved[2] + " read back on " + Day() + ": " + views);
        }
    }
}
