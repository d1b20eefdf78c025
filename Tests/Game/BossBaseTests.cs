using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The boss base: a revealed dormant boss only idles until its fight starts; a boss that is not
    // active does not die; a boss is never sent home; without a live target it keeps its target.
    public static class BossBaseTests
    {
        sealed class Probe : BossEnemy
        {
            public int decisions;
            public override void DecideAttack() { ++decisions; }
        }

        static void Run(System.Action<Probe> body)
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                var boss = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                boss.attackInterval = 0.5f;
                boss.lastActionTime = -100f;
                body(boss);
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        public static void ADormantBossOnlyIdlesUntilItsFightStarts()
        {
            Run(boss => {
                GameObject mark = SceneObjects.Make("Mark", new Vector3(10f, 0f, 0f));
                boss.targetPoint = mark.transform.position;
                boss.EnterDormant();
                Assert.True(boss.state == BossEnemy.DormantState && !boss.isActive && !boss.gameObject.activeSelf, "dormant: hidden and inactive");
                boss.Reveal();
                Quaternion facing = boss.transform.rotation;
                for (int i = 0; i < 20; ++i)
                {
                    EngineHost.RunFrame(0.1f);
                    boss.UpdateFrame(0.1f);
                }
                Assert.True(boss.isActive && boss.state == BossEnemy.DormantState, "revealed: active, still dormant");
                Assert.True(boss.decisions == 0 && Quaternion.Angle(facing, boss.transform.rotation) < 0.01f, "neither attacks nor turns");
                boss.StartFight();
                for (int i = 0; i < 12; ++i)
                {
                    EngineHost.RunFrame(0.1f);
                    boss.UpdateFrame(0.1f);
                }
                Assert.True(boss.state == Enemy.CombatReadyState && boss.decisions > 0, "the fight: it decides its attacks");
            });
        }

        public static void AnInactiveBossDoesNotDieAndNoBossIsSentHome()
        {
            Run(boss => {
                boss.EnterDormant();
                boss.Health = 0;
                boss.Die();
                Assert.True(boss.state == BossEnemy.DormantState, "a dormant boss does not die");
                boss.Reveal();
                boss.Health = boss.maxHealth;
                boss.transform.position = new Vector3(500f, 0f, 0f);
                boss.leashRange = 1;
                Assert.True(!boss.CheckLeash(), "500 m from home with a leash of 1: not sent home");
            });
        }

        public static void WithoutALiveTargetTheTargetStaysAndOnlineAChoiceIsReported()
        {
            Run(boss => {
                WorldState world = GameApp.Instance.GetWorldState();
                LocalHero previous = world.LocalPlayer;
                world.LocalPlayer = null;
                boss.localPlayer = null;
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    var kept = new RemotePlayer();
                    boss.target = kept;
                    boss.SelectTarget(true);
                    Assert.True(boss.target == kept && connection.sent.Count == 0, "no live target: the target as it was, nothing sent");
                    LocalHero hero = SkillFixture.Hero();
                    hero.playerId = 12;
                    hero.Bind(SceneObjects.Make("Hero", new Vector3(0f, 0f, 3f)));
                    boss.engagedPlayers.Add(hero);
                    boss.SelectTarget(false);
                    Assert.True(boss.target == hero && connection.Lines.Count == 1 && connection.Lines[0].StartsWith("105 "),
                                "online: the choice reported: " + string.Join("|", connection.Lines.ToArray()));
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    world.LocalPlayer = previous;
                }
            });
        }
    }
}
