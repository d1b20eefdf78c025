using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The content's recovery panels and pending-object gauge over a recovering hero.
    public static class RecoveryGaugesTests
    {
        public static void RecoveryShowsThePanelsFirstAndFillsTheBarsAfter()
        {
            using (var stage = new HudStage())
            {
                var small = stage.hudObject.GetComponentInChildren<RecoveryPanel>();
                var large = stage.hudObject.GetComponentInChildren<RecoveryCountdownPanel>();
                LocalHero hero = stage.player;
                hero.downTimer = new CooldownTimer();
                hero.downTimer.Start(10f, false);
                stage.Frames(1);
                Assert.True(!small.Shown && !small.Root.activeSelf && !large.Frame.activeSelf, "nothing while the hero stands");
                hero.State = Player.DownState;
                stage.Frames(1);
                Assert.True(small.Shown && small.Root.activeSelf && small.Frame.activeSelf && small.RecoveryBar.fillAmount == 0f, "the first frame shows the panels only");
                Assert.True(large.Shown && large.Root.activeSelf && large.StageIcons[0].activeSelf && !large.StageIcons[1].activeSelf, "the large panel at stage 0");
                stage.Frames(1);
                Assert.True(small.RecoveryBar.fillAmount > 0f && large.CountdownLabel.text == "9", "the second frame fills the bar and counts");
                stage.Frames(12);
                Assert.True(!small.Root.activeSelf && small.Frame.activeSelf, "a second on the root hides, the bars stay");
                float filled = small.RecoveryBar.fillAmount;
                stage.Frames(2);
                Assert.True(small.RecoveryBar.fillAmount > filled, "and keep filling");

                // Recovering by the pending flag, the timer held at exactly half and then past it.
                hero.State = Player.IdleState;
                hero.actionGuard = new PlayerReviveWindow(hero) { active = true };
                hero.downTimer.Start(1f, false);
                hero.downTimer.Pause();
                hero.downTimer.pausedElapsed = 0.5f;
                stage.Frames(1);
                Assert.Exactly(0.5f, UserStateHUD.Instance.GetRecoveryRatio(), "half");
                Assert.True(large.StageIcons[0].activeSelf && !large.StageIcons[1].activeSelf, "at half the recovery stage 0, not 1");
                hero.downTimer.pausedElapsed = 0.75f;
                stage.Frames(1);
                Assert.True(!large.StageIcons[0].activeSelf && large.StageIcons[1].activeSelf, "past half stage 1");

                hero.actionGuard.active = false;
                hero.State = Player.DeadState;
                stage.Frames(1);
                Assert.True(large.CountdownLabel.text == GameLiterals.Hud.DefeatText && large.StageIcons[2].activeSelf && !large.StageIcons[1].activeSelf, "defeated: the defeat text and stage 2");
                Assert.True(!small.Shown && !small.Frame.activeSelf, "the small panel hides");
            }
        }

        public static void TheGaugeRestartsForTheNextObjectWhenOneIsDestroyed()
        {
            using (var stage = new HudStage())
            {
                var gauge = stage.hudObject.GetComponentInChildren<PendingObjectGauge>();
                UserStateHUD state = UserStateHUD.Instance;
                LocalHero hero = stage.player;
                hero.statusTimerA = new CooldownTimer();
                hero.statusTimerA.Start(1f, false);
                var first = stage.Keep(new GameObject("First"));
                state.SetPendingObject(first);
                stage.Frames(1);
                Assert.True(gauge.Root.activeSelf && gauge.Ring.activeSelf && gauge.Running && gauge.Fill.fillAmount == 0f, "the ring shows from 0");
                stage.Frames(3);
                Assert.True(gauge.Fill.fillAmount > 0f, "and fills");
                Object.DestroyImmediate(first);
                stage.Frames(1);
                Assert.True(!gauge.Running && !gauge.Ring.activeSelf && gauge.Root.activeSelf, "a destroyed object hides the ring");
                state.SetPendingObject(stage.Keep(new GameObject("Second")));
                stage.Frames(1);
                Assert.True(gauge.Running && gauge.Fill.fillAmount == 0f && gauge.Ring.activeSelf, "the next object starts from 0");
                state.SetPendingObject(null);
                stage.Frames(1);
                Assert.True(!gauge.Root.activeSelf && !gauge.Ring.activeSelf, "no pending object: hidden");
            }
        }
    }
}
