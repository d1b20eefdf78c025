using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The paid revive: the price shown, the button greyed once the balance is short, an exact
    // balance paying down to 0 and closing the countdown with message 125 (-1), a negative price
    // refusing, and the button gone when no revive is on offer; versus play offering it once per
    // defeat with its countdown, the offer lapsing with the countdown.
    public static class ReviveButtonRulesTests
    {
        static ReviveButton Button(HudStage stage, int cost, bool offered)
        {
            UserStateHUD.Instance.ReviveCost = cost;
            UserStateHUD.Instance.CanRevive = offered;
            GameObject go = stage.Keep(new GameObject("Revive"));
            go.AddComponent<BoxCollider>();
            var button = go.AddComponent<ReviveButton>();
            button.CostLabel = stage.Keep(new GameObject("Cost")).AddComponent<UiLabel>();
            button.Icon = stage.Keep(new GameObject("Icon")).AddComponent<UiSprite>();
            button.Icon.spriteName = "revive";
            button.DisabledSprite = "revive_off";
            button.Start();
            return button;
        }

        public static void APaidReviveBringsThePlayerBackAndTellsTheServer()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile previous = app.profile;
            using (var stage = new HudStage())
            {
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    app.profile = new PlayerProfile();
                    app.profile.SetValue(30);
                    ReviveButton button = Button(stage, 30, true);
                    button.Update();
                    Assert.True(button.CostLabel.text == "30" && button.GetComponent<Collider>().enabled && button.Icon.spriteName == "revive", "affordable: shown and live");
                    CountdownOverlay.ShowFifteen();
                    stage.player.state = Player.DeadState;
                    button.OnClicked();
                    Assert.Equal(0, app.profile.GetValue(), "a balance equal to the cost pays down to 0");
                    Assert.True(!CountdownOverlay.IsShowing() && !UserStateHUD.Instance.CanRevive, "the countdown closed and the offer cleared");
                    Assert.Equal("125 value=-1", string.Join("|", connection.Lines.ToArray()), "the server told");
                    button.Update();
                    Assert.True(!button.GetComponent<Collider>().enabled && button.Icon.spriteName == "revive_off", "now short: greyed out");
                    connection.sent.Clear();
                    button.OnClicked();
                    Assert.True(connection.sent.Count == 0 && app.profile.GetValue() == 0, "a failed payment does nothing");

                    app.profile.SetValue(100);
                    ReviveButton free = Button(stage, -1, true);
                    free.OnClicked();
                    Assert.True(connection.sent.Count == 0 && app.profile.GetValue() == 100, "a negative cost never pays");
                    ReviveButton none = Button(stage, 10, false);
                    Assert.True(!none.gameObject.activeSelf, "no revive on offer: the button is hidden");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    CountdownOverlay.Close();
                    app.profile = previous;
                }
            }
        }

        static ReviveButton OfferedButton()
        {
            foreach (ReviveButton button in HudStage.SceneObjectsOfType<ReviveButton>())
                return button;
            return null;
        }

        public static void VersusOffersTheReviveOncePerDefeatWithItsCountdown()
        {
            using (var stage = new HudStage())
            {
                try
                {
                    UserStateHUD state = UserStateHUD.Instance;
                    stage.root.OpenMode(GameHudRoot.ModeVersus);
                    stage.Frames(1);
                    Assert.True(!state.CanRevive && !CountdownOverlay.IsShowing(), "standing: no offer");
                    stage.player.state = Player.DeadState;
                    stage.Frames(2);
                    ReviveButton button = OfferedButton();
                    Assert.True(state.CanRevive && state.ReviveCost == VersusModeController.ReviveCost && CountdownOverlay.Seconds == 15,
                                "felled: the offer at its price with the 15-second countdown");
                    Assert.True(button != null && button.gameObject.activeInHierarchy && button.Cost == VersusModeController.ReviveCost,
                                "the countdown's button shows the price");
                    // The countdown runs out with the hero still down: the offer lapses, and no
                    // second countdown opens for the same defeat.
                    CountdownOverlay.Close();
                    stage.Frames(3);
                    Assert.True(!state.CanRevive && !CountdownOverlay.IsShowing(), "lapsed with its countdown, not offered again");
                    stage.player.state = Player.IdleState;
                    stage.Frames(1);
                    stage.player.state = Player.DeadState;
                    stage.Frames(1);
                    Assert.True(state.CanRevive && CountdownOverlay.IsShowing(), "the next defeat is offered again");
                    stage.player.state = Player.IdleState;
                    stage.Frames(1);
                    Assert.True(!state.CanRevive, "up again: the offer ends");
                }
                finally
                {
                    CountdownOverlay.Close();
                }
            }
        }
    }
}
