using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The retry question of control 1: free when the refresh timer ran out, paid at a balance of 5
    // and refused at 4, refused in a training level, the retry leaving through the exit transition,
    // respawning the hero and leaving the level; the take button adding one item per nearby object.
    public static class RetryPromptFlowTests
    {
        // The HUD with the hero, a message box, and the prompt's flags cleared.
        sealed class Stage : System.IDisposable
        {
            public readonly HudStage hud = new HudStage();
            public readonly MessageBox box = MessageBoxRig.Make();
            readonly int mBalanceBefore = GameApp.Instance.profile.GetValue();

            public Stage(int balance)
            {
                RetryPrompt.Instance.ClearFlags();
                GameApp.Instance.profile.SetValue(balance);
            }

            public MessageId Shown { get { return box.Exists() ? box.Current.MessageId : MessageId.None; } }

            public void Answer(int value)
            {
                RetryPrompt.Instance.OnMessageBoxButton(box.Current, value);
            }

            public void Dispose()
            {
                GameApp.Instance.profile.SetValue(mBalanceBefore);
                RetryPrompt.Instance.ClearFlags();
                PanelSwitcher.Instance.ClearData();
                Object.DestroyImmediate(box.gameObject);
                hud.Dispose();
            }
        }

        public static void AReadyTimerMakesTheRetryFreeAndTheExitRespawnsTheHero()
        {
            using (var stage = new Stage(0))
            {
                Assert.True(UserStateHUD.Instance.IsRefreshReady(), "the timer starts run out");
                Assert.True(RetryPrompt.Instance.Ask(), "asked");
                Assert.True(stage.Shown == MessageId.RetryFree && stage.box.Current.Kind == 3, "the free question");
                Assert.True(stage.hud.player.controller.Paused, "the hero held while asked");
                stage.Answer(0);
                Assert.True(!stage.box.Exists() && !stage.hud.player.controller.Paused, "closed, play on");
                Assert.True(!UserStateHUD.Instance.IsRefreshReady() && GameApp.Instance.profile.GetValue() == 0, "the timer restarted, nothing spent");
                PanelSwitcher switcher = PanelSwitcher.Live;
                Assert.True(switcher.exit.gameObject.activeSelf && switcher.exit.listener == RetryPrompt.Instance, "leaving through the exit transition");
                // The level left leads to 91, which has no configuration: the world says so
                // rather than loading, and the screen's black would stay for good without the leave.
                GameConfig config = GameConfig.Instance;
                WorldState world = GameApp.Instance.GetWorldState();
                byte savedLevel = world.levelId;
                var left = new LevelConfig { levelId = 90, areaId = 3, sceneName = "Test90", nextLevelId = 91 };
                config.levels[left.sceneName] = left;
                world.levelId = 90;
                try
                {
                    bool left91 = false;
                    foreach (var line in EngineHost.CaptureLog(() => stage.hud.Frames(2)))
                        left91 |= line.Key == LogType.Error && line.Value.Contains("next level 91");
                    Assert.True(FlowLog.Contains("retry: hero respawned") && switcher.exit.listener == null, "its end respawned the hero and cleared the listeners");
                    Assert.True(left91, "and left the level for the one it leads to");
                }
                finally
                {
                    config.levels.Remove(left.sceneName);
                    world.levelId = savedLevel;
                }
            }
        }

        public static void APaidRetryNeedsFiveAndSpendsThemOnlyWhenTaken()
        {
            using (var stage = new Stage(4))
            {
                UserStateHUD.Instance.RestartRefresh();
                RetryPrompt.Instance.Ask();
                Assert.True(stage.Shown == MessageId.RetryPaid, "the paid question");
                Assert.True(stage.box.Current.Label == null || stage.box.Current.Label.text.Contains("5"), "its price");
                stage.Answer(0);
                Assert.True(stage.Shown == MessageId.NotEnoughPremium && stage.box.Current.Kind == 2, "at 4: the notice");
                Assert.True(GameApp.Instance.profile.GetValue() == 4 && !RetryPrompt.Instance.paidRetryPending, "nothing spent");
                RetryPrompt.Instance.Close();

                GameApp.Instance.profile.SetValue(5);
                RetryPrompt.Instance.Ask();
                stage.Answer(0);
                Assert.True(!stage.box.Exists() && GameApp.Instance.profile.GetValue() == 0, "at 5: 5 spent");
                Assert.True(!RetryPrompt.Instance.paidRetryPending && !RetryPrompt.Instance.freeRetryPending, "the costs applied once");

                RetryPrompt.Instance.Ask();
                stage.Answer(1);
                Assert.True(!stage.box.Exists() && FlowLog.Contains("retry declined") && !stage.hud.player.controller.Paused, "no: closed");
            }
        }

        // Offline in a running match the retry's yes spawns the wave again, leaving nothing.
        public static void InAMatchTheRetrySpawnsTheWaveAgain()
        {
            BattleWaveManager wavesBefore = BattleWaveManager.Instance;
            GameObject holder = SceneObjects.Make("Waves");
            try
            {
                using (var stage = new Stage(10))
                {
                    BattleWaveManager waves = holder.AddComponent<BattleWaveManager>();
                    BattleWaveManager.Instance = waves;
                    // The stage's own session, put back with it.
                    GameApp.Instance.netSession.matchState = 2;
                    Assert.True(RetryPrompt.Instance.Ask() && stage.Shown != MessageId.None, "the question");
                    stage.Answer(0);
                    Assert.True(waves.WaveAgainAsked && waves.spawningAllowed && FlowLog.Contains("retry: the wave again"), "the wave asked again");
                    Assert.True(!PanelSwitcher.Live.exit.gameObject.activeSelf, "the level not left");
                }
            }
            finally
            {
                BattleWaveManager.Instance = wavesBefore;
                Object.DestroyImmediate(holder);
            }
        }

        public static void OnAMapLevelTheRetryIsFreeAndLeavesTheTimerAlone()
        {
            var map = new LevelConfig { levelId = 78, nextLevelId = 79, areaId = 9, mapStage = 2, sceneName = "MapRetryTest" };
            WorldState world = GameApp.Instance.GetWorldState();
            byte levelBefore = world.levelId;
            GameConfig.Instance.levels[map.sceneName] = map;
            try
            {
                using (var stage = new Stage(0))
                {
                    world.levelId = 78;
                    UserStateHUD.Instance.RestartRefresh();
                    stage.hud.Frames(10);
                    float ratio = UserStateHUD.Instance.GetRefreshRatio();
                    Assert.True(ratio > 0f && RetryPrompt.Instance.Ask() && stage.Shown == MessageId.RetryFree, "the timer runs, but a map level asks the free question");
                    stage.Answer(0);
                    Assert.True(GameApp.Instance.profile.GetValue() == 0 && UserStateHUD.Instance.GetRefreshRatio() >= ratio, "nothing spent, the timer not restarted: " + UserStateHUD.Instance.GetRefreshRatio());
                }
            }
            finally
            {
                GameConfig.Instance.levels.Remove(map.sceneName);
                world.levelId = levelBefore;
            }
        }

        public static void ATrainingLevelRefusesTheRetryWithANotice()
        {
            GameConfig config = GameConfig.Instance;
            var training = new LevelConfig { levelId = 77, nextLevelId = 77, areaId = 9, sceneName = "TrainingTest" };
            WorldState world = GameApp.Instance.GetWorldState();
            byte levelBefore = world.levelId;
            byte areaBefore = GameApp.Instance.playerData.currentArea;
            config.levels[training.sceneName] = training;
            try
            {
                using (var stage = new Stage(9))
                {
                    world.levelId = 77;
                    GameApp.Instance.playerData.currentArea = 9;
                    int queued = UserStateHUD.Instance.MessageQueue.Count();
                    Assert.True(!RetryPrompt.Instance.Ask(), "refused");
                    Assert.True(!stage.box.Exists() && !stage.hud.player.controller.Paused, "no question, play runs");
                    Assert.Equal(queued + 1, UserStateHUD.Instance.MessageQueue.Count(), "one notice posted");
                }
            }
            finally
            {
                config.levels.Remove(training.sceneName);
                world.levelId = levelBefore;
                GameApp.Instance.playerData.currentArea = areaBefore;
            }
        }

        // A world interaction on the world object layer in the probe's short ray becomes the HUD's
        // nearby component (no prop trigger on it) and shows Use; Use switches what it shows on use,
        // and a second use switches it back, but for a spot used once. Beyond the ray's reach nothing
        // is near.
        public static void TheProbeFindsAWorldInteractionAndItsUseLightsIt()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeSolo);
                var solo = (SoloModeController)stage.root.CurrentMode;
                InteractionButtons buttons = stage.root.GetComponentInChildren<InteractionButtons>();
                GameObject mark = stage.Keep(new GameObject("Waymark"));
                mark.layer = LayerNumbers.worldObjectLayer;
                mark.AddComponent(typeof(BoxCollider));
                var glow = stage.Keep(new GameObject("Glow"));
                glow.SetActive(false);
                var point = mark.AddComponent<WorldInteraction>();
                point.shownWhenUsed = glow;
                foreach (float z in new[] { 9f, 3f })
                {
                    mark.transform.position = new Vector3(0f, 0f, z);
                    stage.Frames(1);
                    solo.ProbeTargets(new Ray(Vector3.zero, Vector3.forward));
                    bool near = z < 4f;
                    Assert.True((UserStateHUD.Instance.NearbyComponent == point) == near && UserStateHUD.Instance.NearbyObject == null,
                                "at " + z + ": " + (near ? "the nearby component" : "nothing near"));
                }
                stage.Frames(1);
                Assert.True(buttons.useButton.activeSelf && !buttons.takeButton.activeSelf, "no quest, no value: Use");
                buttons.OnPressed(buttons.useButton);
                Assert.True(glow.activeSelf && UserStateHUD.Instance.NearbyComponent == null, "used: lit, and forgotten until the next probe");
                solo.ProbeTargets(new Ray(Vector3.zero, Vector3.forward));
                buttons.OnPressed(buttons.useButton);
                Assert.True(!glow.activeSelf, "used again: dark");
                point.once = true;
                point.Use();
                point.Use();
                solo.ProbeTargets(new Ray(Vector3.zero, Vector3.forward));
                stage.Frames(1);
                Assert.True(glow.activeSelf && point.Disabled && !buttons.useButton.activeSelf,
                            "used once (a search spot): it stays lit and, with nothing to take, offers no Use again");
            }
        }

        public static void TheTakeButtonTakesOncePerNearbyObject()
        {
            using (var stage = new HudStage())
            {
                InteractionButtons buttons = stage.root.GetComponentInChildren<InteractionButtons>();
                Assert.True(buttons != null, "the HUD's interaction buttons");
                ItemBag bag = GameApp.Instance.playerData.itemBag;
                var first = stage.Keep(new GameObject("chest")).AddComponent<TakeableProp>();
                var second = stage.Keep(new GameObject("crate")).AddComponent<TakeableProp>();
                second.item = 0;
                var third = stage.Keep(new GameObject("barrel")).AddComponent<TakeableProp>();
                int before = bag.CountItems(41);

                UserStateHUD.Instance.SetNearbyObject(first.gameObject, first);
                stage.Frames(1);
                Assert.True(buttons.useButton.activeSelf && !buttons.takeButton.activeSelf, "quest 0 and value 0: the use button without a quest");
                buttons.OnPressed(buttons.takeButton);
                buttons.OnPressed(buttons.takeButton);
                stage.Frames(1);
                buttons.OnPressed(buttons.takeButton);
                Assert.Equal(before + 1, bag.CountItems(41), "one take while the same object stays near");

                UserStateHUD.Instance.SetNearbyObject(second.gameObject, second);
                stage.Frames(1);
                buttons.OnPressed(buttons.takeButton);
                Assert.Equal(before + 1, bag.CountItems(41), "item id 0: nothing");

                UserStateHUD.Instance.SetNearbyObject(third.gameObject, third);
                stage.Frames(1);
                buttons.OnPressed(buttons.takeButton);
                Assert.Equal(before + 2, bag.CountItems(41), "another object: one more");

                buttons.OnPressed(buttons.useButton);
                Assert.True(third.used == 1 && UserStateHUD.Instance.NearbyComponent == null && !buttons.useButton.activeSelf, "used once, forgotten, the button down");
                UserStateHUD.Instance.ClearNearbyObject();
                stage.Frames(1);
                Assert.True(!buttons.useButton.activeSelf && !buttons.takeButton.activeSelf && !buttons.altUseButton.activeSelf, "nothing near: all down");
            }
        }
    }

    // A world object to take an item from.
    public class TakeableProp : MonoBehaviour, IHudInteraction
    {
        public short item = 41;
        public int used;
        public List<int> QuestIds { get { return null; } }
        public int Value { get { return 0; } }
        public int QuestId { get { return 0; } }
        public short ItemId { get { return item; } }
        public int ButtonVariant { get { return 0; } }
        public bool Disabled { get { return false; } }
        public void Use() { ++used; }
    }
}
