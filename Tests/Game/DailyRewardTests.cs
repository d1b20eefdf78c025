using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The daily reward by the profile's reward day: shown, paid, the lobby's flag cleared.
    public static class DailyRewardTests
    {
        public static void TheDayChoosesTheAmountAndADayOutsidePaysNothing()
        {
            int[] amounts = GameConstants.DailyRewardAmounts;
            var cases = new[] { new { Day = 0, Shown = amounts[0], Paid = amounts[0] }, new { Day = 4, Shown = amounts[4], Paid = amounts[4] },
                                new { Day = 5, Shown = amounts[0], Paid = 0 } };
            PlayerProfile profile = GameApp.Instance.profile;
            byte dayBefore = profile.rotation5;
            int balanceBefore = profile.GetValue();
            try
            {
                using (var rig = new LobbyRig())
                    foreach (var c in cases)
                    {
                        profile.rotation5 = (byte)c.Day;
                        profile.SetValue(100);
                        CoopLobbyScreen.ShowExtraPanelOnJoin = true;
                        rig.daily.gameObject.SetActive(true);
                        Assert.Equal(GameLiterals.TextKeys.LobbyRewardPrefix + c.Shown, rig.daily.amountLabel.text, "day " + c.Day + " shows");
                        rig.daily.Take();
                        Assert.Equal(100 + c.Paid, profile.GetValue(), "day " + c.Day + " pays");
                        Assert.True(!CoopLobbyScreen.ShowExtraPanelOnJoin && !rig.daily.gameObject.activeSelf, "the flag cleared and closed");
                    }
            }
            finally
            {
                profile.rotation5 = dayBefore;
                profile.SetValue(balanceBefore);
            }
        }

        // The reward waiting shows as the session joins, and on a lobby opened on a session that
        // joined before; with none waiting neither shows it.
        public static void TheLoginsFlagShowsThePanelAsTheSessionJoinsOrTheLobbyOpens()
        {
            foreach (bool due in new[] { true, false })
                foreach (bool joinedBefore in new[] { false, true })
                    using (var rig = new LobbyRig())
                    {
                        rig.lobby.ShowRoomList();
                        rig.daily.gameObject.SetActive(false);
                        CoopLobbyScreen.ShowExtraPanelOnJoin = due;
                        if (joinedBefore)
                            rig.list.Connect();
                        else
                            rig.list.OnSessionJoined();
                        string how = joinedBefore ? "the lobby opened on a joined session" : "the session joined";
                        Assert.Equal(due, rig.daily.gameObject.activeSelf, how + (due ? ": the reward shows" : ": no reward waits"));
                    }
        }
    }
}
