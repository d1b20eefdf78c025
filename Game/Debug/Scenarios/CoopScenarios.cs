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
    // peer going down is knocked out for its 0.7 s and then left down, and its leaving removes the figure and hands the group
    // to the client.
    [Scenario("CoopPeer")]
    public sealed class CoopPeerScenario : Scenario
    {
        static readonly Vector3 Inside = new Vector3(0f, 0f, 14f);

        static bool LevelStarted()
        {
            var level = (LevelDriver)TarneEngine.Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started;
        }

        static RemotePlayer Figure(WorldState world, string name)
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
            NetTrace.Install();
            NetTrace.Clear();
            var step = new GameObject("CoopPeer").AddComponent<OnlineDemoStep>();
            step.stayOnline = true;
            step.Begin();
            yield return driver.WaitFor(() => step.Current == OnlineDemoStep.Phase.Reported, 15, "logged in and synced");
            CharacterRecord record = app.playerData.record;
            app.netClient.Send(new CreateRoomMessage("Coop Room", 42, 4, true, 0, record.byteB, record.level,
                NetworkSession.Instance.LastPing, 0, 999, record.trackedChain, "", record.byteB, world.LevelId));
            yield return driver.WaitFor(() => NetTrace.Count(4) == 1, 10, "the room made");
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

            // The pose is played back the interpolation delay behind the server clock.
            Vector3 posed = hero.Position + new Vector3(2f, 0f, 1f);
            LobbyStage.Control(driver, string.Format(System.Globalization.CultureInfo.InvariantCulture, "peer-pose {0} {1:0.0} {2:0.0} {3:0.0} 90",
                                                     peer, posed.x, posed.y, posed.z));
            float delay = NetworkSession.Instance.interpolationDelayMs / 1000f;
            float posedAt = Time.realtimeSinceStartup;
            yield return driver.WaitFor(() => Time.realtimeSinceStartup - posedAt > delay + 0.3f, 5, "the interpolation delay");
            float off = (figure.Position - posed).magnitude;
            driver.Check(off < 0.5f, "the figure within 0.5 of the posed point: " + off + " at " + figure.Position);
            ScreenshotCheck shot = driver.Shot("Coop-Peer.png");
            yield return shot;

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
