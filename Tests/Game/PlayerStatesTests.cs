using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A weapon whose answers the test sets, counting its shots; a loaded magazine of 10.
    public class ScriptedGun : Weapon
    {
        public int type = 1;
        public bool automatic;
        public bool ready = true;
        public bool fires = true;
        public int shots;

        public ScriptedGun()
        {
            ClipSize = 10;
            Clip = 10;
        }

        public override int WeaponType { get { return type; } }
        public override bool IsAutomatic { get { return automatic; } }
        public override bool IsReady() { return ready; }
        public override bool CanFire() { return fires; }

        // A shot of a weapon that is not automatic waits for the next interval.
        public override void Shoot(float dt)
        {
            ++shots;
            if (!automatic)
                ready = false;
        }
    }

    // The player's states over the hero's frames: the frame order, the attack chain, the reload,
    // the revive window, the defeat panel and the held pose.
    public static class PlayerStatesTests
    {
        // Runs once, then asks for the next state.
        sealed class CountingState : PlayerState
        {
            public int runs;
            public PlayerState next;

            public override void Execute(Player player, float dt)
            {
                ++runs;
                if (next != null)
                    player.ChangeState(next);
            }
        }

        public static void AChangeInsideExecuteRunsNextFrameWhileTheWindowStillRunsThisFrame()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                var second = new CountingState();
                var first = new CountingState { next = second };
                hero.ChangeState(first);
                hero.reviveDelay = 0f;
                hero.actionGuard.Open();
                HostClock.Frames(1, 0.1f);
                hero.Update(0.1f);
                Assert.True(first.runs == 1 && second.runs == 0, "only the first state ran this frame");
                Assert.True(hero.state == Player.DeadState && !hero.actionGuard.active && hero.wasRevived,
                            "the window ran after the change, in the same frame, and expired");
            }
        }

        public static void AWeaponThatCannotFireKeepsTheMoveStateWithTheAttackHeld()
        {
            using (var stage = new PlayerStage())
            {
                var gun = new ScriptedGun { fires = false };
                stage.Hero.currentWeapon = gun;
                stage.Hero.controller.command.attackHeld = true;
                stage.Frame();
                stage.Frame();
                Assert.True(stage.Hero.state == Player.IdleState && gun.shots == 0, "still moving, no shot");
                gun.fires = true;
                stage.Frame();
                Assert.True(stage.Hero.state == Player.IdleStepState, "able to fire: the attack");
            }
        }

        public static void TheAttackChainRunsMoveAttackAttackEndMove()
        {
            using (var stage = new PlayerStage())
            {
                var gun = new ScriptedGun();
                LocalHero hero = stage.Hero;
                hero.currentWeapon = gun;
                hero.controller.command.attackHeld = true;
                stage.Frame();
                Assert.True(hero.state == Player.IdleStepState && gun.shots == 0, "move -> attack, no shot yet");
                stage.Frame();
                Assert.True(hero.state == Player.IdleStepState && gun.shots == 1 && hero.IsPlaying(AnimationNames.fire), "one shot, the attack clip");
                stage.Frame();
                Assert.True(hero.state == Player.IdleReturnState, "not ready, not automatic: attack-end");
                stage.Frame();
                Assert.True(hero.state == Player.IdleReturnState && gun.shots == 1, "waits for the interval");
                gun.ready = true;
                stage.Frame();
                Assert.True(hero.state == Player.IdleState, "ready: back on the move");
            }
        }

        public static void AnAutomaticWeaponWithAnEmptyClipReloadsAndTheReloadWaitsForItsClip()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                var gun = new ScriptedGun { automatic = true, Clip = 0 };
                hero.currentWeapon = gun;
                hero.data.record.stock[0] = 50;
                // Without its clip playing the reload state never ends.
                hero.ChangeState(Player.ReloadState);
                for (int i = 0; i < 20; ++i)
                    stage.Frame();
                Assert.True(hero.state == Player.ReloadState && gun.Clip == 0, "no reload clip: still reloading");
                hero.ChangeState(Player.IdleState);
                hero.controller.command.attackHeld = true;
                stage.Frame();
                Assert.True(hero.state == Player.ReloadState && hero.IsPlaying(AnimationNames.reload), "the empty automatic weapon reloads");
                stage.clips[AnimationNames.reload].time = 0.8f;
                stage.Frame();
                Assert.True(hero.state == Player.ReloadState, "0.8 s into the 1 s clip");
                stage.clips[AnimationNames.reload].time = 1f;
                stage.Frame();
                Assert.True(hero.state == Player.IdleState && gun.Clip == 10, "the clip's end loads the magazine and moves on");
            }
        }

        public static void ReviveWithClampsToZeroAndTheMaximum()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                var cases = new[] { new { health = -5, shield = -5, h = 0, s = 0 }, new { health = 500, shield = 500, h = 100, s = 50 },
                                    new { health = 50, shield = 0, h = 50, s = 0 } };
                foreach (var c in cases)
                {
                    hero.actionGuard.Open();
                    hero.actionGuard.ReviveWith(c.health, c.shield);
                    Assert.True(hero.Health == c.h && hero.ValuePool == c.s && !hero.actionGuard.active,
                                c.health + ", " + c.shield + " -> " + hero.Health + ", " + hero.ValuePool);
                }
                hero.actionGuard.Open();
                hero.actionGuard.Revive();
                Assert.True(hero.Health == (int)(100 * hero.reviveRatio) && hero.ValuePool == 50, "the plain revival: the revive ratio's share, a full pool");
            }
        }

        public static void TheDefeatPanelShowsOncePerExpiry()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                PanelSwitcher.Instance.ClearData();
                hero.reviveDelay = 0.2f;
                hero.actionGuard.Open();
                stage.Frame();
                stage.Frame();
                stage.Frame();
                Assert.True(hero.state == Player.DeadState && hero.wasRevived, "the window ran out: defeated");
                Assert.True(PanelSwitcher.Instance.shownPage == -1, "not before the defeat delay");
                for (int i = 0; i < 31; ++i)
                    stage.Frame();
                Assert.True(PanelSwitcher.Instance.shownPage == 0 && PanelSwitcher.Instance.data == Player.DeadState && !hero.wasRevived,
                            "after 3 s the continue panel, once");
                Assert.True(Player.DeadState.owner == hero, "the state keeps the hero whose panel is open");
                PanelSwitcher.Instance.ClearData();
                stage.Frame();
                stage.Frame();
                Assert.True(PanelSwitcher.Instance.shownPage == -1, "not again for the same expiry");
                Player.DeadState.OnPanelChoice(0);
                Assert.True(PanelSwitcher.Instance.shownPage == 1, "choice 0: the second panel");
                PanelSwitcher.Instance.ClearData();
                Player.DeadState.owner = null;
            }
        }

        // Felled playing alone, the hero gets the continue panel once his delay is over; its
        // buttons answer the defeated state: no returns him to the scene (in a running boss
        // encounter also its way back), yes opens the second panel, whose OK raises him.
        public static void TheContinuePanelsButtonsAnswerTheDefeat()
        {
            var cases = new[] { new { phase = 1, shownAfter = 2 }, new { phase = 0, shownAfter = 0 } };
            foreach (var c in cases)
                foreach (int choice in new[] { 0, 1 })
                    using (var stage = new PlayerStage())
                    {
                        LocalHero hero = stage.Hero;
                        WorldState world = GameApp.Instance.GetWorldState();
                        int phase = world.EncounterPhase;
                        var box = new GameObject("Box");
                        try
                        {
                            PanelSwitcher switcher = PanelSwitcher.Instance;
                            switcher.ClearData();
                            world.EncounterPhase = c.phase;
                            hero.ChangeState(Player.IdleState);
                            hero.ApplyDamage(hero.Health + hero.ValuePool + 10);
                            Assert.True(hero.state == Player.DeadState && hero.wasRevived, "felled alone: defeated, the panel due");
                            for (int i = 0; i < 32; ++i)
                                stage.Frame();
                            Assert.True(switcher.shownPage == PanelSwitcher.ContinuePanel && switcher.data == Player.DeadState &&
                                        Player.DeadState.owner == hero, "the continue panel with the defeated state");
                            var panel = (MessageBoxPanel)box.AddComponent(typeof(MessageBoxPanel));
                            panel.MessageId = MessageId.DefeatContinue;
                            switcher.OnMessageBoxButton(panel, choice);
                            Assert.True(Player.DeadState.owner == null, "choice " + choice + ": the state lets the hero go");
                            if (choice == 1)
                            {
                                Assert.True(hero.state == Player.IdleState && hero.Health == hero.maxHealth && switcher.shownPage == -1,
                                            "no: back in the scene, whole");
                                Assert.Equal(c.shownAfter, world.EncounterPhase, "encounter phase " + c.phase + " after the return");
                                continue;
                            }
                            Assert.True(switcher.shownPage == PanelSwitcher.CheckpointPanel && hero.state == Player.DeadState,
                                        "yes: the second panel, still down");
                            panel.MessageId = MessageId.DefeatCheckpoint;
                            switcher.OnMessageBoxButton(panel, 0);
                            Assert.True(hero.state == Player.IdleState && hero.Health == hero.maxHealth && switcher.shownPage == -1,
                                        "its OK: up again at the checkpoint");
                        }
                        finally
                        {
                            world.EncounterPhase = phase;
                            PanelSwitcher.Instance.ClearData();
                            Player.DeadState.owner = null;
                            Object.DestroyImmediate(box);
                        }
                    }
        }

        public static void ASwitchStowsTheOldWeaponThenDrawsTheNewAndReturnsToTheMove()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                var old = new ScriptedGun();
                var next = new ScriptedGun();
                hero.items.Add(old);
                hero.items.Add(next);
                hero.currentWeapon = old;
                hero.SelectWeapon(1);
                Assert.True(hero.state == Player.WeaponSwapState && hero.currentWeapon == old, "stowing, the old weapon still in hand");
                stage.clips[GameLiterals.PlayerClips.WeaponStow].time = 0.9f;
                stage.Frame();
                Assert.True(hero.state == Player.WeaponSwapState, "before the stow clip's end");
                stage.clips[GameLiterals.PlayerClips.WeaponStow].time = 1f;
                stage.Frame();
                Assert.True(hero.state == Player.WeaponSwapEndState && hero.currentWeapon == next, "stowed: the new one in hand, drawing");
                stage.clips[GameLiterals.PlayerClips.WeaponDraw].time = 1f;
                stage.Frame();
                Assert.True(hero.state == Player.IdleState, "drawn: back on the move");
            }
        }

        // Gone down online, the hero is knocked out for 0.7 s; then his revive window opens and he
        // is back on the move state, down, his footsteps silent; a remote figure is knocked out
        // until 0.7 s after its knock-out stamp and a knock-back meanwhile is over, then its window
        // opens the same way.
        public static void AKnockOutOpensTheReviveWindowAfterItsTime()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                hero.currentWeapon = new ScriptedGun();
                hero.GoDown();
                stage.Frame();
                Assert.True(hero.state == Player.ProtectedState && !hero.IsDown, "knocked out, the window not yet open");
                for (int i = 0; i < 8; ++i)
                    stage.Frame();
                Assert.True(hero.state == Player.IdleState && hero.IsDown && hero.actionGuard.Timer.IsRunning,
                            "after 0.7 s: the window runs, the hero on the move state");
                Assert.True(!hero.CanStartAction(), "down: no action");
                hero.actionGuard.Revive();
                Assert.True(!hero.IsDown, "revived: up again");

                var figure = new RemotePlayer();
                var body = new GameObject("7");
                try
                {
                    figure.Bind(body);
                    figure.actionGuard = new PlayerReviveWindow(figure);
                    figure.ChangeState(Player.ProtectedState);
                    figure.knockOutTime = Time.time;
                    Player.ProtectedState.Execute(figure, 0.1f);
                    Assert.True(figure.state == Player.ProtectedState && !figure.IsDown, "a figure just knocked out stays so");
                    figure.knockOutTime = Time.time - 0.8f;
                    figure.StartKnockback(3f);
                    Player.ProtectedState.Execute(figure, 0.1f);
                    Assert.True(figure.state == Player.ProtectedState && !figure.IsDown,
                                "knocked back while knocked out: it slides on and its window waits");
                    figure.knockbackStartTime = Time.time - 0.6f;
                    Player.ProtectedState.Execute(figure, 0.1f);
                    Assert.True(figure.state == Player.IdleState && figure.IsDown, "0.7 s after its stamp, the knock-back over, its window opens");
                    figure.actionGuard.timer.Start(0f, true);
                    figure.actionGuard.Execute(figure, 0.1f);
                    Assert.True(figure.IsDown, "a figure's window does not run out here: the server ends it");
                }
                finally
                {
                    Object.DestroyImmediate(body);
                }
            }
        }

        public static void OutOfPlayStatesHoldTheHeroAndRefuseEveryAction()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                var gun = new ScriptedGun();
                hero.currentWeapon = gun;
                hero.controller.command.attackHeld = true;
                foreach (PlayerState held in new PlayerState[] { Player.DownState, Player.RespawnCountdownState })
                {
                    hero.ChangeState(held);
                    stage.Frame();
                    stage.Frame();
                    Assert.True(hero.state == held && gun.shots == 0, held.GetType().Name + ": held, no shot");
                    Assert.True(!hero.CanAct() && !hero.IsActive() && !hero.CanStartAction(), held.GetType().Name + ": no action");
                }
            }
        }

        // Held in the pose, looped, for as long as his pose timer runs; then back on the move.
        public static void TheHoldPoseLastsUntilThePoseTimerIsReady()
        {
            using (var stage = new PlayerStage())
            {
                LocalHero hero = stage.Hero;
                hero.currentWeapon = new ScriptedGun();
                hero.poseTimer.Start(60f, false);
                hero.ChangeState(Player.RemoteHoldState);
                stage.Frame();
                stage.Frame();
                AnimationState pose = stage.clips[GameLiterals.PlayerClips.HoldPose];
                Assert.True(hero.state == Player.RemoteHoldState && stage.clips.IsPlaying(pose.name) && pose.wrapMode == WrapMode.Loop,
                            "held in the looped pose while the timer runs");
                hero.poseTimer.Start(0f, true);
                stage.Frame();
                stage.Frame();
                Assert.True(hero.state == Player.IdleState, "ready: back on the move");
            }
        }
    }
}
