using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The gunner's cover search (nearest free cover at its height, ties to the first in the tag
    // search, the release delay, the low wall's redrawn spot), its move clips, its decision's
    // reposition band and wave gunners' advance, and the guards for a cover index this client does
    // not have and a gunner without a post.
    public static class GunnerCoversTests
    {
        // A gunner whose every reposition point is reachable.
        sealed class ReachingGunner : TrooperEnemy
        {
            public override bool CanNavigateTo(Vector3 point) { return true; }
        }

        static readonly Vector3 kHero = new Vector3(0f, 0f, 15f);

        public static void TheNearestFreeCoverAtTheGunnersHeightWins()
        {
            GunnerRange.Run(range => {
                CoverPoint taken = range.Pillar(new Vector3(-2f, 0f, 2f));
                taken.occupied = true;
                CoverPoint high = range.Pillar(new Vector3(2.5f, 1f, 0f));
                CoverPoint far = range.Pillar(new Vector3(-6f, 0f, 0f));
                CoverPoint near = range.Pillar(new Vector3(4f, 0f, 0f));
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                HostClock.Frames(30, 0.1f);
                Assert.True(g.TryCustomBehaviour(), "a cover is taken");
                Assert.True(g.cover == near && g.state == GunnerEnemy.RunToCoverState, "the nearest usable one, run to");
                Assert.True(near.occupied && !far.occupied && !high.occupied, "it alone is held");
                Assert.Equal(GunnerRange.IndexOf(near), near.index, "its index is its place in the tag search");
            });
            GunnerRange.Run(range => {
                CoverPoint a = range.Pillar(new Vector3(3f, 0f, 0f));
                CoverPoint b = range.Pillar(new Vector3(-3f, 0f, 0f));
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                HostClock.Frames(30, 0.1f);
                Assert.True(g.TryCustomBehaviour(), "one of two at the same distance");
                CoverPoint first = GunnerRange.IndexOf(a) < GunnerRange.IndexOf(b) ? a : b;
                Assert.True(g.cover == first, "the first in the tag search");
            });
        }

        public static void NoSearchWithinTheReleaseDelayAndNoneForAnotherClient()
        {
            GunnerRange.Run(range => {
                CoverPoint c = range.Pillar(new Vector3(3f, 0f, 0f));
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                HostClock.Frames(30, 0.1f);
                g.ClaimCover(GunnerRange.IndexOf(c));
                g.ReleaseCover();
                Assert.True(!c.occupied && g.cover == null, "released");
                HostClock.Frames(19, 0.1f);
                Assert.True(!g.TryCustomBehaviour(), "1.9 s after the release: no search, however often hit");
                HostClock.Frames(2, 0.1f);
                g.isAuthority = false;
                Assert.True(!g.TryCustomBehaviour(), "only the authority searches");
                g.isAuthority = true;
                Assert.True(g.TryCustomBehaviour(), "2.1 s after: searched again");
            });
        }

        public static void EveryExaminedLowWallGetsANewSpot()
        {
            GunnerRange.Run(range => {
                // Nothing hides the crouching gunner: examined, never chosen.
                CoverPoint wall = range.Cover(new Vector3(3f, 0f, 0f), 1, new Vector3(2f, 0f, 0f), new Vector3(4f, 0f, 0f), Vector3.forward);
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                HostClock.Frames(30, 0.1f);
                Vector3 last = wall.spot = new Vector3(99f, 99f, 99f);
                for (int i = 0; i < 5; ++i)
                {
                    Assert.True(!g.TryCustomBehaviour(), "not chosen");
                    Assert.True(wall.spot != last && wall.spot.x >= 2f && wall.spot.x <= 4f && wall.spot.z == 0f, "redrawn on the line: " + wall.spot);
                    last = wall.spot;
                }
                // A low wall that hides the crouching gunner and not the standing one is chosen with its spot.
                range.Wall(new Vector3(3f, 0.5f, 1f), new Vector3(3f, 1f, 0.3f));
                Assert.True(g.TryCustomBehaviour() && g.cover == wall, "the wall is taken");
                Assert.True(wall.spot.x >= 2f && wall.spot.x <= 4f, "at its drawn spot");
            });
        }

        public static void MoveClipsFollowTheVelocityAndAStillAgentSideSteps()
        {
            GunnerRange.Run(range => {
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                var cases = new[] {
                    new { v = new Vector3(0f, 0f, 1f), clip = GunnerClips.WalkForward },
                    new { v = new Vector3(0.9f, 0f, 1f), clip = GunnerClips.WalkForward },
                    new { v = new Vector3(0f, 0f, -1f), clip = GunnerClips.WalkBack },
                    new { v = new Vector3(-1f, 0f, 0f), clip = GunnerClips.StepLeft },
                    new { v = new Vector3(1f, 0f, 0f), clip = GunnerClips.StepRight },
                    new { v = Vector3.zero, clip = GunnerClips.StepRight },
                };
                foreach (var c in cases)
                    Assert.Equal(c.clip, g.ChooseMoveClip(c.v), "velocity " + c.v);
                Assert.Equal(GunnerClips.WalkForward, g.GetMoveClip(), "no agent: forward");
            });
        }

        public static void UnderFireARepositionLiesInTheBandAndWaveGunnersAdvance()
        {
            GunnerRange.Run(range => {
                Vector3 hero = new Vector3(0f, 0f, 8f);
                int moved = 0;
                for (int i = 0; i < 60; ++i)
                {
                    ReachingGunner g = range.Gunner<ReachingGunner>(Vector3.zero, hero);
                    g.underFire = true;
                    g.lastActionTime = Time.time - 1.5f;
                    g.DecideAttack();
                    if (g.state == GunnerEnemy.RepositionState)
                    {
                        ++moved;
                        float s = (g.movePoint - hero).sqrMagnitude;
                        Assert.True(s > 25f && s < 100f, "between half the band and the band from the target: " + s);
                        Assert.True(!g.underFire, "a reposition clears the flag");
                    }
                    else
                        Assert.True(g.state == Enemy.CombatReadyState, "a failed draw waits for the next frame");
                }
                Assert.True(moved > 0, "some draws succeed");

                TrooperEnemy unreachable = range.Gunner<TrooperEnemy>(Vector3.zero, hero);
                unreachable.underFire = true;
                unreachable.lastActionTime = Time.time - 1.5f;
                unreachable.DecideAttack();
                Assert.True(unreachable.state == Enemy.CombatReadyState, "no agent, no reachable point: stays combat-ready");

                TrooperEnemy open = range.Gunner<TrooperEnemy>(Vector3.zero, hero);
                open.ReceiveHit(new HitReport { Amount = 1 });
                Assert.True(open.underFire, "a hit in the open: under fire");
                open.underFire = false;
                open.ExitState();
                open.EnterCombatReady();
                open.lastActionTime = Time.time - 1.5f;
                open.DecideAttack();
                Assert.True(open.state == GunnerEnemy.FireFromOpenState, "a scene gunner fires from the open");
                TrooperEnemy wave = range.Gunner<TrooperEnemy>(Vector3.zero, hero);
                wave.pressForward = true;
                wave.lastActionTime = Time.time - 1.5f;
                wave.DecideAttack();
                Assert.True(wave.state == GunnerEnemy.AdvanceState, "a wave gunner advances");
                TrooperEnemy chaser = range.Gunner<TrooperEnemy>(Vector3.zero, new Vector3(0f, 0f, 31f));
                chaser.lastActionTime = Time.time - 1.5f;
                chaser.DecideAttack();
                Assert.True(chaser.state == Enemy.ChaseState, "beyond the chase band: chased");
            });
        }

        // Online the hits arrive from the server: one that finds the gunner in the open puts it under
        // fire, so that its next decision repositions; one during its run to a cover does not.
        public static void AHitFromTheServerInTheOpenPutsItUnderFireAndItRepositions()
        {
            GunnerRange.Run(range => {
                Vector3 hero = new Vector3(0f, 0f, 8f);
                int dealer = range.Hero.playerId + 1;
                ReachingGunner g = range.Gunner<ReachingGunner>(Vector3.zero, hero);
                g.canStagger = false;
                g.ApplyNetworkHit(dealer, 1, g.ValuePool, g.Health - 1, false, 0, 1, 0);
                Assert.True(g.underFire && g.state == Enemy.CombatReadyState, "in the open: under fire, no cover to run to");
                for (int i = 0; i < 60 && g.state == Enemy.CombatReadyState; ++i)
                {
                    g.lastActionTime = Time.time - 1.5f;
                    g.DecideAttack();
                }
                Assert.True(g.state == GunnerEnemy.RepositionState && !g.underFire, "its decision repositions");

                CoverPoint pillar = range.Pillar(new Vector3(3f, 0f, 0f));
                ReachingGunner running = range.Gunner<ReachingGunner>(Vector3.zero, hero);
                running.canStagger = false;
                running.EnterRunToCover(GunnerRange.IndexOf(pillar), Vector3.zero);
                running.ApplyNetworkHit(dealer, 1, running.ValuePool, running.Health - 1, false, 0, 1, 0);
                Assert.True(!running.underFire && running.state == GunnerEnemy.RunToCoverState, "running to cover: not under fire");
            });
        }

        public static void AnUnknownCoverIndexIsIgnoredAndNoPostMeansTheGroupsHome()
        {
            GunnerRange.Run(range => {
                range.Pillar(new Vector3(3f, 0f, 0f));
                TrooperEnemy g = range.Gunner<TrooperEnemy>(Vector3.zero, kHero);
                g.EnterPeekBurst(300);
                Assert.True(g.cover == null && g.state == Enemy.CombatReadyState, "ignored: combat-ready, no cover");
                g.EnterRunToCover(256, Vector3.zero);
                Assert.True(g.cover == null && g.state == Enemy.CombatReadyState, "the same for a run to cover");

                g.group.transform.position = new Vector3(5f, 0f, 5f);
                g.spawnRecord = null;
                Assert.Equal(new Vector3(5f, 0f, 5f), g.GetHomePoint(), "no post: the group's position");
                g.spawnRecord = range.range.Make("Post", new Vector3(-4f, 0f, 1f));
                Assert.Equal(new Vector3(-4f, 0f, 1f), g.GetHomePoint(), "the current post");

                // Idle, it walks the chain of posts.
                GameObject next = range.range.Make("Next", new Vector3(6f, 0f, 6f));
                ((GameObject)g.spawnRecord).AddComponent<PatrolPost>().next = next;
                range.Hero.transform.position = new Vector3(0f, 0f, 100f);
                g.SetTarget(null);
                g.ExitState();
                g.EnterIdle();
                g.lastActionTime = Time.time - 100f;
                g.UpdateIdle();
                Assert.True(g.state == Enemy.WanderState && (GameObject)g.spawnRecord == next && g.moveTarget == next.transform.position, "on to the next post");
            });
        }
    }
}
