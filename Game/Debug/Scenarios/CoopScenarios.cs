using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using TarneEngine;

namespace TarneGame
{
    // A co-op room with a scripted peer of the loopback server: the room is made in Area1 and
    // the peer joins it before it starts, so the level loads online with the peer entering beside
    // the hero. The peer's pose places its figure once the interpolation delay has passed; the
    // peer engages group 0 before the hero reaches it, so the client's enemies of that group
    // follow the peer and decide nothing; the client's hit waits for the server's result; the
    // peer going down is knocked out for its 0.7 s, its down clip playing, and then left down, and its leaving removes the
    // figure and hands the group to the client.
    [Scenario("CoopPeer")]
    public sealed class CoopPeerScenario : Scenario
    {
        static readonly Vector3 Inside = new Vector3(0f, 0f, 14f);

        static bool LevelStarted()
        {
            var level = (LevelDriver)TarneEngine.Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started;
        }

        public static RemotePlayer Figure(WorldState world, string name)
        {
            foreach (Player p in world.players)
            {
                var remote = p as RemotePlayer;
                if (remote != null && remote.data.record.name == name)
                    return remote;
            }
            return null;
        }

        static bool Engaged(WorldState world, byte group, int first, int count)
        {
            Dictionary<byte, Enemy> enemies = world.GetCurrentSceneList(group);
            if (enemies.Count == 0)
                return false;
            foreach (Enemy e in enemies.Values)
                if (e.trackedIds.Count != count || e.trackedIds[0] != first)
                    return false;
            return true;
        }

        // The figure's head marker drawn in its slot's colour where the marker projected when the
        // shot was asked for: a walking figure has moved on by the time the shot is stored.
        public static void CheckHeadMarker(ScenarioDriver driver, ScreenshotCheck shot, RemotePlayer figure, Vector3 marker)
        {
            Vector2 head = shot.ScreenPoint(marker);
            Color slotColour = figure.HeadMarkerColour();
            float share = shot.Share(new Rect(head.x - 6f, head.y - 6f, 12f, 12f), slotColour, 30);
            driver.Check(share >= 0.6f, "the head marker at " + head + " in the slot colour " + slotColour + ": " + share);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch
                                        && GameConfig.Instance.levels.Count > 0, 10, "the Launch level and the level table");
            Application.LoadLevel("Area1");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && LevelStarted(), 10, "Area1 offline");
            LevelContext offline = app.levelContext;
            WorldState world = app.GetWorldState();
            string tag = "CP" + Process.GetCurrentProcess().Id;
            string peer = tag + "p";
            app.deviceId = tag;
            yield return ScenarioOnline.LogIn(driver, "CoopPeer");
            yield return ScenarioOnline.MakeRoom(driver, "Coop Room");
            RoomCreatedReply made = NetTrace.Last<RoomCreatedReply>();
            driver.Check(made.code != -1, "the room made: " + made.code);
            LobbyStage.Control(driver, "peer-join " + GameFlags.Instance.roomId + " " + peer);
            app.netClient.Send(new Message9());
            yield return driver.WaitFor(() => app.levelContext != offline && Application.loadedLevelName == "Area1" && LevelStarted(), 10,
                                        "the room's level, Area1, loaded online");
            driver.Check(app.netSession.IsOnline() && app.netSession.IsCoopMode() && GameFlags.Instance.IsHost, "online in co-op, the host");
            LocalHero hero = world.LocalPlayer;
            RemotePlayer figure = null;
            yield return driver.WaitFor(() => (figure = Figure(world, peer)) != null && figure.gameObject != null
                                        && figure.gameObject.activeSelf && figure.IsInLocalScene(), 10,
                                        "the peer's figure shown in the hero's scene");
            // Its loadout's clip set: it runs by its move direction with clips of its own.
            foreach (string direction in GameLiterals.PlayerClips.Directions)
                driver.Check(figure.animation != null && figure.animation[GameLiterals.PlayerClips.DirectionalRun +
                             GameLiterals.PlayerClips.DirectionSeparator + direction] != null, "the peer's figure runs " + direction);

            // The pose is played back the interpolation delay behind the server clock.
            Vector3 posed = hero.Position + new Vector3(1.5f, 0f, 4f);
            LobbyStage.Control(driver, string.Format(System.Globalization.CultureInfo.InvariantCulture, "peer-pose {0} {1:0.0} {2:0.0} {3:0.0} 90",
                                                     peer, posed.x, posed.y, posed.z));
            float delay = NetworkSession.Instance.interpolationDelayMs / 1000f;
            float posedAt = Time.realtimeSinceStartup;
            // On a loaded machine the server's pose may come later than the delay: wait on the figure.
            yield return driver.WaitFor(() => Time.realtimeSinceStartup - posedAt > delay + 0.3f
                                        && (figure.Position - posed).magnitude < 0.5f, 5, "the interpolation delay and the pose");
            float off = (figure.Position - posed).magnitude;
            driver.Check(off < 0.5f, "the figure within 0.5 of the posed point: " + off + " at " + figure.Position);
            // Its head marker, in its slot's colour, over the figure in the hero's view.
            LobbyStage.Control(driver, "peer-marker " + peer + " 8");
            Transform marker = null;
            yield return driver.WaitFor(() => (marker = figure.transform.Find(GameLiterals.Hero.HeadMarkerName)) != null, 5, "the peer's head marker");
            Vector3 at = marker.position;
            ScreenshotCheck shot = driver.Shot("Coop-Peer.png");
            yield return shot;
            CheckHeadMarker(driver, shot, figure, at);

            // The peer is the first in group 0's fight: the client's enemies of the group follow it.
            LobbyStage.Control(driver, "peer-engage " + peer + " 0");
            int peerId = figure.playerId, own = GameFlags.Instance.playerId;
            hero.MoveTo(Inside);
            yield return driver.WaitFor(() => Engaged(world, 0, peerId, 2) && Engaged(world, 1, own, 1), 20,
                                        "group 0 engaged after the peer, group 1 by the hero alone");
            foreach (Enemy e in world.GetCurrentSceneList(0).Values)
                driver.Check(!e.isAuthority, e.unitName + " decides nothing");
            foreach (Enemy e in world.GetCurrentSceneList(1).Values)
                driver.Check(e.isAuthority, e.unitName + " is the hero's");

            // The hit goes to the server; its result is what the enemy shows.
            Enemy target = null;
            foreach (Enemy e in world.GetCurrentSceneList(0).Values)
                target = target ?? e;
            yield return driver.WaitFor(() => target.IsTargetable(), 10, "the enemy in play");
            int health = target.Health, shield = target.ValuePool, hits = NetTrace.Count(108);
            target.TakeHit(new HitReport { Amount = shield + 10, FromWeapon = true, WeaponKind = 3, Point = target.Position, damageType = 2 });
            driver.Check(target.Health == health && target.ValuePool == shield, "the hit changes nothing before the server's answer");
            yield return driver.WaitFor(() => NetTrace.Count(108) > hits, 10, "the server's 108");
            EnemyHitResponse result = NetTrace.Last<EnemyHitResponse>();
            driver.Check(result.health < health && target.Health == result.health && target.ValuePool == result.shield,
                         "the server's health shown: " + target.Health + " of " + health + ", server " + result.health);

            int downs = NetTrace.Count(200);
            LobbyStage.Control(driver, "peer-down " + peer);
            yield return driver.WaitFor(() => NetTrace.Count(200) > downs, 10, "the server's 200");
            driver.Check(figure.state == Player.ProtectedState && Time.time - figure.downTime < 0.7f,
                         "the peer knocked down, not in " + (figure.state == null ? "no state" : figure.state.GetType().Name));
            driver.Check(figure.IsPlaying(AnimationNames.knockDown), "the peer's down clip playing");
            yield return driver.WaitFor(() => figure.IsDown && figure.state != Player.ProtectedState, 5, "the knock-out over, the peer left down");

            LobbyStage.Control(driver, "peer-leave " + peer);
            yield return driver.WaitFor(() => world.FindUnitById(peerId) == null, 10, "the figure removed");
            foreach (Enemy e in world.GetCurrentSceneList(0).Values)
                driver.Check(e.isAuthority && e.trackedIds.Count == 1 && e.trackedIds[0] == own, e.unitName + " is the hero's now");
            NetTrace.Remove();
            app.EndNetworkSession();
        }
    }
}

namespace TarneGame
{
    // Two players of one co-op room, each its own player process (GamePlayer.CoopTwoClients runs
    // both with the same TARNE_COOP_TAG): the host makes the room in Area1 and starts it, the
    // guest finds it by its name and joins the running game. Each walks to its own point in the
    // spawn zone, the host first, and waits until the other's figure stands within 0.5 of the
    // other's point, logging it along the way; the host's enemy groups are the host's, the guest's
    // follow the host. What one waits for of the other lasts as long as the other makes progress
    // (its progress file, TARNE_COOP_OTHER_PROGRESS): under load either process's frames may run
    // well ahead of the other's.
    static class CoopPair
    {
        public static readonly Vector3 HostPoint = new Vector3(-2f, 0f, 8f);
        public static readonly Vector3 GuestPoint = new Vector3(2f, 0f, 8f);
        public const float Near = 0.5f;
        public const float Arrived = 2.5f;

        public static string Tag
        {
            get { return System.Environment.GetEnvironmentVariable("TARNE_COOP_TAG") ?? "none"; }
        }

        public static string RoomName { get { return "Pair " + Tag; } }

        public static string OtherProgress
        {
            get { return System.Environment.GetEnvironmentVariable("TARNE_COOP_OTHER_PROGRESS"); }
        }

        public static bool LevelStarted()
        {
            var level = (LevelDriver)TarneEngine.Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started;
        }

        // Every enemy of Area1's three groups, each group holding some, answers the test.
        public static bool Groups(WorldState world, System.Func<Enemy, bool> test)
        {
            for (byte group = 0; group < 3; ++group)
            {
                Dictionary<byte, Enemy> enemies = world.GetCurrentSceneList(group);
                if (enemies.Count == 0)
                    return false;
                foreach (Enemy e in enemies.Values)
                    if (!test(e))
                        return false;
            }
            return true;
        }

        public static RemotePlayer Other(WorldState world)
        {
            foreach (Player p in world.players)
            {
                var remote = p as RemotePlayer;
                if (remote != null && remote.gameObject != null && remote.gameObject.activeSelf && remote.IsInLocalScene())
                    return remote;
            }
            return null;
        }

        public static IEnumerator Online(ScenarioDriver driver, string role)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch
                                        && GameConfig.Instance.levels.Count > 0, 10, "the Launch level and the level table");
            Application.LoadLevel("Area1");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && LevelStarted(), 10, "Area1 offline");
            app.deviceId = role + Tag;
            yield return ScenarioOnline.LogIn(driver, role);
        }

        // Walks to the own point, then waits for the other's figure at the other's point, logging
        // where it stands each half second.
        public static IEnumerator Meet(ScenarioDriver driver, string role, Vector3 own, Vector3 other)
        {
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            hero.MoveTo(own);
            // The walk stops short of its point by the agent's stopping distance; there the hero is
            // set on the point itself, which the other side knows.
            yield return driver.WaitFor(() => (hero.Position - own).magnitude < Arrived, 20, "the hero's walk to " + own);
            hero.transform.position = new Vector3(own.x, hero.Position.y, own.z);
            float told = 0f;
            RemotePlayer figure = null;
            yield return driver.WaitForOther(() =>
            {
                figure = Other(world);
                if (figure != null && Time.time - told >= 0.5f)
                {
                    told = Time.time;
                    TarneEngine.Debug.Log("scenario " + role + ": the other at " + figure.Position + ", " + (figure.Position - other).magnitude
                                          + " from its point; the hero at " + hero.Position);
                }
                return figure != null && (figure.Position - other).magnitude < Near && (hero.Position - own).magnitude < Near;
            }, OtherProgress, "the other's figure within " + Near + " of " + other + " and the hero at " + own);
        }
    }

    [Scenario("CoopHost")]
    public sealed class CoopHostScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return CoopPair.Online(driver, "CoopHost");
            WorldState world = app.GetWorldState();
            LevelContext offline = app.levelContext;
            CharacterRecord record = app.playerData.record;
            app.netClient.Send(new CreateRoomMessage(CoopPair.RoomName, 0, 4, false, 0, record.byteB, record.level,
                NetworkSession.Instance.LastPing, 0, 999, record.trackedChain, "", record.byteB, world.LevelId));
            yield return driver.WaitFor(() => GameFlags.Instance.roomId != -1, 10, "the room made");
            app.netClient.Send(new Message9());
            yield return driver.WaitFor(() => app.levelContext != offline && CoopPair.LevelStarted(), 10, "Area1 online");
            yield return CoopPair.Meet(driver, "CoopHost", CoopPair.HostPoint, CoopPair.GuestPoint);
            int own = GameFlags.Instance.playerId;
            yield return driver.WaitFor(() => CoopPair.Groups(world, e => e.isAuthority && e.trackedIds.Count > 0 && e.trackedIds[0] == own),
                                        15, "the three enemy groups decided here");
            // The guest checks its side while the host stays.
            RemotePlayer guest = CoopPair.Other(world);
            yield return driver.WaitForOther(() => world.FindUnitById(guest.playerId) == null, CoopPair.OtherProgress, "the guest to leave");
            NetTrace.Remove();
            app.EndNetworkSession();
        }
    }

    [Scenario("CoopGuest")]
    public sealed class CoopGuestScenario : Scenario
    {
        const float StayAtTheEnd = 8f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return CoopPair.Online(driver, "CoopGuest");
            WorldState world = app.GetWorldState();
            LevelContext offline = app.levelContext;
            RoomInfo room = null;
            float asked = -1f;
            yield return driver.WaitForOther(() =>
            {
                RoomListReply list = RoomListReply.Last;
                room = list == null ? null : list.rooms.Find(r => r.name == CoopPair.RoomName);
                if (room == null && Time.time - asked > 1f)
                {
                    asked = Time.time;
                    app.netClient.Send(new Message10(CoopPair.RoomName));
                }
                return room != null;
            }, CoopPair.OtherProgress, "the host's room " + CoopPair.RoomName);
            LobbyJoin.PrepareJoin();
            app.netClient.Send(new JoinRoomMessage(room.roomId, app.playerData.record.level, NetworkSession.Instance.LastPing));
            yield return driver.WaitForOther(() => app.levelContext != offline && CoopPair.LevelStarted(), CoopPair.OtherProgress,
                                             "the host's game, Area1 online");
            RemotePlayer host = null;
            float told = 0f;
            yield return driver.WaitForOther(() =>
            {
                host = CoopPair.Other(world);
                if (host != null && Time.time - told >= 1f)
                {
                    told = Time.time;
                    TarneEngine.Debug.Log("scenario CoopGuest: the host at " + host.Position);
                }
                return host != null && (host.Position - CoopPair.HostPoint).magnitude < CoopPair.Near;
            }, CoopPair.OtherProgress, "the host at its point");
            yield return CoopPair.Meet(driver, "CoopGuest", CoopPair.GuestPoint, CoopPair.HostPoint);
            int hostId = host.playerId;
            yield return driver.WaitForOther(() => CoopPair.Groups(world, e => !e.isAuthority && e.trackedIds.Count == 2 && e.trackedIds[0] == hostId),
                                             CoopPair.OtherProgress, "the three enemy groups following the host");
            // The guest stays a while at its point: the host checks its figure there.
            float until = Time.time + StayAtTheEnd;
            yield return driver.WaitFor(() => Time.time >= until, StayAtTheEnd + 1f, "the stay at the end");
            NetTrace.Remove();
            app.EndNetworkSession();
        }
    }
}
