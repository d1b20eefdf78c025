using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // An enemy that counts the hits it takes.
    public class AimDummy : Enemy
    {
        public int hits;
        public HitReport lastHit;

        public override void TakeHit(HitReport report)
        {
            ++hits;
            lastHit = report;
        }
    }

    // The aim assist's modes over a level with enemies in front of the hero's eye.
    public static class AimAssistModesTests
    {
        sealed class Range : System.IDisposable
        {
            public readonly CameraRig rig;
            public readonly LevelContext context = new LevelContext();
            public readonly AimAssist assist;
            readonly LevelContext previousContext;
            readonly bool previousSetting;

            public Range()
            {
                // The host's cameras draw into its 16 x 16 surface: the screen has that size, so
                // that the screen centre is the view's.
                ScreenFixture.Install(16, 16);
                rig = new CameraRig();
                previousContext = GameApp.Instance.levelContext;
                GameApp.Instance.levelContext = context;
                previousSetting = GameApp.Instance.profile.switch1;
                GameApp.Instance.profile.switch1 = true;
                rig.camera.transform.position = new Vector3(0f, 1.7f, 0f);
                rig.camera.transform.rotation = Quaternion.identity;
                assist = rig.hero.aimAssist;
                assist.Start();
            }

            // An enemy named by its table key, active, its body at the point.
            public AimDummy Enemy(string key, Vector3 at)
            {
                var enemy = new AimDummy { isActive = true };
                GameObject body = rig.Box(key, at, Vector3.one * 0.5f, LayerNumbers.enemyBodyLayer);
                enemy.Bind(body);
                context.enemies.Add(key, enemy);
                return enemy;
            }

            public void Frame()
            {
                HostClock.Frames(1, 0.05f);
                assist.Update();
            }

            public void Dispose()
            {
                GameApp.Instance.levelContext = previousContext;
                GameApp.Instance.profile.switch1 = previousSetting;
                rig.Dispose();
                ScreenFixture.Remove();
            }
        }

        public static void WithTheSettingOffNothingRunsOrTurns()
        {
            using (var range = new Range())
            {
                range.Enemy("E1", new Vector3(0.3f, 1.7f, 10f));
                GameApp.Instance.profile.switch1 = false;
                range.assist.lookOutput = new Vector2(3f, 3f);
                range.rig.hero.controller.command.attackHeld = true;
                range.Frame();
                Assert.True(range.assist.lookOutput == Vector2.zero, "no turn");
                Assert.True(range.assist.current == AimAssist.IdleMode && range.assist.pending == null, "no mode asked for");
            }
        }

        public static void AnEnemyThirtyFiveDegreesAsideIsNeverACandidate()
        {
            using (var range = new Range())
            {
                range.Enemy("E1", new Vector3(0f, 1.7f, 10f));
                var cases = new[] { new { heading = 35f, found = false }, new { heading = -35f, found = false }, new { heading = 25f, found = true } };
                foreach (var c in cases)
                {
                    // The camera looks at the enemy; the hero faces away from it.
                    range.rig.hero.transform.rotation = Quaternion.Euler(0f, c.heading, 0f);
                    AimTarget target = AimAssist.TouchMode.FindTarget(1000f);
                    Assert.True((target != null) == c.found, "hero turned by " + c.heading + ": " + (target != null));
                }
            }
        }

        public static void TheFirstVisibleEnemyInTableOrderIsTaken()
        {
            using (var range = new Range())
            {
                AimDummy hidden = range.Enemy("Hidden", new Vector3(1f, 1.7f, 10f));
                AimDummy seen = range.Enemy("Seen", new Vector3(-1f, 1.7f, 10f));
                HostClock.Frames(1, 0.02f);
                AimTarget first = AimAssist.AttackMode.FindTarget(200f);
                Assert.True(first != null && first.enemy == hidden, "in the open: the first in table order");
                range.rig.Box("Wall", new Vector3(0.5f, 1.7f, 5f), new Vector3(0.4f, 2f, 0.2f), LayerNumbers.obstacleLayer);
                // A frame lets the physics scene take the new wall.
                HostClock.Frames(1, 0.02f);
                AimTarget target = AimAssist.AttackMode.FindTarget(200f);
                Assert.True(target != null && target.enemy == seen, "the second, the first being behind the wall");
                seen.isActive = false;
                Assert.True(AimAssist.AttackMode.FindTarget(200f) == null, "none when the visible one leaves play");
            }
        }

        public static void AHigherPriorityFinishesTheRunningModeALowerOneOnlyInterruptsIt()
        {
            using (var range = new Range())
            {
                range.Enemy("E1", new Vector3(0.5f, 1.9f, 10f));
                // Holding P asks for the touch mode; the idle mode, priority 0, is finished by it.
                EngineHost.SetKey((int)KeyCode.P, true);
                range.Frame();
                range.Frame();
                Assert.True(range.assist.current == AimAssist.TouchMode, "touch mode running");
                range.rig.hero.controller.command.attackHeld = true;
                range.Frame();
                Assert.True(AimAssist.TouchMode.finished && range.assist.pending == AimAssist.AttackMode, "5 > 1: finished at once");
                range.Frame();
                Assert.True(range.assist.current == AimAssist.AttackMode, "entered on the next update");
                Vector2 snap = range.assist.lookOutput;
                Assert.True(snap.x > 0f && snap.y > 0f, "the entry snaps towards the enemy up and right: " + snap);
                range.rig.hero.controller.command.attackHeld = false;
                EngineHost.SetKey((int)KeyCode.P, false);
                range.rig.hero.viewMode = true;
                range.Frame();
                range.Frame();
                range.Frame();
                Assert.True(range.assist.current == AimAssist.StanceMode, "the stance: 10 > 5");
                range.rig.hero.viewMode = false;
                range.Frame();
                Assert.True(AimAssist.StanceMode.interrupted && AimAssist.StanceMode.finished, "the idle mode (0) only interrupts; the stance finishes itself");
                range.Frame();
                Assert.True(range.assist.current == AimAssist.IdleMode, "idle again");
            }
        }

        sealed class KindSeven : Weapon
        {
            public override int WeaponType { get { return 7; } }
        }

        public static void AWeaponOfKindSevenTracksWithoutATarget()
        {
            using (var range = new Range())
            {
                range.Enemy("E1", new Vector3(0.5f, 1.9f, 10f));
                range.rig.hero.controller.command.attackHeld = true;
                range.Frame();
                range.Frame();
                Assert.True(range.assist.current == AimAssist.AttackMode, "attacking");
                range.Frame();
                Assert.True(range.assist.lookOutput.magnitude > 0f, "tracking turns the view");
                range.rig.hero.currentWeapon = new KindSeven();
                range.Frame();
                Assert.True(range.assist.lookOutput == Vector2.zero, "kind 7: tracked without a target, no turn");
            }
        }
    }
}
