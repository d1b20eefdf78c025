using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The sweep state: the box in front of the camera, the line of sight, one hit per unit and
    // use, the clip that ends it, a hit list per sweeping player, and allies in versus play.
    public static class SweepStateTests
    {
        sealed class Range : System.IDisposable
        {
            public readonly PlayerStage stage = new PlayerStage();
            public readonly LevelContext context = new LevelContext();
            readonly LevelContext previous;

            public Range()
            {
                previous = GameApp.Instance.levelContext;
                GameApp.Instance.levelContext = context;
                // The camera at the origin looking along +z: camera space is world space.
                stage.rig.camera.transform.position = Vector3.zero;
                stage.rig.camera.transform.rotation = Quaternion.identity;
                Player.MarkerState.ClearHits(stage.Hero);
            }

            public AimDummy Enemy(string key, Vector3 at)
            {
                var enemy = new AimDummy { isActive = true };
                enemy.Bind(stage.rig.Box(key, at, Vector3.one * 0.3f, LayerNumbers.enemyBodyLayer));
                context.enemies.Add(key, enemy);
                return enemy;
            }

            // The physics scene takes the new bodies, then one search step of the hero's sweep.
            public List<string> Sweep()
            {
                HostClock.Frames(1, 0.02f);
                Player.MarkerState.SweepEnemies(stage.Hero);
                return Player.MarkerState.HitsOf(stage.Hero);
            }

            public void Dispose()
            {
                Player.MarkerState.ClearHits(stage.Hero);
                GameApp.Instance.levelContext = previous;
                stage.Dispose();
            }
        }

        public static void OnlyTargetsStrictlyInsideTheBoxAreHit()
        {
            var cases = new[] {
                new { at = new Vector3(0f, 0f, 3.4f), hit = true }, new { at = new Vector3(0f, 0f, 3.5f), hit = false },
                new { at = new Vector3(-1.9f, 0f, 2f), hit = true }, new { at = new Vector3(-2f, 0f, 2f), hit = false },
                new { at = new Vector3(0f, 0.9f, 2f), hit = true }, new { at = new Vector3(0f, 1f, 2f), hit = false },
                new { at = new Vector3(0f, -0.5f, 2f), hit = false }, new { at = new Vector3(0f, 0f, -1f), hit = false },
            };
            foreach (var c in cases)
                using (var range = new Range())
                {
                    AimDummy enemy = range.Enemy("E", c.at);
                    Assert.True(range.Sweep().Contains("E") == c.hit && enemy.hits == (c.hit ? 1 : 0), c.at + (c.hit ? " is hit" : " is not hit"));
                }
        }

        public static void ATargetBehindAnObstacleIsNotHit()
        {
            using (var range = new Range())
            {
                AimDummy hidden = range.Enemy("Hidden", new Vector3(0f, 0f, 3f));
                range.stage.rig.Box("Wall", new Vector3(0f, 0f, 1.5f), new Vector3(2f, 2f, 0.2f), LayerNumbers.obstacleLayer);
                Assert.True(!range.Sweep().Contains("Hidden") && hidden.hits == 0, "the wall hides it");
            }
        }

        public static void AUnitWithSeveralCollidersIsHitOncePerUse()
        {
            using (var range = new Range())
            {
                AimDummy enemy = range.Enemy("E", new Vector3(0f, 0f, 2f));
                GameObject second = range.stage.rig.Box("Second", new Vector3(0.5f, 0f, 2f), Vector3.one * 0.3f, LayerNumbers.weakPointLayer);
                second.transform.parent = enemy.transform;
                range.stage.Hero.stat3 = 15;
                Assert.True(range.Sweep().Count == 1 && enemy.hits == 1, "two colliders in the box, one hit");
                Assert.True(range.Sweep().Count == 1 && enemy.hits == 1, "the next step of the same use adds nothing");
                HitReport hit = enemy.lastHit;
                Assert.True(hit.WeaponKind == 9 && hit.Amount == 15 && hit.FromWeapon && Mathf.Abs(hit.Force.magnitude - 2f) < 1e-4f,
                            "kind 9, the attack value, a push of 2: " + hit.Amount);
            }
        }

        public static void TheSweepEndsOnlyWithItsClip()
        {
            using (var range = new Range())
            {
                LocalHero hero = range.stage.Hero;
                range.Enemy("E", new Vector3(0f, 0f, 2f));
                HostClock.Frames(1, 0.02f);
                hero.ChangeState(Player.MarkerState);
                for (int i = 0; i < 10; ++i)
                    range.stage.Frame();
                Assert.True(hero.state == Player.MarkerState && Player.MarkerState.HitsOf(hero).Count == 0, "no clip: still sweeping, nothing searched");
                hero.PlayAnimationNow(AnimationNames.swing, WrapMode.ClampForever);
                range.stage.clips[AnimationNames.swing].time = 0.5f;
                range.stage.Frame();
                Assert.True(Player.MarkerState.HitsOf(hero).Contains("E"), "while its clip plays the sweep searches");
                range.stage.clips[AnimationNames.swing].time = 1f;
                range.stage.Frame();
                Assert.True(hero.state == Player.IdleState && Player.MarkerState.HitsOf(hero).Count == 0, "its end: the list cleared, back on the move");
            }
        }

        // The marker action starts the sweep on its own clip: it hits, ends, takes the marker and
        // its screen effect away, and the hero may use it again once its timer allows.
        public static void TheMarkerActionSweepsHitsAndEnds()
        {
            using (var range = new Range())
            {
                LocalHero hero = range.stage.Hero;
                AimDummy enemy = range.Enemy("E", new Vector3(0f, 0f, 2f));
                HostClock.Frames(1, 0.02f);
                var marker = new GameObject("Marker");
                try
                {
                    hero.markerObject = marker;
                    hero.markerTimer.Start(1f, true);
                    hero.ChangeState(Player.IdleState);
                    hero.UseMarker();
                    Assert.True(hero.state == Player.MarkerState && marker.activeSelf && hero.markerEffect != null &&
                                hero.IsPlaying(GameLiterals.PlayerClips.Sweep), "the sweep's clip plays, the marker and its effect show");
                    range.stage.clips[AnimationNames.swing].time = 0.5f;
                    range.stage.Frame();
                    Assert.True(enemy.hits == 1 && hero.state == Player.MarkerState, "mid-clip the sweep hits");
                    range.stage.clips[AnimationNames.swing].time = 1f;
                    range.stage.Frame();
                    Assert.True(hero.state == Player.IdleState && !marker.activeSelf && hero.markerEffect == null && enemy.hits == 1,
                                "at the clip's end: back on the move, marker and effect gone");
                    hero.UseMarker();
                    Assert.True(hero.state == Player.IdleState, "the timer holds a second use back");
                }
                finally
                {
                    hero.markerObject = null;
                    Object.DestroyImmediate(marker);
                }
            }
        }

        // Online the marker is its own message: 200 without the player's id, which the server
        // would take for the hero going down.
        public static void OnlineTheMarkerSendsAnEmptyMessage()
        {
            using (var range = new Range())
            {
                LocalHero hero = range.stage.Hero;
                HostClock.Frames(1, 0.02f);
                RecordingConnection link = RecordingConnection.Install(true);
                try
                {
                    hero.markerTimer.Start(1f, true);
                    hero.ChangeState(Player.IdleState);
                    hero.UseMarker();
                    NetMessage sent = link.sent.Find(m => m.opcode == 200);
                    Assert.True(sent is MarkerMessage && sent.Serialize().Length == 0, "one 200 without a payload");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            }
        }

        public static void EachSweepingPlayerKeepsItsOwnListAndOnlyTheLocalHeroHits()
        {
            using (var range = new Range())
            {
                LocalHero hero = range.stage.Hero;
                AimDummy enemy = range.Enemy("E", new Vector3(0f, 0f, 2f));
                Assert.True(range.Sweep().Contains("E") && enemy.hits == 1, "the hero's sweep hit E");
                // Another device's player sweeping at the same time, its clip at its end.
                var other = new Player { controller = new PlayerInputController() };
                other.actionGuard = new PlayerReviveWindow(other);
                var body = new GameObject("Other");
                try
                {
                    other.Bind(body);
                    var clips = (Animation)body.AddComponent(typeof(Animation));
                    var clip = new AnimationClip();
                    clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 0));
                    clips.AddClip(clip, AnimationNames.swing);
                    clips.AddClip(clip, AnimationNames.idle);
                    other.animation = clips;
                    other.ChangeState(Player.MarkerState);
                    other.PlayAnimationNow(AnimationNames.swing, WrapMode.ClampForever);
                    clips[AnimationNames.swing].time = 0.5f;
                    Player.MarkerState.Execute(other, 0.1f);
                    Assert.True(Player.MarkerState.HitsOf(other).Count == 0 && enemy.hits == 1, "a remote sweep shows its clip and hits nothing here");
                    clips[AnimationNames.swing].time = 1f;
                    Player.MarkerState.Execute(other, 0.1f);
                    Assert.True(other.state == Player.IdleState, "the remote sweep ended");
                    Assert.True(Player.MarkerState.HitsOf(hero).Contains("E"), "the hero's list is his own: still holding E");
                    Player.MarkerState.Forget(other);
                }
                finally
                {
                    Object.DestroyImmediate(body);
                }
            }
        }

        // A match of the play mode given with other players in front of the camera, each (id, team,
        // x in half metres) a body box 2 m ahead; the mode and the world's players come back after.
        sealed class Match : System.IDisposable
        {
            public readonly List<Player> players = new List<Player>();
            readonly int mode;

            public Match(Range range, int playMode, params int[][] others)
            {
                NetSessionState session = GameApp.Instance.netSession;
                mode = session.playMode;
                session.playMode = playMode;
                foreach (int[] p in others)
                {
                    var other = new Player { playerId = p[0], team = p[1], state = Player.IdleState };
                    other.actionGuard = new PlayerReviveWindow(other);
                    other.Bind(new GameObject("Player" + p[0]));
                    GameObject part = range.stage.rig.Box("Body" + p[0], new Vector3(p[2] * 0.5f, -0.5f, 2f), Vector3.one * 0.3f, LayerNumbers.remotePlayerLayer);
                    part.transform.parent = other.transform;
                    GameApp.Instance.GetWorldState().players.Add(other);
                    players.Add(other);
                }
                HostClock.Frames(1, 0.02f);
            }

            public void Dispose()
            {
                GameApp.Instance.netSession.playMode = mode;
                foreach (Player p in players)
                {
                    GameApp.Instance.GetWorldState().players.Remove(p);
                    Object.DestroyImmediate(p.gameObject);
                }
            }
        }

        public static void AlliesInVersusPlayAreNeverHit()
        {
            using (var range = new Range())
            {
                LocalHero hero = range.stage.Hero;
                hero.team = 1;
                using (new Match(range, 4, new[] { 21, 1, -1 }, new[] { 22, 2, 1 }))
                {
                    Player.MarkerState.SweepPlayers(hero);
                    List<string> hits = Player.MarkerState.HitsOf(hero);
                    Assert.True(!hits.Contains("21") && hits.Contains("22"), "the team-mate is passed over, the opponent hit: " + string.Join(",", hits.ToArray()));
                }
            }
        }

        // The hit on another player goes to the server as 115 with a 16-bit damage: an attack value
        // past its range is sent at its top, not wrapped into a negative damage.
        public static void AHitOnAPlayerIsReportedWithItsDamageHeldInSixteenBits()
        {
            using (var range = new Range())
            using (new Match(range, 3, new[] { 31, 0, 0 }))
            {
                LocalHero hero = range.stage.Hero;
                RecordingConnection link = RecordingConnection.Install(true);
                try
                {
                    foreach (var c in new[] { new { attack = 15, damage = DamageRequest.Scale(15) }, new { attack = 40000, damage = DamageRequest.Scale(short.MaxValue) } })
                    {
                        link.sent.Clear();
                        Player.MarkerState.ClearHits(hero);
                        hero.stat3 = c.attack;
                        Player.MarkerState.SweepPlayers(hero);
                        var sent = link.sent.Find(m => m.opcode == 115) as DamageRequest;
                        Assert.True(sent != null && sent.TargetId == 31 && sent.Damage == c.damage,
                                    "attack " + c.attack + ": 115 to the server with damage " + c.damage + ": " + (sent == null ? "none" : sent.Damage.ToString()));
                    }
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            }
        }
    }
}
