using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // The demo's rescues (the control's demo-rescue; off at start): in a co-op room a demo peer
    // steps beside the first client a few seconds in, fells it there and rescues it as a client holding
    // its rescue button does (156), then goes down itself before the client (200), knocked back by
    // the blow (121), and answers the client's finished rescue as a downed client does (157); up
    // again, it takes its pistol in hand (111). Then it goes down once more, and left there it dies
    // when a client's window would run out (158) and comes back at a checkpoint (125).
    public sealed partial class GameServer
    {
        public bool DemoRescue;

        enum RescuePhase { Walking, Felling, Rescuing, Waiting, Down, Up, DownAgain, Defeated, Done }

        sealed class RescueScript
        {
            public RescuePhase Phase;
            public ClientSession Client;
            // Steps left before the phase's next act.
            public int Wait;
        }

        readonly Dictionary<ScriptedPeer, RescueScript> rescueScripts = new Dictionary<ScriptedPeer, RescueScript>();

        // Steps (5 a second) of the peer's walk before it steps beside the client, so that the
        // client's hero has stood in the level a while; the steps it stands beside the client
        // before the blow, so that her copy of it stands there when the blow lands (her area heal
        // reaches it); the steps it stands beside the downed client before
        // its rescue starts (its knock-out has run by then); the steps after the client's revival
        // before the peer goes down, so that the client's hero is back on her feet.
        const int DemoFellStep = 25, DemoBesideSteps = 3, DemoRescueDelay = 6, DemoDownDelay = 15;
        // A client's revive window (15 s) and its defeat's delay before its continue panel (3 s),
        // in steps: left unrescued the second time, the peer dies and comes back as a client does.
        const int DemoReviveWindowSteps = 75, DemoDefeatSteps = 15;
        // Metres beside the downed client the peer stands to rescue it, and ahead of the client it
        // goes down.
        const float DemoRescueBeside = 1.2f, DemoDownAhead = 3f;
        // The knock-back of the blow that fells the peer, metres a second in hundredths.
        const short DemoDownKnockback = 300;

        string DemoRescueCommand(string[] w)
        {
            DemoRescue = OnOff(w);
            rescueScripts.Clear();
            foreach (ScriptedPeer peer in peers)
                peer.AnswersRescue = DemoRescue && peer.Demo;
            return "ok";
        }

        // The peer's step in a co-op room with demo-rescue on; true when the rescue script took
        // the step, so that the peer does not walk its square.
        bool DemoRescueStep(ScriptedPeer peer, Room room)
        {
            peer.AnswersRescue = true;
            RescueScript script;
            if (!rescueScripts.TryGetValue(peer, out script))
                rescueScripts[peer] = script = new RescueScript();
            ClientSession client = script.Client;
            if (script.Phase != RescuePhase.Walking && (client == null || client.Closing || client.Room != room))
            {
                script.Phase = RescuePhase.Done;
                return false;
            }
            switch (script.Phase)
            {
                case RescuePhase.Walking:
                    {
                        ClientSession first = room.Members.FirstOrDefault(m => m.Peer == null && m.HasPose && m.Health > 0);
                        if (peer.Step < DemoFellStep || first == null)
                            return false;
                        script.Client = first;
                        PeerPose(peer, first, DemoRescueBeside, 90f);
                        script.Phase = RescuePhase.Felling;
                        script.Wait = DemoBesideSteps;
                        return true;
                    }
                case RescuePhase.Felling:
                    if (--script.Wait > 0)
                        return true;
                    Log("demo peer " + peer.Session + " fells " + client);
                    Damage(room, client, client.Health, peer.Session.Account, false);
                    script.Phase = RescuePhase.Rescuing;
                    script.Wait = DemoRescueDelay;
                    return true;
                case RescuePhase.Rescuing:
                    if (--script.Wait > 0)
                        return true;
                    Log("demo peer " + peer.Session + " rescues " + client);
                    PeerSends(peer, 156, new WireWriter().I32(peer.Session.Account).I32(client.Account).U8(0));
                    script.Phase = RescuePhase.Waiting;
                    script.Wait = DemoDownDelay;
                    return true;
                case RescuePhase.Waiting:
                    if (client.Downed || --script.Wait > 0)
                        return true;
                    PeerPose(peer, client, DemoDownAhead, 0f);
                    Log("demo peer " + peer.Session + " goes down before " + client);
                    PeerSends(peer, 200, new WireWriter().I32(peer.Session.Account));
                    // The blow that fells it knocks it back, as a client's hit reports (121).
                    PeerSends(peer, 121, new WireWriter().I16(DemoDownKnockback));
                    script.Phase = RescuePhase.Down;
                    return true;
                case RescuePhase.Down:
                    if (peer.Session.Downed)
                        return true;
                    // Up again, it takes its pistol (its first slot) in hand, as a client's
                    // weapon switch tells the others (111).
                    PeerSends(peer, 111, new WireWriter().U8(0));
                    script.Phase = RescuePhase.Up;
                    script.Wait = DemoDownDelay;
                    return true;
                case RescuePhase.Up:
                    if (--script.Wait > 0)
                        return true;
                    Log("demo peer " + peer.Session + " goes down again before " + client);
                    PeerSends(peer, 200, new WireWriter().I32(peer.Session.Account));
                    script.Phase = RescuePhase.DownAgain;
                    script.Wait = DemoReviveWindowSteps;
                    return true;
                case RescuePhase.DownAgain:
                    // Left where it lies, its window runs out as a client's does: it dies (158).
                    if (!peer.Session.Downed)
                    {
                        script.Phase = RescuePhase.Done;
                        return true;
                    }
                    if (--script.Wait > 0)
                        return true;
                    Log("demo peer " + peer.Session + "'s revive window ran out");
                    PeerSends(peer, 158, new WireWriter().I32(peer.Session.Account));
                    script.Phase = RescuePhase.Defeated;
                    script.Wait = DemoDefeatSteps;
                    return true;
                case RescuePhase.Defeated:
                    // Its continue panel answered, it comes back at the level's first checkpoint (125).
                    if (--script.Wait > 0)
                        return true;
                    PeerSends(peer, 125, new WireWriter().I16(0));
                    script.Phase = RescuePhase.Done;
                    return true;
                default:
                    // It stands where it rose.
                    return true;
            }
        }

        // The peer's pose at the distance from the client's last pose, the angle off its heading
        // (0 ahead, 90 to its left), facing the client.
        void PeerPose(ScriptedPeer peer, ClientSession client, float distance, float degrees)
        {
            double heading = (client.PoseHeading - degrees) * Math.PI / 180.0;
            float x = client.PoseX + (float)Math.Sin(heading) * distance;
            float z = client.PoseZ + (float)Math.Cos(heading) * distance;
            double facing = Math.Atan2(client.PoseX - x, client.PoseZ - z) * 180.0 / Math.PI;
            PeerSends(peer, 102, new WireWriter().Tenths(x).Tenths(client.PoseY).Tenths(z).Tenths((float)((facing + 360.0) % 360.0)).I32(ServerMs));
        }
    }
}
