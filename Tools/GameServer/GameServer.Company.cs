using System;
using System.Linq;

namespace TarneGameServer
{
    public sealed partial class GameServer
    {
        // The HUD notices of a member (189's kinds): it joined the party, left it, stood up
        // again, went down.
        public const byte NoticeJoined = 0, NoticeLeft = 1, NoticeBackUp = 2, NoticeDown = 3;

        // The server's rate in hundredths (133): the loopback server runs at its nominal rate.
        const int ServerRateHundredths = 100;

        // What the server tells a member entering a level besides the roster: its rate (133) and
        // its two notices of no effect (117 for the entrant's unit, 123 with the room's id), then
        // the others hear that it joined the party (189). A member changing scene (134) joined
        // before.
        void TellEntrant(ClientSession from, Room room, bool joined)
        {
            Send(from, 133, new WireWriter().I32(ServerRateHundredths));
            Send(from, 117, new WireWriter().I32(from.Account).U8(from.City).U8(from.Scene));
            Send(from, 123, new WireWriter().U8(room.PlayMode).I32(room.Id));
            if (joined)
                Notice(room, from, NoticeJoined, from);
        }

        // A member's quests under way with their progress as the server keeps it (154): a
        // receiver replaces its copy of the member's quests with the list, so it holds them all,
        // the one just reported among them.
        static WireWriter QuestProgressOf(ClientSession member, short reported)
        {
            var quests = member.Quests.Contains(reported) ? member.Quests : member.Quests.Concat(new[] { reported }).ToList();
            var payload = new WireWriter().I32(member.Account).I16(quests.Count);
            foreach (short id in quests)
            {
                byte progress;
                member.Progress.TryGetValue(id, out progress);
                payload.I16(id).U8(progress);
            }
            return payload;
        }

        // A member's quests under way with their progress, then the ones it did (151).
        static WireWriter AllQuestsOf(ClientSession member)
        {
            var quests = new WireWriter().I32(member.Account).I16(member.Quests.Count);
            foreach (short id in member.Quests)
            {
                byte progress;
                member.Progress.TryGetValue(id, out progress);
                quests.I16(id).U8(progress);
            }
            quests.I16(member.QuestsDone.Count);
            foreach (short id in member.QuestsDone)
                quests.I16(id);
            return quests;
        }

        void Notice(Room room, ClientSession about, byte kind, ClientSession except = null)
        {
            SendToRoom(room, 189, new WireWriter().I32(about.Account).U8(kind), except);
        }

        // A co-op demo peer's company in its first steps after its standing: a shot's effect
        // from its muzzle (116), the emblem it wins and, a second later, loses (180, 181), the
        // pop-up over its head for the emblem (199), its first quest's progress (154, which the
        // others also hear as the quest's counter, 190), the quests it completed as the server
        // keeps them (155), the energy its mender costs (161, which the others hear as its energy,
        // 187), and the mender's heal reaching the first client it walks beside
        // (178, which that client hears as a heal of its own, 177).
        const int DemoShotStep = 7, DemoEmblemStep = 8, DemoPopupStep = 9, DemoProgressStep = 10,
                  DemoCompletedStep = 11, DemoEnergyStep = 12, DemoEmblemLostStep = 13, DemoMendStep = 14;
        const int DemoEmblem = 1;
        const byte DemoShotKind = 1, DemoQuestProgress = 1;
        const short DemoMendAmount = 20;
        // The energy a peer enters with (its 101) and what casting its mender costs.
        const short DemoPeerEnergy = 100, DemoMendCost = 30;

        void DemoCompanyStep(ScriptedPeer peer, Room room, int step)
        {
            ClientSession me = peer.Session;
            switch (step)
            {
                case DemoShotStep:
                    {
                        double heading = me.PoseHeading * Math.PI / 180.0;
                        float dx = (float)Math.Sin(heading), dz = (float)Math.Cos(heading);
                        PeerSends(peer, 116, new WireWriter().U8(DemoShotKind)
                            .Position(me.PoseX + dx * DemoArmsMuzzleAhead, me.PoseY + DemoArmsMuzzleHeight, me.PoseZ + dz * DemoArmsMuzzleAhead)
                            .Position(dx, 0f, dz));
                        break;
                    }
                case DemoEmblemStep:
                    PeerSends(peer, 180, new WireWriter().I32(DemoEmblem));
                    break;
                case DemoPopupStep:
                    SendToRoom(room, 199, new WireWriter().I32(me.Account), me);
                    break;
                case DemoProgressStep:
                    if (me.Quests.Count > 0)
                        PeerSends(peer, 154, new WireWriter().I32(me.Account).I16(me.Quests[0]).U8(DemoQuestProgress));
                    break;
                case DemoCompletedStep:
                    {
                        var done = new WireWriter().I32(me.Account).I16(me.QuestsDone.Count);
                        foreach (short id in me.QuestsDone)
                            done.I16(id);
                        SendToRoom(room, 155, done, me);
                        break;
                    }
                case DemoEmblemLostStep:
                    PeerSends(peer, 181, new WireWriter());
                    break;
                case DemoEnergyStep:
                    PeerSends(peer, 161, new WireWriter().U8(0).I16(-DemoMendCost).I16(DemoPeerEnergy - DemoMendCost));
                    break;
                case DemoMendStep:
                    {
                        ClientSession client = room.Members.FirstOrDefault(m => m.Peer == null && m.Roster != null);
                        if (client != null)
                            PeerSends(peer, 178, new WireWriter().I32(client.Account).I16(DemoMendAmount));
                        break;
                    }
            }
        }

        // A team peer's graze told to the one it grazed as a hit it takes (197): the base amount,
        // a plain attack (kind 0) at a factor of 10 tenths. The second graze, the first once the
        // round runs, staggers its target (a push of 15 tenths a second), knocks it down and
        // chills it (the chill's effect record); the others do none of it. Its client takes the
        // hit as any other and reports it (110), which the server applies once, as it does an
        // enemy's.
        const short GrazeFactorTenths = 10, GrazeStaggerTenths = 15;
        const int GrazeFelling = 1;

        void DemoGraze(ScriptedPeer peer, ClientSession target, int graze)
        {
            bool felling = graze == GrazeFelling;
            short stagger = felling ? GrazeStaggerTenths : (short)0;
            bool knockDown = felling;
            int effect = felling ? DemoChillEffect : 0;
            Log(string.Format("demo peer {0} grazes {1}: stagger {2}, knock-down {3}, effect {4}", peer.Session, target, stagger, knockDown, effect));
            Send(target, 197, new WireWriter().I32(target.Account).I32(DemoTeamDamage).U8(0).I16(GrazeFactorTenths).I16(stagger).Bool(knockDown).I32(effect));
        }
    }
}
