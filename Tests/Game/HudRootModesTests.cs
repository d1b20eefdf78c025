using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The content's HUD root: everything hidden from its wake, the controller of each mode, the
    // versus section's copies, and the commands carried out on the next frame.
    public static class HudRootModesTests
    {
        static bool Shown(GameObject go)
        {
            return go != null && go.activeSelf;
        }

        static string Path(Transform t)
        {
            string p = t.name + (t.gameObject.activeSelf ? "" : "(off)");
            for (Transform u = t.parent; u != null; u = u.parent)
                p = u.name + (u.gameObject.activeSelf ? "" : "(off)") + "/" + p;
            return p;
        }

        public static void EverySectionIsHiddenAtWakeAndStart()
        {
            UserStateHUD.Instance.AddFloatingEntry(5, false, 0, Vector3.zero);
            using (var stage = new HudStage())
            {
                GameHudRoot root = stage.root;
                Assert.True(GameHudRoot.Instance == root && root.ModeKind == 0 && root.CurrentMode == null, "live, mode 0, no controller");
                Assert.Equal(0, UserStateHUD.Instance.PendingEntryCount, "the HUD state was reset at wake");
                Assert.True(!Shown(root.StickPanel.FirstStick.gameObject) && !Shown(root.StickPanel.SecondStick.gameObject), "sticks hidden");
                Assert.True(!Shown(stage.Panel.Button1) && !Shown(stage.Panel.Button7) && !Shown(stage.Panel.OnlineObject), "controls hidden");
                Assert.True(!Shown(root.ChatToggle.Panel.gameObject) && !Shown(root.AuxSection.Object1) && !Shown(root.EffectSection.Object12), "chat and sections hidden");
                Assert.True(!root.HiddenAtWakeA.gameObject.activeSelf && !root.HiddenAtWakeB.gameObject.activeSelf, "the two wake objects off");
                Assert.True(!Shown(stage.Panel.HiddenAtStart), "the panel's start object off");
                Assert.True(stage.Panel.Handler is NullControlHandler, "the null handler until a mode opens");
                foreach (TarneKits.Widgets.UiWidget widget in root.GetComponent<TarneKits.Widgets.UiPanel>().widgets)
                    Assert.True(widget.gameObject.activeInHierarchy, "the panel draws no hidden widget: " + Path(widget.transform) + " enabled " + widget.enabled);
            }
            Assert.True(GameHudRoot.Instance == null, "cleared on destruction");
        }

        // A room's game start brings its players with the level's load, before the level's HUD
        // wakes and empties the user tables: the party is in them again after the wake.
        public static void PlayersWhoJoinedBeforeTheWakeAreThePartyAfterIt()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            var member = new Player { playerId = 41 };
            world.players.Add(member);
            try
            {
                UserStateHUD.Instance.Reset();
                using (var stage = new HudStage())
                {
                    Assert.True(UserStateHUD.Instance.GetPartyTargets().ContainsKey("41") && UserStateHUD.Instance.GetShownUsers().ContainsKey("41"),
                                "the member who was there is a party target and a shown user");
                }
            }
            finally
            {
                world.players.Remove(member);
                UserStateHUD.Instance.Reset();
            }
        }

        public static void EachKindAddsItsControllerAsTheHandler()
        {
            using (var stage = new HudStage())
            {
                GameHudRoot root = stage.root;
                root.OpenMode(GameHudRoot.ModeSolo);
                Assert.True(root.CurrentMode is SoloModeController && !(root.CurrentMode is OnlineModeController) && root.ModeKind == 1, "solo");
                Assert.True(stage.Panel.Handler == (IHudControlHandler)root.CurrentMode && root.CurrentMode.IsActive, "the panel's handler, active at once");
                Assert.True(Shown(root.StickPanel.SecondStick.gameObject) && Shown(stage.Panel.Button7) && !Shown(stage.Panel.OnlineObject), "solo sections");
                Assert.True(!Shown(root.ChatToggle.Panel.gameObject) && !Shown(root.EffectSection.Object9) && !Shown(root.PairSection.First), "no chat, marker and ally frame");
                Assert.True(UserStateHUD.Instance.GetShownUsers().ContainsKey("7"), "the local user shown");
                Assert.True(Shown(root.EnemyFrame.gameObject) && !Shown(root.TeamFrame.gameObject), "offline: the enemy frame in the team frame's place");

                root.OpenMode(GameHudRoot.ModeOnline);
                stage.Frames(1);
                Assert.True(root.CurrentMode is CoopModeController && root.ModeKind == 2, "online");
                Assert.Equal(1, root.GetComponents<PlayModeController>().Length, "the solo controller went");
                Assert.True(Shown(root.ChatToggle.Panel.gameObject) && Shown(stage.Panel.OnlineObject) && Shown(root.PairSection.First), "chat, online object and ally frame");
                Assert.True(Shown(stage.Panel.GetControlObject(VersusModeController.AssistControl)), "co-operative play's Help");
                Assert.True(!Shown(stage.Panel.GetControlObject(VersusModeController.BoardControl)), "without versus play's Board, which it does not answer");
                Assert.True(UserStateHUD.Instance.GetShownUsers().ContainsKey("7"), "the old controller's end does not hide the new one's user");
                Assert.True(Shown(root.TeamFrame.gameObject) && !Shown(root.EnemyFrame.gameObject), "online: the team frame, which shows users too");

                root.OpenMode(7);
                stage.Frames(1);
                Assert.True(root.CurrentMode == null && root.ModeKind == 7, "an unknown kind leaves no controller");
                Assert.True(!Shown(stage.Panel.Button7), "and hides everything");
            }
        }

        public static void VersusCopiesStayUntilAnotherKindReplacesTheLast()
        {
            using (var stage = new HudStage())
            {
                GameHudRoot root = stage.root;
                root.OpenMode(GameHudRoot.ModeVersus);
                VersusSection first = root.VersusSection;
                Assert.True(root.CurrentMode is VersusModeController && first != null, "versus with its section");
                Assert.True(first.name == GameLiterals.Hud.VersusCopyName && first.transform.parent == root.Anchor.transform, "named and under the anchor");
                Assert.True(first.transform.localPosition == Vector3.zero && first.transform.localScale == Vector3.one, "placed at the anchor");
                Assert.True(!Shown(stage.Panel.Button2) && !Shown(stage.Panel.PlainObject1), "the two controls versus play does not use");
                GameObject help = stage.Panel.GetControlObject(VersusModeController.AssistControl);
                GameObject board = stage.Panel.GetControlObject(VersusModeController.BoardControl);
                Assert.True(Shown(stage.Panel.OnlineObject) && help != null && !Shown(help) && Shown(board), "the online row with Board, without the co-operative Help");
                ((VersusModeController)root.CurrentMode).LeaveRestricted();
                Assert.True(!Shown(help), "nor once the controls come back");
                Assert.True(Shown(root.TeamFrame.gameObject) && !Shown(root.EnemyFrame.gameObject), "the team frame");
                root.OpenMode(GameHudRoot.ModeVersus);
                stage.Frames(1);
                Assert.Equal(2, HudStage.SceneObjectsOfType<VersusSection>().Length, "a second call makes a second copy");
                Assert.True(first != null && !first.transform.GetChild(0).gameObject.activeSelf, "the first stays, hidden");
                root.OpenMode(GameHudRoot.ModeOnline);
                stage.Frames(1);
                Assert.True(Shown(help) && !Shown(board), "co-operative play on the same display shows Help again and hides Board");
                root.OpenMode(GameHudRoot.ModeVersus);
                stage.Frames(1);
                Assert.True(Shown(board), "and versus play shows Board again");
                root.OpenMode(GameHudRoot.ModeSolo);
                stage.Frames(1);
                Assert.True(root.VersusSection == null, "no section outside versus play");
                Assert.Equal(1, HudStage.SceneObjectsOfType<VersusSection>().Length, "the last copy destroyed");
            }
        }

        public static void PendingCommandsRunOnTheNextFrame()
        {
            using (var stage = new HudStage())
            {
                GameHudRoot root = stage.root;
                root.RequestActivate();
                stage.Frames(1);
                Assert.Equal(0, root.PendingCommand, "cleared without a controller");
                root.OpenMode(GameHudRoot.ModeSolo);
                root.RequestDeactivate();
                Assert.True(root.CurrentMode.IsActive, "not before the frame");
                stage.Frames(1);
                Assert.True(!root.CurrentMode.IsActive && !Shown(stage.Panel.Button7) && root.PendingCommand == 0, "deactivated and hidden");
                root.RequestActivate();
                stage.Frames(1);
                Assert.True(root.CurrentMode.IsActive && Shown(stage.Panel.Button7), "activated and shown again");
            }
        }
    }
}
