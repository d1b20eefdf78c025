using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // With demo-foes on, the co-op demo's peer is in the fights of Area1's other foes before any
    // client (the knight, the berserker, the smasher, the grenadier, the drone and the cover yard's
    // four gunners), so that it decides for them and a client that meets them follows its actions:
    // while a client is engaged behind it, it names itself each foe's target (105) and plays each
    // foe's round of the kind's own action codes (106), from where the foe stands at home. Hit by
    // that client, the ranged zone's two are left to it.
    public sealed partial class GameServer
    {
        public bool DemoFoes;

        // Groups in the level's name order of spawn points (see DemoKindsGroups): Site2's smasher (1),
        // the yard's rapid (7), shotgun (8), steady (9) and plain trooper (10), then the zones'
        // berserker (11), drone (12), grenadier (13) and knight (14).
        public static readonly byte[] DemoFoeGroups = { 1, 7, 8, 9, 10, 11, 12, 13, 14 };

        // Steps of one foe's round (5 a second), repeated while a client follows.
        const int DemoFoeRound = 40;
        // The foe the peer's chill is put on, and at which step of its round.
        const byte DemoChilledFoe = 14;
        const int DemoChillFoeStep = 1;

        // One action of a foe's round: at which step, its code, where the foe stands, and for the
        // codes that carry them a destination and an extra byte.
        struct FoeAction
        {
            public byte Group, Code, Extra;
            public int Step;
            public float X, Y, Z, ToX, ToY, ToZ;
        }

        static FoeAction Act(byte group, int step, byte code, float x, float y, float z)
        {
            return new FoeAction { Group = group, Step = step, Code = code, X = x, Y = y, Z = z, ToX = x, ToY = y, ToZ = z };
        }

        static FoeAction To(FoeAction action, float x, float y, float z)
        {
            action.ToX = x;
            action.ToY = y;
            action.ToZ = z;
            return action;
        }

        // The homes are the spawn points'; the drone hovers on the flight surface over its own.
        // Knight: attack A (49), home to its post (3) and back on guard (1), poses every enemy has,
        // attacks B and C (50, 51), the combo (52), the guard (53) and its end (54).
        // Berserker: overhead (36), dodges left and right (32, 33, a destination), spin (34).
        // Smasher: chop (29), dodges (27, 28), slam (30). Grenadier: rifle burst (58), retreat (57,
        // a destination), the walk back to its post (3, a return home every enemy has), salvo (59). Drone: gun burst (61), side step (60, a destination), rockets
        // (62). Gunners: fire from the open (9), reposition (10, a destination), reload (11). No leap
        // or dash: their lunges at a target across the level would carry the foe out of its zone.
        static readonly FoeAction[] DemoFoeScript =
        {
            Act(14, 2, 49, 24f, 0f, 27f), Act(14, 4, 3, 24f, 0f, 27f), Act(14, 6, 1, 24f, 0f, 27f), Act(14, 9, 50, 24f, 0f, 27f), Act(14, 16, 51, 24f, 0f, 27f),
            Act(14, 23, 52, 24f, 0f, 27f), Act(14, 32, 53, 24f, 0f, 27f), Act(14, 37, 54, 24f, 0f, 27f),
            Act(11, 2, 36, 26f, 0f, 6f), To(Act(11, 10, 32, 26f, 0f, 6f), 23f, 0f, 6f), Act(11, 18, 34, 23f, 0f, 6f),
            To(Act(11, 28, 33, 23f, 0f, 6f), 26f, 0f, 6f),
            Act(1, 2, 29, -9f, 0f, 23f), To(Act(1, 10, 27, -9f, 0f, 23f), -12f, 0f, 23f), Act(1, 18, 30, -12f, 0f, 23f),
            To(Act(1, 28, 28, -12f, 0f, 23f), -9f, 0f, 23f),
            Act(13, 2, 58, 22f, 0f, -7f), To(Act(13, 14, 57, 22f, 0f, -7f), 25f, 0f, -7f), To(Act(13, 20, 3, 25f, 0f, -7f), 22f, 0f, -7f),
            Act(13, 28, 59, 22f, 0f, -7f),
            Act(12, 4, 61, 17f, DroneHover, -14f), To(Act(12, 16, 60, 17f, DroneHover, -14f), 20f, DroneHover, -13f),
            Act(12, 26, 62, 20f, DroneHover, -13f), To(Act(12, 34, 60, 20f, DroneHover, -13f), 17f, DroneHover, -14f),
            Act(7, 3, 9, 9.5f, 0f, -28.3f), To(Act(7, 15, 10, 9.5f, 0f, -28.3f), 10.5f, 0f, -24f), Act(7, 27, 11, 10.5f, 0f, -24f),
            To(Act(7, 35, 10, 10.5f, 0f, -24f), 9.5f, 0f, -28.3f),
            Act(8, 5, 9, 6.5f, 0f, -19f), To(Act(8, 17, 10, 6.5f, 0f, -19f), 8.5f, 0f, -20f), Act(8, 29, 11, 8.5f, 0f, -20f),
            To(Act(8, 37, 10, 8.5f, 0f, -20f), 6.5f, 0f, -19f),
            Act(9, 7, 9, 4.5f, 0f, -28.4f), To(Act(9, 19, 10, 4.5f, 0f, -28.4f), 5.5f, 0f, -24f), Act(9, 31, 11, 5.5f, 0f, -24f),
            To(Act(9, 39, 10, 5.5f, 0f, -24f), 4.5f, 0f, -28.4f),
            Act(10, 9, 9, -7.2f, 0f, -25.2f), To(Act(10, 21, 10, -7.2f, 0f, -25.2f), -6f, 0f, -22f), Act(10, 33, 11, -6f, 0f, -22f),
            To(Act(10, 38, 10, -6f, 0f, -22f), -7.2f, 0f, -25.2f),
        };

        // The flight surface's height over the ranged zone, where the drone flies.
        const float DroneHover = 5.05f;

        // While a client follows the peer in a foe's fight, the foe's round goes on a step; a round
        // begins with the peer naming itself the foe's target.
        void DemoFoesStep(ScriptedPeer peer, Room room)
        {
            if (!peer.Foes || peer.Session.Scene != DemoKindsScene)
                return;
            World world = WorldOf(room);
            foreach (byte group in DemoFoeGroups)
            {
                List<ClientSession> list;
                if (!world.Engaged.TryGetValue(Key(DemoKindsScene, group), out list) || list.Count == 0 || list[0] != peer.Session
                    || !list.Any(m => m.Peer == null))
                    continue;
                int step;
                peer.FoeSteps.TryGetValue(group, out step);
                peer.FoeSteps[group] = step + 1;
                step %= DemoFoeRound;
                if (step == 0)
                    PeerSends(peer, 105, new WireWriter().U8(group).U8(0).U8(PlayerTarget).I32(peer.Session.Account));
                // The peer's shots at the knight carry its weapon skill's chill, as a player's
                // Frost Rounds put it on an enemy they hit (182: group, slot, effect, tenths,
                // strength over 256).
                if (step == DemoChillFoeStep && group == DemoChilledFoe)
                    PeerSends(peer, 182, new WireWriter().U8(group).U8(0).I16(DemoChillEffect).I16(DemoChillTenths)
                        .U8((byte)(256 + DemoChillValue)));
                foreach (FoeAction action in DemoFoeScript)
                    if (action.Group == group && action.Step == step)
                        PeerSends(peer, 106, FoeActionFrame(action));
            }
        }

        // The ranged zone's drone and grenadier leave the peer's hands once a client behind it has
        // hit them: the peer leaves their fight (141) as a client does, and the client decides. So
        // does the kinds' dasher (demo on), chasing: the peer's last word for it is the chase (4)
        // every enemy has, so that the client's first decision for it is its chase's.
        static readonly byte[] DemoFoeHandOvers = { 12, 13 };

        void DemoFoeHandOver(ClientSession from, Room room, byte group)
        {
            bool dasher = group == DemoDasher && from.Scene == DemoKindsScene;
            if (from.Peer != null || !(dasher ? Demo : DemoFoes && System.Array.IndexOf(DemoFoeHandOvers, group) >= 0))
                return;
            List<ClientSession> list;
            if (!WorldOf(room).Engaged.TryGetValue(Key(from.Scene, group), out list) || list.Count == 0 || !list.Contains(from))
                return;
            ScriptedPeer peer = list[0].Peer;
            if (peer == null || !peer.Demo || !dasher && !peer.Foes)
                return;
            Log(string.Format("demo peer {0} leaves group {1}'s fight to {2}", peer.Session, group, from));
            if (dasher)
                PeerSends(peer, 106, UnitAction(4, group, 12f, 0f, -26f));
            PeerSends(peer, 141, new WireWriter().U8(group));
        }

        // 105's target kind of a player.
        const byte PlayerTarget = 1;

        static WireWriter FoeActionFrame(FoeAction action)
        {
            WireWriter frame = UnitAction(action.Code, action.Group, action.X, action.Y, action.Z);
            if (UnitActionCarries(action.Code, DirectionCodes))
                frame.Position(action.ToX, action.ToY, action.ToZ);
            if (UnitActionCarries(action.Code, ExtraCodes))
                frame.U8(action.Extra);
            return frame;
        }

        // The codes of 106 that carry a destination, and those that carry an extra byte, as the
        // game's layout has them.
        static readonly byte[] DirectionCodes = { 3, 5, 7, 10, 22, 23, 24, 26, 27, 28, 32, 33, 42, 43, 44, 57, 60, 73, 82 };
        static readonly byte[] ExtraCodes = { 7, 12, 14, 15, 16, 17, 18, 19, 20, 72, 74, 77, 79, 80, 81 };

        static bool UnitActionCarries(byte code, byte[] codes)
        {
            return System.Array.IndexOf(codes, code) >= 0;
        }
    }
}
