using System;

namespace TarneGameServer
{
    public sealed partial class GameServer
    {
        // Whether the co-op demo peers fire each kind of weapon in turn (the control's demo-arms;
        // off at start).
        public bool DemoArms;
        // The kinds a co-op demo peer takes in hand in turn, one of each way another's shot shows
        // on a client: a tracer streak (3), a blast (5), a rocket's sound (7), the scatter gun's
        // blast (20), a bolt (11), the machine gun's spun bolts (16), a beam (13) and a damage zone
        // (12).
        static readonly byte[] DemoArmsKinds = { 3, 5, 7, 20, 11, 16, 13, 12 };
        // Steps of five a second each kind is held: its loadout (143) first, the attack held (103)
        // with the next, let go with the last; from its walk's second second, round and round.
        const int DemoArmsStepsPerKind = 3, DemoArmsHeldFrom = 1, DemoArmsLetGo = 2;
        const int DemoArmsFirstStep = 5;
        const byte DemoArmsLevel = 1;
        // The rocket launcher, whose rockets fly as projectiles, and where its muzzle is held:
        // above the feet and ahead of the body, clear of the figure's own collider.
        const byte DemoArmsRocket = 7;
        const float DemoArmsMuzzleHeight = 1.4f, DemoArmsMuzzleAhead = 1.2f;

        void DemoArmsStepFor(ScriptedPeer peer, int step)
        {
            if (!DemoArms || step < DemoArmsFirstStep)
                return;
            int s = (step - DemoArmsFirstStep) % (DemoArmsKinds.Length * DemoArmsStepsPerKind);
            int phase = s % DemoArmsStepsPerKind;
            if (phase == 0)
            {
                var weapons = new byte[2 * WeaponSlots];
                weapons[0] = DemoArmsKinds[s / DemoArmsStepsPerKind];
                weapons[1] = DemoArmsLevel;
                PeerSends(peer, 143, new WireWriter().Raw(weapons).U8(0));
            }
            else if (phase == DemoArmsHeldFrom || phase == DemoArmsLetGo)
            {
                PeerSends(peer, 103, new WireWriter().Bool(phase == DemoArmsHeldFrom).Bool(false));
                // A launcher's shot is a projectile of its own, which the others are told of as
                // its launch (114): from the peer's muzzle along its heading, level.
                byte kind = DemoArmsKinds[s / DemoArmsStepsPerKind];
                if (phase == DemoArmsHeldFrom && kind == DemoArmsRocket && peer.Session.HasPose)
                {
                    double heading = peer.Session.PoseHeading * Math.PI / 180.0;
                    float dx = (float)Math.Sin(heading), dz = (float)Math.Cos(heading);
                    PeerSends(peer, 114, new WireWriter().U8(kind)
                        .Position(peer.Session.PoseX + dx * DemoArmsMuzzleAhead, peer.Session.PoseY + DemoArmsMuzzleHeight,
                                  peer.Session.PoseZ + dz * DemoArmsMuzzleAhead)
                        .Position(dx, 0f, dz).U8(0));
                }
            }
        }
    }
}
