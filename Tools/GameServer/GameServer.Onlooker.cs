using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // The demo's rescue between two peers (the control's demo-onlooker; off at start): a co-op room
    // a client makes gets two demo peers. A few seconds in the first goes down ahead of the client
    // (200) and the second, beside it, rescues it as a client holding its rescue button does (156);
    // the server finishes the rescue (156, state 2), which the downed peer answers by standing (157).
    // The client is neither of the two: it only looks on.
    public sealed partial class GameServer
    {
        public bool DemoOnlooker;

        enum OnlookerPhase { Waiting, Falling, Rescuing, Done }

        sealed class OnlookerScript
        {
            public OnlookerPhase Phase;
            public int Wait;
        }

        // One script a room, run on its first demo peer's steps.
        readonly Dictionary<Room, OnlookerScript> onlookerScripts = new Dictionary<Room, OnlookerScript>();

        // Steps (5 a second) the peers walk before the act, so that the client's hero has stood a
        // while and sent her pose; the steps the pair stands before the fall, so that both figures
        // stand there on her device; the steps the fallen lies before its rescue starts.
        const int OnlookerFallStep = 25, OnlookerPoseSteps = 3, OnlookerRescueDelay = 6;
        // Metres ahead of the client the fallen lies (nearer than the low cover ahead of Area1's
        // start, which would hide a figure lying beyond it), and the angle off her heading, in
        // degrees, of the rescuer's place at that distance: about a metre beside the fallen.
        const float OnlookerAhead = 4f, OnlookerRescuerDegrees = 15f;

        string DemoOnlookerCommand(string[] w)
        {
            DemoOnlooker = OnOff(w);
            onlookerScripts.Clear();
            return "ok";
        }

        // The demo peers of a co-op room with demo-onlooker on: two, the second the rescuer.
        int DemoPeersFor(Room room)
        {
            return DemoOnlooker && room.PlayMode < 3 ? 2 : 1;
        }

        // The peer's step with demo-onlooker on; true when the script took it, so that the peer does
        // not walk its square. Both peers stand still once the act began.
        bool DemoOnlookerStep(ScriptedPeer peer, Room room)
        {
            ScriptedPeer[] pair = room.Members.Where(m => m.Peer != null && m.Peer.Demo).Select(m => m.Peer).Take(2).ToArray();
            ClientSession client = room.Members.FirstOrDefault(m => m.Peer == null && m.HasPose);
            OnlookerScript script;
            if (!onlookerScripts.TryGetValue(room, out script))
            {
                if (pair.Length < 2 || pair[0] != peer || !pair[1].Entered || client == null || peer.Step < OnlookerFallStep)
                    return false;
                onlookerScripts[room] = script = new OnlookerScript { Phase = OnlookerPhase.Waiting, Wait = OnlookerPoseSteps };
                PeerPose(pair[0], client, OnlookerAhead, 0f);
                PeerPose(pair[1], client, OnlookerAhead, OnlookerRescuerDegrees);
                return true;
            }
            if (pair.Length < 2 || pair[0] != peer || client == null)
                return true;
            ScriptedPeer fallen = pair[0], rescuer = pair[1];
            switch (script.Phase)
            {
                case OnlookerPhase.Waiting:
                    if (--script.Wait > 0)
                        return true;
                    Log("demo peer " + fallen.Session + " goes down beside " + rescuer.Session + " before " + client);
                    fallen.AnswersRescue = true;
                    PeerSends(fallen, 200, new WireWriter().I32(fallen.Session.Account));
                    script.Phase = OnlookerPhase.Falling;
                    script.Wait = OnlookerRescueDelay;
                    return true;
                case OnlookerPhase.Falling:
                    if (--script.Wait > 0)
                        return true;
                    Log("demo peer " + rescuer.Session + " rescues " + fallen.Session + " before " + client);
                    PeerSends(rescuer, 156, new WireWriter().I32(rescuer.Session.Account).I32(fallen.Session.Account).U8(0));
                    script.Phase = OnlookerPhase.Rescuing;
                    return true;
                case OnlookerPhase.Rescuing:
                    if (!fallen.Session.Downed)
                    {
                        Log("demo peer " + fallen.Session + " stands again");
                        script.Phase = OnlookerPhase.Done;
                    }
                    return true;
                default:
                    return true;
            }
        }
    }
}
