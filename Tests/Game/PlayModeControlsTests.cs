using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The play-mode controllers over the content's HUD: the control table of each mode, the
    // locks, the restricted state, leaving the level and the co-operative assist target.
    public static class PlayModeControlsTests
    {
        static void Tap(HudControlPanel panel, int control, int phase = 0)
        {
            panel.OnControl(new HudControlEvent(control, phase));
        }

        public static void TheLocksKeepControlsFromTheHandler()
        {
            using (var stage = new HudStage())
            {
                var heard = new RecordingControlHandler();
                HudControlPanel panel = stage.Panel;
                panel.SetHandler(heard);
                panel.LockAll();
                Tap(panel, 22);
                Tap(panel, 5);
                Tap(panel, 0);
                Assert.Equal("22:0", string.Join(",", heard.heard.ToArray()), "22 stays usable, 0-21 locked");
                panel.LockAll();
                panel.UnlockAll();
                Tap(panel, 5);
                Assert.Equal("22:0,5:0", string.Join(",", heard.heard.ToArray()), "one unlock clears a lock made twice");

                heard.heard.Clear();
                panel.LockAllExcept(new[] { 3, 7 });
                for (int control = 0; control <= 22; ++control)
                    Tap(panel, control);
                Assert.Equal("3:0,7:0,22:0", string.Join(",", heard.heard.ToArray()), "only the kept and 22");
                panel.UnlockAll();
                panel.SetHandler(null);
                Assert.True(panel.Handler is NullControlHandler, "a null handler is the null handler");
                Tap(panel, 4);
            }
        }

        // What the locks keep from the handler, a player sees: a locked control of the content's
        // HUD is dimmed, Gear's nested Log keeping its own look, and a tap on it says on the
        // panel's refusal line that it is locked, by its caption. Unlocked, each looks as it was.
        public static void LockedControlsLookLockedAndATapSaysSo()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            using (var stage = new HudStage())
            {
                HudControlPanel panel = stage.Panel;
                panel.SetHandler(new RecordingControlHandler());
                System.Func<int, Color> colour = c => panel.GetControlObject(c).GetComponent<TarneKits.Widgets.UiSprite>().color;
                System.Func<Color, Color, bool> same = (a, b) => a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
                Color reload = colour(0), log = colour(16), gear = colour(17);
                panel.LockAllExcept(new[] { 6, 16 });
                panel.ShowLocks();
                Assert.True(same(ControlDimmer.Dim(reload), colour(0)) && !same(reload, colour(0)), "a locked one greyed out");
                Assert.True(same(colour(16), log) && same(ControlDimmer.Dim(gear), colour(17)), "Gear greyed out without the Log inside it");
                GameObject refusal = panel.Refusal.gameObject;
                Assert.True(!refusal.activeSelf, "no refusal before a tap");
                Tap(panel, 0, 1);
                Assert.True(!refusal.activeSelf, "a locked press tells nothing");
                Tap(panel, 0);
                Assert.True(refusal.activeSelf && panel.Refusal.text == "Reload is locked for now.", "a locked tap says so: " + panel.Refusal.text);
                Tap(panel, 6);
                Assert.True(!refusal.activeSelf, "a control that acts takes the refusal away");
                Tap(panel, 17);
                Assert.Equal("Gear is locked for now.", panel.Refusal.text, "named by its own caption, not its Log's");
                stage.Frames(5);
                Assert.True(refusal.activeSelf, "half a second on: still said");
                stage.Frames(20);
                Assert.True(!refusal.activeSelf, "two seconds on: gone, a passing word");
                Tap(panel, 17);
                panel.UnlockAll();
                panel.ShowLocks();
                Assert.True(same(colour(0), reload) && same(colour(17), gear) && !refusal.activeSelf, "unlocked: as before, the refusal gone");
            }
        }

        public static void TheSoloTableActsOnItsControlsAndPhases()
        {
            using (var stage = new HudStage())
            using (var record = new SceneRecord())
            {
                GameHudRoot root = stage.root;
                root.OpenMode(GameHudRoot.ModeSolo);
                HudControlPanel panel = stage.Panel;
                UserStateHUD state = UserStateHUD.Instance;
                LocalHero hero = stage.player;
                hero.quickUseEntries.Add(new QuickUseEntry { duration = 10f });
                hero.quickUseEntries.Add(new QuickUseEntry { duration = 10f });
                HostClock.WarmUp();
                // The slots bind their entries as the slot widgets ask for them.
                Assert.True(state.QuickSlotA.HasEntry() && state.QuickSlotB.HasEntry(), "both slots bound");

                Tap(panel, 4);
                Assert.True(state.QuickSlotA.GetCooldownRatio() == 1f && state.QuickSlotB.GetCooldownRatio() == 0f, "4 uses slot A only");
                Tap(panel, 5, 1);
                Assert.True(state.QuickSlotB.GetCooldownRatio() == 0f, "5 in another phase does nothing");
                Tap(panel, 5);
                Assert.True(state.QuickSlotB.GetCooldownRatio() == 1f, "5 uses slot B");

                Tap(panel, 1);
                Assert.True(hero.controller.Paused, "1 asks the retry question, the hero held");
                RetryPrompt.Instance.Close();
                Assert.True(!hero.controller.Paused, "closed: free again");

                state.OrderWeaponSlots(new[] { true, false, true, true }, 2);
                hero.selectedIndex = -1;
                Tap(panel, 9, 1);
                Assert.Equal(-1, hero.selectedIndex, "9 in phase 1 does nothing");
                Tap(panel, 9, 4);
                Assert.Equal(0, hero.selectedIndex, "9 in phase 4 selects the weapon of slot 0");
                Tap(panel, 11);
                Assert.Equal(1, hero.selectedIndex, "11 the weapon of slot 2");

                state.SetQuestTimer(30f);
                QuestLog logBefore = GameApp.Instance.playerData.questLog;
                short trackedBefore = GameApp.Instance.playerData.record.trackedChain;
                var quest = new Quest { id = 9901, chainId = 991, order = 0, kind = 1, chained = 1 };
                QuestManager.Instance.Add(quest);
                try
                {
                    var log = new QuestLog();
                    GameApp.Instance.playerData.questLog = log;
                    QuestState accepted = log.Accept(quest.id);
                    GameApp.Instance.playerData.record.trackedChain = quest.chainId;
                    Tap(panel, 19);
                    Assert.True(state.GetQuestTimer() == 0f && state.TakeQuestChanged(), "19 zeroes the quest timer and marks the quest changed");
                    Assert.True(accepted != null && log.current == accepted, "and asks the log's summary, which finds the tracked chain's quest");
                }
                finally
                {
                    GameApp.Instance.playerData.questLog = logBefore;
                    GameApp.Instance.playerData.record.trackedChain = trackedBefore;
                    QuestManager.Instance.quests.Remove(quest.id);
                    QuestManager.Instance.chains.Remove(quest.chainId);
                    QuestManager.Instance.offers[quest.groupId].Remove(quest);
                }

                int opened = FlowLog.Recent.FindAll(l => l == "hud screen 0").Count;
                Tap(panel, 6);
                Assert.Equal(opened, FlowLog.Recent.FindAll(l => l == "hud screen 0").Count, "6 outside the flow's state 6 does nothing");
                // In play the default screen, the equipment screen, opens over the play: the flow
                // stays in play and no return is armed.
                SceneChangeRequest flowBefore = GameApp.Instance.mainController;
                var flowObject = new GameObject("flow");
                var flow = flowObject.AddComponent<RecordingController>();
                flow.currentState = 6;
                GameApp.Instance.mainController = flow;
                try
                {
                    GameScreenManager.Instance.ReturnPending = false;
                    Tap(panel, 6);
                    Assert.True(flow.Current == 6 && !flow.pending, "no screen state asked for");
                    stage.Frames(1);
                    Assert.True(EquipmentScreen.current != null && ScreenTabs.SelectedScreen == 0 && !GameScreenManager.Instance.ReturnPending,
                                "6 opens the equipment screen as screen 0, arming no return");
                }
                finally
                {
                    if (EquipmentScreen.current != null)
                        EquipmentScreen.current.RequestClose();
                    stage.Frames(1);
                    GameApp.Instance.mainController = flowBefore;
                    TarneEngine.Object.DestroyImmediate(flowObject);
                }

                // The screen buttons as the screen keys: the quests screen is asked for; the skill
                // tree opens over the play as screen 3 until it closes.
                Tap(panel, 16);
                Assert.Equal(1, ScreenTabs.SelectedScreen, "16 asks for screen 1, the quests");
                ScreenTabs.ResetSelectedScreen();
                GameScreenManager.Instance.ReturnPending = false;
                Tap(panel, 18);
                SkillTreePanel tree = SkillTreePanel.instance;
                Assert.True(tree != null && ScreenTabs.SelectedScreen == 3, "18 opens the skill tree as screen 3");
                tree.Close();
                stage.Frames(1);
                Assert.True(SkillTreePanel.instance == null && ScreenTabs.SelectedScreen == 0, "closed, the tree is no screen any more");

                Tap(panel, 3, 1);
                Assert.True(state.SharedFlag && !hero.controller.LookEnabled, "3 held opens the sub-panel and holds the view still");
                Tap(panel, 3, 1);
                Tap(panel, 3, 3);
                Assert.True(!state.SharedFlag && hero.controller.LookEnabled, "released off the button it closes");

                Tap(panel, 7);
                float arrow = root.ChatToggle.Panel.Arrow.transform.localEulerAngles.z;
                Tap(panel, 12);
                Tap(panel, 20);
                Assert.True(MessageBox.Instance == null || MessageBox.Instance.IsShowing() == 0, "solo play has no leave question");
                Assert.Exactly(arrow, root.ChatToggle.Panel.Arrow.transform.localEulerAngles.z, "nor a chat toggle");

                // The bag's quick use drinks the first usable item, passing over gear; with none
                // left it says so.
                hero.data = new PlayerData();
                ItemBag bag = hero.data.itemBag;
                var potion = new ItemData { bagSection = ItemBag.kPotionSection };
                bag.slots[0] = new SlotEntry(0, new ItemData { bagSection = 0 });
                bag.slots[1] = new SlotEntry(0, potion);
                bag.slots[2] = new SlotEntry(0, potion);
                panel.HideRefusal();
                Tap(panel, 22);
                Assert.True(bag.slots[0] != null && bag.slots[1] == null && bag.slots[2] != null && !panel.Refusal.gameObject.activeSelf,
                            "22 drinks the first potion, keeps the gear and refuses nothing");
                Tap(panel, 22);
                Assert.True(bag.slots[2] == null && !panel.Refusal.gameObject.activeSelf, "22 again: the second");
                Tap(panel, 22);
                Assert.True(bag.slots[0] != null && panel.Refusal.gameObject.activeSelf && panel.Refusal.text.Length > 0,
                            "no potion left: 22 tells that the bag has nothing to use");
                hero.data = null;
            }
        }

        public static void TheOnlineModesAddTheirControls()
        {
            using (var stage = new HudStage())
            {
                GameHudRoot root = stage.root;
                HudControlPanel panel = stage.Panel;
                LocalHero hero = stage.player;
                root.OpenMode(GameHudRoot.ModeOnline);
                Transform arrow = root.ChatToggle.Panel.Arrow.transform;
                float z = arrow.localEulerAngles.z;
                Tap(panel, 7);
                Assert.Near(180f, Mathf.Abs(Mathf.DeltaAngle(z, arrow.localEulerAngles.z)), 0.01f, "7 toggles the chat log's arrow");
                Transform log = root.ChatToggle.Panel.transform;
                float x = log.localPosition.x;
                stage.Frames(10);
                Assert.True(log.localPosition.x < x - 250f, "and slides the log out: " + x + " to " + log.localPosition.x);
                Tap(panel, 15, 1);
                Assert.True(!hero.controller.LookEnabled, "15 held holds the view still");
                Tap(panel, 15, 2);
                Assert.True(hero.controller.LookEnabled, "and its release gives it back");
                Tap(panel, 12);
                LeaveOnAMapLevelBeginsTheNextWave((OnlineModeController)root.CurrentMode);

                root.OpenMode(GameHudRoot.ModeVersus);
                VersusState versus = UserStateHUD.Instance.VersusState;
                versus.TeamA.Members.Add(new UserStateHUD.VSUserState { Shown = true });
                Tap(panel, 21, 1);
                Assert.True(versus.TeamA.Members[0].Shown, "21 in another phase does nothing");
                Tap(panel, 21);
                Assert.True(!versus.TeamA.Members[0].Shown, "21 hides the boards' members");
                GameObject dialog = VersusResultDialog.Open;
                Assert.True(dialog != null && VersusResultDialog.Mode == VersusResultDialog.LocalEnd && VersusResultDialog.ResultA == versus.ResultA
                            && VersusResultDialog.ResultB == versus.ResultB, "and opens the result dialog over both boards, closed by its button");
                Tap(panel, 21);
                Assert.True(VersusResultDialog.Open == dialog, "one dialog at a time");
                VersusResultDialog.Close();
            }
        }

        // The leave question's yes on a map level begins the battle's next wave.
        static void LeaveOnAMapLevelBeginsTheNextWave(OnlineModeController online)
        {
            var map = new LevelConfig { levelId = 78, nextLevelId = 79, areaId = 9, mapStage = 2, sceneName = "MapLeaveTest" };
            WorldState world = GameApp.Instance.GetWorldState();
            byte levelBefore = world.levelId;
            BattleWaveManager wavesBefore = BattleWaveManager.Instance;
            GameObject holder = SceneObjects.Make("Waves");
            MessageBox box = MessageBoxRig.Make();
            GameConfig.Instance.levels[map.sceneName] = map;
            try
            {
                BattleWaveManager waves = holder.AddComponent<BattleWaveManager>();
                BattleWaveManager.Instance = waves;
                world.levelId = 78;
                box.Show(online, "leave?", 3, MessageId.LeaveOnlineMode);
                online.OnMessageBoxButton(box.Current, 0);
                Assert.True(waves.NextWaveAsked && waves.spawningAllowed && !box.Exists(), "47's yes on a map level begins the next wave, the box hidden");
            }
            finally
            {
                GameConfig.Instance.levels.Remove(map.sceneName);
                world.levelId = levelBefore;
                BattleWaveManager.Instance = wavesBefore;
                TarneEngine.Object.DestroyImmediate(box.gameObject);
                TarneEngine.Object.DestroyImmediate(holder);
            }
        }

        public static void ControlsHideOnceWhileThePlayerIsDefeated()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeSolo);
                var solo = (SoloModeController)stage.root.CurrentMode;
                HudControlPanel panel = stage.Panel;
                LocalHero hero = stage.player;
                hero.State = Player.DeadState;
                solo.UpdateRestriction();
                Assert.True(solo.Restricted && !panel.Button7.activeSelf && !panel.Button1.activeSelf && !panel.PlainObject2.activeSelf, "entering hides the controls");
                Assert.True(panel.Button8.activeSelf, "button 8 stays");
                panel.Button7.SetActive(true);
                solo.UpdateRestriction();
                Assert.True(panel.Button7.activeSelf, "not hidden again on the next probe");
                hero.State = Player.IdleState;
                panel.HiddenObject.SetActive(true);
                solo.UpdateRestriction();
                Assert.True(!solo.Restricted && panel.Button7.activeSelf && panel.Button2.activeSelf && panel.Button1.activeSelf, "leaving shows them again");
                Assert.True(!panel.HiddenObject.activeSelf, "and hides the hidden object");
                Assert.True(panel.Button3.activeSelf, "button 3 follows the weapon: not of kind 7");
                hero.currentWeapon = WeaponFactory.Instance.Create(7);
                solo.UpdateRestriction();
                Assert.True(!panel.Button3.activeSelf, "hidden for a weapon of kind 7");
            }
        }

        public static void LeavingGoesBackWithoutAConnectionAndTellsTheServerWithOne()
        {
            using (var stage = new HudStage())
            using (var record = new SceneRecord())
            {
                stage.root.OpenMode(GameHudRoot.ModeSolo);
                var solo = (SoloModeController)stage.root.CurrentMode;
                GameApp app = GameApp.Instance;
                NetworkConnection before = app.netClient;
                app.netClient = null;
                EngineHost.SetKey(113, true);
                stage.Frames(1);
                EngineHost.SetKey(113, false);
                stage.Frames(1);
                Assert.True(GameApp.IsReachable(), "the test host reports the network reachable");
                Assert.True(record.Take().StartsWith("-1,"), "key 113 requests the previous scene");
                var link = new RecordingConnection();
                app.netClient = link;
                try
                {
                    solo.LeaveLevel();
                }
                finally
                {
                    app.netClient = before;
                }
                Assert.Equal(1, link.sent.Count, "one message");
                var sent = link.sent[0] as SceneStatusRequest;
                Assert.True(sent != null && sent.opcode == 162 && sent.Status == 3, "162 with action 3: " + RecordingConnection.Describe(link.sent[0]));
                Assert.Equal("", record.Take(), "and no scene request");
            }
        }

        public static void TheAssistTargetIsADownedAllyWhileThePlayerIsUp()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeOnline);
                var coop = (CoopModeController)stage.root.CurrentMode;
                var ally = new Player();
                ally.Bind(stage.Keep(new GameObject("12")));
                ally.actionGuard = new PlayerReviveWindow(ally) { active = true };
                coop.TakeAssistTarget(ally);
                Assert.True(coop.AssistTarget == ally && UserStateHUD.Instance.PendingObject == ally.gameObject && UserStateHUD.Instance.HasPendingObject,
                    "a downed ally is the target, its object pending");
                stage.player.actionGuard = new PlayerReviveWindow(stage.player) { active = true };
                coop.TakeAssistTarget(ally);
                Assert.True(coop.AssistTarget == null && !UserStateHUD.Instance.HasPendingObject, "not while the player is down too");
                stage.player.actionGuard.active = false;

                // Help let go while the rescuer's own rescue time runs stops the rescue; once it
                // has run out the server completes it and nothing is sent.
                coop.TakeAssistTarget(ally);
                RecordingConnection link = RecordingConnection.Install(true);
                try
                {
                    var cases = new[] { new { ready = false, sent = 1 }, new { ready = true, sent = 0 } };
                    foreach (var c in cases)
                    {
                        link.sent.Clear();
                        stage.player.rescueTimer.Start(c.ready ? 0f : 60f, c.ready);
                        UserStateHUD.Instance.StorePendingObject();
                        Tap(stage.Panel, 14, 2);
                        var stop = link.sent.Count == 1 ? link.sent[0] as RescueStateRequest : null;
                        Assert.True(link.sent.Count == c.sent && (c.sent == 0 || stop != null && stop.TargetId == ally.playerId && stop.State == 1),
                                    "released with the rescue time " + (c.ready ? "run out" : "running") + ": " + link.sent.Count + " sent");
                    }
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
                ally.actionGuard.active = false;
                coop.TakeAssistTarget(ally);
                Assert.True(coop.AssistTarget == null, "not an ally who stands");

                // A unit named by no id, on the unit layer in the ray: no target, no fault.
                GameObject unit = stage.Keep(new GameObject("Dummy"));
                unit.layer = LayerNumbers.unitLayer;
                unit.AddComponent(typeof(BoxCollider));
                unit.transform.position = new Vector3(0f, 0f, 3f);
                stage.Frames(1);
                coop.ProbeTargets(new Ray(Vector3.zero, Vector3.forward));
                Assert.True(coop.AssistTarget == null && UserStateHUD.Instance.CurrentTarget == UserStateHUD.Instance.NoTarget, "a name that is no number clears the targets");
            }
        }
    }
}
