using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The gunner's states over frames: death in the next update from any of them, a lost target
    // ending the cover, the pillar burst dropped when the target moves behind the firing line, the
    // walk to the firing spot ending on sight, the walk back on a blocked view, the reposition's
    // end and the courses at a pillar and a low wall. The test models have no clips: each clip
    // counts as played through at once.
    public static class GunnerStatesTests
    {
        static readonly Vector3 kHero = new Vector3(0f, 0f, 15f);

        static void Frames(GunnerEnemy g, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                HostClock.Frames(1, 0.05f);
                g.UpdateFrame(0.05f);
            }
        }

        public static void AtNoHealthEveryGunnerStateDiesInTheNextUpdate()
        {
            GunnerRange.Run(range => {
                foreach (GunnerState s in GunnerEnemy.States)
                {
                    TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                    g.SetState(s);
                    g.Health = 0;
                    g.UpdateFrame(0.05f);
                    Assert.True(g.state == Enemy.DeadState, s.name + ": dead");
                }
            });
        }

        public static void ALostTargetEndsTheBurstAndReleasesTheCover()
        {
            GunnerRange.Run(range => {
                CoverPoint wall = range.Cover(new Vector3(3f, 0f, 0f), 1, new Vector3(2f, 0f, 0f), new Vector3(4f, 0f, 0f), Vector3.forward);
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                g.EnterStandBurst(GunnerRange.IndexOf(wall));
                Assert.True(wall.occupied && g.burstCount == 1, "the first burst from the wall");
                g.target = null;
                Frames(g, 8);
                Assert.True(!wall.occupied && g.cover == null, "the bursts used up: the cover released");
                Assert.True(g.state == GunnerEnemy.ReloadState || g.state == Enemy.CombatReadyState || g.state == Enemy.ReturnHomeState,
                            "reloading, then out of cover: " + g.state);
            });
        }

        public static void APillarBurstDropsAtTheNextSightCheckWhenTheTargetIsBehind()
        {
            GunnerRange.Run(range => {
                CoverPoint pillar = range.Pillar(new Vector3(3f, 0f, 0f));
                TrooperEnemy g = range.Gunner<TrooperEnemy>(new Vector3(4.5f, 0f, 0f), kHero);
                g.paramC39 = 1000;
                g.EnterStepOut(GunnerRange.IndexOf(pillar));
                Frames(g, 2);
                Assert.True(g.state == GunnerEnemy.PillarBurstState, "stepped out into the burst: " + g.state);
                range.Hero.transform.position = new Vector3(0f, 0f, -20f);
                g.sightCheckTimer.Start(0.2f, false);
                Frames(g, 3);
                Assert.True(g.state == GunnerEnemy.PillarBurstState, "0.15 s: still firing");
                Frames(g, 2);
                Assert.True(g.state == Enemy.CombatReadyState && !pillar.occupied, "at the check: combat-ready, the cover released");
            });
        }

        public static void TheWalkToTheFiringSpotEndsOnSightAndTheWalkBackOnABlockedView()
        {
            GunnerRange.Run(range => {
                CoverPoint pillar = range.Cover(new Vector3(30f, 0f, 0f), 0, new Vector3(40f, 0f, 0f), new Vector3(30f, 0f, 0f), Vector3.forward);
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                g.EnterMoveToFiringSpot(GunnerRange.IndexOf(pillar));
                Frames(g, 5);
                Assert.True(g.state == GunnerEnemy.StepOutState || g.state == GunnerEnemy.PillarBurstState,
                            "far from the spot, the gun sees the hero: stepped out: " + g.state);

                TrooperEnemy back = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                back.EnterMoveToHiddenSpot(GunnerRange.IndexOf(pillar));
                Frames(back, 3);
                Assert.True(back.state == GunnerEnemy.MoveToHiddenSpotState, "the view is open: walking on");
                range.Wall(new Vector3(0f, 1.5f, 2f), new Vector3(4f, 3f, 0.2f));
                Frames(back, 1);
                Assert.True(back.state == GunnerEnemy.ReloadState || back.state == GunnerEnemy.WaitBehindPillarState,
                            "blocked: behind the pillar, reloading: " + back.state);
            });
        }

        public static void ARepositionEndsOnArrivalOrItsTimeLimit()
        {
            GunnerRange.Run(range => {
                TrooperEnemy there = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                there.EnterReposition(new Vector3(0.5f, 0f, 0f));
                Frames(there, 1);
                Assert.True(there.state == GunnerEnemy.FireFromOpenState, "within 1.0: fires from the open");

                TrooperEnemy away = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                away.EnterReposition(new Vector3(8f, 0f, 0f));
                Frames(away, 50);
                Assert.True(away.state == GunnerEnemy.RepositionState, "2.5 s short of the point: walking");
                Frames(away, 12);
                Assert.True(away.state != GunnerEnemy.RepositionState, "past 3 s: done");

                TrooperEnemy remote = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                remote.isAuthority = false;
                remote.EnterReposition(new Vector3(0.5f, 0f, 0f));
                Frames(remote, 1);
                Assert.True(remote.state == Enemy.CombatReadyState, "another client waits combat-ready");
            });
        }

        public static void APillarCourseFiresItsBurstsAndLeaves()
        {
            GunnerRange.Run(range => {
                CoverPoint pillar = range.Pillar(new Vector3(3f, 0f, 0f));
                TrooperEnemy g = range.Gunner<TrooperEnemy>(new Vector3(3f, 0f, 0f), kHero);
                g.attackInterval = 0.1f;
                g.EnterRunToCover(GunnerRange.IndexOf(pillar), Vector3.zero);
                var seen = new System.Collections.Generic.List<EnemyState>();
                int hits = range.Hero.Health;
                for (int i = 0; i < 200 && g.state != Enemy.CombatReadyState; ++i)
                {
                    if (g.state == GunnerEnemy.MoveToFiringSpotState)
                        g.transform.position = pillar.firingSpot.transform.position;
                    else if (g.state == GunnerEnemy.MoveToHiddenSpotState)
                        g.transform.position = pillar.hiddenSpot.transform.position;
                    if (!seen.Contains(g.state))
                        seen.Add(g.state);
                    Frames(g, 1);
                }
                foreach (GunnerState s in new[] { GunnerEnemy.RunToCoverState, GunnerEnemy.MoveToFiringSpotState, GunnerEnemy.StepOutState,
                                                  GunnerEnemy.PillarBurstState, GunnerEnemy.StepBackState, GunnerEnemy.MoveToHiddenSpotState,
                                                  GunnerEnemy.ReloadState, GunnerEnemy.WaitBehindPillarState })
                    Assert.True(seen.Contains(s), "the course passes " + s.name);
                Assert.True(g.state == Enemy.CombatReadyState && !pillar.occupied && g.burstCount == 2, "two bursts, then out");
                Assert.True(range.Hero.Health < hits, "the bursts hurt the hero");
            });
        }
    }
}
