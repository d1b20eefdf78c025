using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // A player without a socket. Its frames go through the same rules as a client's; what the
    // server sends it arrives in Receive, where it answers as a client would: it enters the level
    // when its room starts, and answers the authority's questions with an empty state.
    public sealed class ScriptedPeer
    {
        public ClientSession Session;
        public bool Demo;
        public int Step;
        // Set once the peer has entered its room's level (101), at the city and scene of the
        // first other member in it, so that each sees the other.
        public bool Entered;
        // The demo's walk: a square beside where the first other member stood when it began.
        public float AnchorX, AnchorY, AnchorZ;
        // The heading, in degrees, of the member the walk began beside.
        public float AnchorHeading;
        public bool Anchored;
        public int Waited;
        // Set by demo-rescue: downed, the peer answers its finished rescue (156, state 2) as a
        // rescued client does, asking to stand up again (157).
        public bool AnswersRescue;
        const short RescueRatio = 50;
        // A roster record's bytes after its scene: weapon slot, five i32, two u8, an i16, the
        // weapons, the appearance and the record byte.
        const int RecordTail = 1 + 20 + 4 + 8 + 3 + 1;
        // A peer carries a level-1 pistol (weapon type 3) in its first slot: a figure without a
        // weapon is not shown.
        static readonly byte[] Weapons = { 3, 1, 0, 0, 0, 0, 0, 0 };
        readonly Queue<KeyValuePair<int, byte[]>> replies = new Queue<KeyValuePair<int, byte[]>>();

        // Called under the state lock while the server is sending; answers are queued and sent
        // after the rule that caused them has finished.
        public void Receive(int opcode, byte[] payload)
        {
            switch (opcode)
            {
                case 30:
                    // Asked to wait: it asks again, as a client does after the seconds shown.
                    if (payload.Length > 0 && payload[0] == 0 && Session.QueueMode >= 0)
                        replies.Enqueue(Frame(30, GameServer.QueueRequest(Session.QueueMode)));
                    break;
                case 9:
                case 31:
                    {
                        // Enters beside a member already in the level, or waits for the first.
                        Entered = false;
                        Anchored = false;
                        Waited = 0;
                        GameServer.Room room = Session.Room;
                        ClientSession there = room == null ? null : room.Members.FirstOrDefault(m => m != Session && m.Roster != null);
                        if (there != null)
                            Enter(there.City, there.Scene);
                        break;
                    }
                case 101:
                    {
                        // A peer stands where the players already in the level are.
                        var reader = new WireReader(payload);
                        int count = reader.U8();
                        for (int i = 0; i < count; ++i)
                        {
                            int id = reader.I32();
                            reader.Text8();
                            reader.U8();
                            reader.U8();
                            byte scene = reader.U8();
                            reader.Bytes(RecordTail);
                            if (id != Session.Account)
                                Session.Scene = scene;
                        }
                        if (Session.Room != null && Session.Room.PlayMode >= 3)
                            replies.Enqueue(Frame(303, new WireWriter()));
                        else if (Demo && Session.Room != null)
                            // A co-op demo peer in the level tells the room it is ready.
                            replies.Enqueue(Frame(193, new WireWriter()));
                        break;
                    }
                case 139:
                    {
                        // A peer holds no enemies: an empty list, or a record of zeros for one.
                        var reader = new WireReader(payload);
                        byte group = reader.U8();
                        bool single = reader.Bool();
                        var state = new WireWriter().U8(group).Bool(single);
                        if (single)
                            state.U8(reader.U8()).Raw(new byte[14]);
                        else
                            state.U8(0).Bool(false);
                        replies.Enqueue(Frame(137, state));
                        break;
                    }
                case 132:
                    {
                        // The first member to enter the level brings a waiting peer in after it.
                        var reader = new WireReader(payload);
                        reader.I32();
                        reader.Text8();
                        reader.U8();
                        byte city = reader.U8(), scene = reader.U8();
                        if (!Entered && Session.Room != null && Session.Room.Started)
                            Enter(city, scene);
                        break;
                    }
                case 160:
                    if (FollowsChain && Session.Room != null && Session.Room.PlayMode < 3 && payload.Length == 2)
                        FollowChain(payload);
                    break;
                case 156:
                    {
                        var reader = new WireReader(payload);
                        reader.I32();
                        int downed = reader.I32();
                        byte rescueState = reader.U8();
                        if (AnswersRescue && downed == Session.Account && rescueState == 2 && Session.Downed)
                            replies.Enqueue(Frame(157, new WireWriter().I16(RescueRatio)));
                        break;
                    }
                case 135:
                    {
                        // A client starting the level again: a co-op demo peer in it follows, as
                        // a player pressing Again beside it would (134, where the client stands).
                        // Only a client's start is followed, so two peers never chase each other.
                        var reader = new WireReader(payload);
                        int id = reader.I32();
                        byte city = reader.U8(), scene = reader.U8();
                        GameServer.Room room = Session.Room;
                        if (Demo && Entered && room != null && room.PlayMode < 3 && room.Members.Any(m => m.Account == id && m.Peer == null))
                        {
                            Followed = true;
                            StepsSinceFollow = 0;
                            replies.Enqueue(Frame(134, new WireWriter().U8(city).U8(scene)));
                        }
                        break;
                    }
                case 168:
                    replies.Enqueue(Frame(165, new WireWriter().U8(payload.Length > 0 ? payload[0] : 0).U8(0)));
                    break;
                case 162:
                    {
                        // Another's invitation: a peer follows it, as a client pressing yes.
                        var reader = new WireReader(payload);
                        if (payload.Length >= 6 && reader.U8() == 0)
                        {
                            reader.U8();
                            if (reader.I32() != Session.Account)
                                replies.Enqueue(Frame(163, new WireWriter().I32(Session.Account).Bool(true)));
                        }
                        break;
                    }
            }
        }

        // Steps of the kinds' script taken since a client first joined their fight behind the peer.
        public int KindsStep;
        // Steps taken while its versus round runs.
        public int RoundSteps;
        // The versus peer has placed its summon, and its mender and trap.
        public bool SummonPlaced, SupportPlaced;
        // The invitations the co-op demo peer has sent on this client visit (demo-invite).
        public int InvitesSent;
        // The hits the team peer has dealt: every second one the server tells as its own (197).
        public int Grazes;
        // Peer steps before its next invitation may go.
        public int InviteWait;
        // Set by demo-foes when the peer joins: it is in the fights of Area1's other foes too, and
        // the steps of each foe's round taken, by group.
        public bool Foes;
        public readonly Dictionary<byte, int> FoeSteps = new Dictionary<byte, int>();
        // Set by demo-chain when the peer joins: it goes along with the chain the room is told.
        public bool FollowsChain;
        // Set once the peer followed a client into a level started again, and the steps since.
        public bool Followed;
        public int StepsSinceFollow;

        void Enter(int city, int scene)
        {
            Entered = true;
            bool versus = Demo && Session.Room != null && Session.Room.PlayMode == 3;
            replies.Enqueue(Frame(101, new WireWriter().U8(city).U8(scene).I32(versus ? GameServer.DemoVersusHealth : 1000).I32(100).I32(0)
                .Raw(Weapons).U8(0)));
            // In the demo's first level the peer is in the kinds' fight before any client, so that
            // it decides for them and a client that comes later follows its actions.
            if (Demo && scene == GameServer.DemoKindsScene)
                foreach (byte group in Foes ? GameServer.DemoKindsGroups.Concat(GameServer.DemoFoeGroups) : GameServer.DemoKindsGroups)
                    replies.Enqueue(Frame(139, new WireWriter().U8(group).Bool(false)));
        }

        // Told the room's chain (160, demo-chain), it goes along with the party as a player
        // picking up its quest would: it takes the quests the room's players hold that it lacks
        // (152, its whole list), tells its progress on the first of them (154), and follows the
        // chain (160), which the others hear.
        void FollowChain(byte[] chain)
        {
            List<short> taken = Session.Room.Members.Where(m => m.Peer == null).SelectMany(m => m.Quests)
                .Distinct().Where(id => !Session.Quests.Contains(id)).ToList();
            List<short> all = Session.Quests.Concat(taken).Take(byte.MaxValue).ToList();
            if (taken.Count > 0)
            {
                var quests = new WireWriter().I32(Session.Account).U8(all.Count);
                foreach (short id in all)
                    quests.I16(id);
                replies.Enqueue(Frame(152, quests));
            }
            if (all.Count > 0)
                replies.Enqueue(Frame(154, new WireWriter().I32(Session.Account).I16(taken.Count > 0 ? taken[0] : all[0]).U8(FollowProgress)));
            replies.Enqueue(Frame(160, new WireWriter().Raw(chain)));
        }

        // The progress a followed quest is told at: taken, under way.
        const byte FollowProgress = 1;

        static KeyValuePair<int, byte[]> Frame(int opcode, WireWriter payload)
        {
            return new KeyValuePair<int, byte[]>(opcode, payload.Payload());
        }

        public bool TakeReply(out KeyValuePair<int, byte[]> reply)
        {
            if (replies.Count == 0)
            {
                reply = default(KeyValuePair<int, byte[]>);
                return false;
            }
            reply = replies.Dequeue();
            return true;
        }
    }

    public sealed partial class GameServer
    {
        readonly List<ScriptedPeer> peers = new List<ScriptedPeer>();

        ScriptedPeer NewPeer(string name)
        {
            if (Named(name) != null)
                throw new ArgumentException("a session named " + name + " exists");
            if (System.Text.Encoding.UTF8.GetByteCount(name) > 64)
                throw new ArgumentException("a name over 64 bytes");
            var peer = new ScriptedPeer();
            peer.Session = new ClientSession(++nextSerial, peer, name) { LoggedIn = true, Account = AccountOf(name) };
            sessions.Add(peer.Session);
            peers.Add(peer);
            return peer;
        }

        ScriptedPeer Peer(string name)
        {
            ScriptedPeer peer = peers.FirstOrDefault(p => p.Session.Name == name && !p.Session.Closing);
            if (peer == null)
                throw new ArgumentException("no peer " + name);
            return peer;
        }

        // A frame from a peer, as if it had come over its socket, then the answers it queued.
        void PeerSends(ScriptedPeer peer, int opcode, WireWriter payload)
        {
            Handle(peer.Session, new Frame { Opcode = (short)opcode, Payload = payload.Payload() });
            PeerAnswers();
        }

        void PeerAnswers()
        {
            for (int rounds = 0; rounds < 16; ++rounds)
            {
                bool any = false;
                foreach (ScriptedPeer peer in peers.ToArray())
                {
                    KeyValuePair<int, byte[]> reply;
                    while (!peer.Session.Closing && peer.TakeReply(out reply))
                    {
                        any = true;
                        Handle(peer.Session, new Frame { Opcode = (short)reply.Key, Payload = reply.Value });
                    }
                }
                if (!any)
                    return;
            }
        }

        string PeerCommand(string[] w)
        {
            switch (w[0])
            {
                case "peer-join":
                    {
                        Count(w, 2, 3);
                        int room = RoomOf(w[1]);
                        ScriptedPeer peer = NewPeer(w[2]);
                        short level = (short)(w.Length > 3 ? Number(w[3], "level") : 1);
                        PeerSends(peer, 5, new WireWriter().I16(room).I16(level).I16(0));
                        if (peer.Session.Room == null)
                        {
                            Close(peer.Session);
                            return "error: " + w[2] + " was refused room " + room;
                        }
                        return "ok";
                    }
                case "peer-create":
                    {
                        Count(w, 1, 4);
                        ScriptedPeer peer = NewPeer(w[1]);
                        int mode = w.Length > 2 ? Number(w[2], "mode") : 0;
                        int password = w.Length > 3 ? Number(w[3], "password") : -1;
                        int minLevel = w.Length > 4 ? Number(w[4], "minimum level") : 0;
                        PeerCreates(peer, w[1], mode, password, minLevel);
                        if (peer.Session.Room == null)
                        {
                            Close(peer.Session);
                            return "error: room of " + w[1] + " refused";
                        }
                        return "ok " + peer.Session.Room.Id;
                    }
                case "peer-queue":
                    {
                        Count(w, 2, 2);
                        ScriptedPeer peer = NewPeer(w[1]);
                        PeerSends(peer, 30, QueueRequest(Number(w[2], "mode")));
                        return "ok";
                    }
                case "peer-pose":
                    {
                        Count(w, 5, 5);
                        PeerSends(Peer(w[1]), 102, new WireWriter().Tenths(Real(w[2], "x")).Tenths(Real(w[3], "y"))
                            .Tenths(Real(w[4], "z")).Tenths(Real(w[5], "heading")).I32(ServerMs));
                        return "ok";
                    }
                case "peer-hit":
                    Count(w, 4, 4);
                    PeerSends(Peer(w[1]), 108, new WireWriter().U8(Number(w[2], "group")).U8(Number(w[3], "slot"))
                        .I32(Number(w[4], "damage")).Bool(false).U8(0).Bool(false).U8(0).U8(0));
                    return "ok";
                case "peer-hit-player":
                    Count(w, 3, 3);
                    PeerSends(Peer(w[1]), 115, new WireWriter().I16(Number(w[3], "damage")).I32(Peer(w[1]).Session.Account)
                        .I32(Number(w[2], "id")).Bool(false).U8(0).Bool(false).U8(0).U8(0).Bool(false));
                    return "ok";
                case "peer-engage":
                    Count(w, 2, 2);
                    PeerSends(Peer(w[1]), 139, new WireWriter().U8(Number(w[2], "group")).Bool(false));
                    return "ok";
                case "peer-down":
                    Count(w, 1, 1);
                    PeerSends(Peer(w[1]), 200, new WireWriter().I32(Peer(w[1]).Session.Account));
                    return "ok";
                case "peer-marker":
                    Count(w, 2, 2);
                    PeerSends(Peer(w[1]), 195, new WireWriter().U8(Number(w[2], "marker kind")));
                    return "ok";
                case "peer-die":
                    Count(w, 1, 1);
                    PeerSends(Peer(w[1]), 158, new WireWriter().I32(Peer(w[1]).Session.Account));
                    return "ok";
                case "peer-capture":
                    Count(w, 2, 2);
                    PeerSends(Peer(w[1]), 301, new WireWriter().I16(Number(w[2], "point")));
                    return "ok";
                case "peer-ready":
                    Count(w, 1, 1);
                    PeerSends(Peer(w[1]), 193, new WireWriter());
                    return "ok";
                case "peer-leave":
                    Count(w, 1, 1);
                    Close(Peer(w[1]).Session);
                    return "ok";
            }
            throw new ArgumentException("unknown command " + w[0]);
        }

        // A room by its id, or by the name of a session in it (its host's, say).
        int RoomOf(string word)
        {
            int id;
            if (int.TryParse(word, out id))
                return id;
            ClientSession member = Named(word);
            if (member == null || member.Room == null)
                throw new ArgumentException("no room of " + word);
            return member.Room.Id;
        }

        // The level group of the demo hosts' rooms: the game's first field (its level table's 33).
        public const byte DemoHostLevel = 33;

        void PeerCreates(ScriptedPeer peer, string name, int mode, int password, int minLevel, byte levelGroup = 0)
        {
            var create = new WireWriter().Bool(password != -1).U8(0).U8(mode).U8(0).I16(1).I16(20).I16(minLevel).I16(300)
                .Text16(name + "'s room").I16(0).Text16("a scripted peer's room");
            if (password != -1)
                create.I16(password);
            PeerSends(peer, 4, create.U8(0).U8(levelGroup));
        }

        // The demo: two peer rooms at start, one locked; a peer follows each client into a room
        // or a queue, walks a square and engages what the client engages.
        void StartDemo()
        {
            PeerCreates(NewPeer("Host1"), "Host1", 0, -1, 0, DemoHostLevel);
            PeerCreates(NewPeer("Host2"), "Host2", 1, 1234, 0, DemoHostLevel);
        }

        int demoPeers;

        // After a client's lobby frame in the demo: a peer joins the room it made or joined, or
        // queues beside it.
        void DemoFollow(ClientSession client)
        {
            if (!Demo || client.Peer != null)
                return;
            if (client.Room != null && DemoPeerWanted(client.Room))
            {
                // With demo-onlooker a second joins after the first; a refused join ends the loop.
                for (int tries = DemoPeersFor(client.Room); tries > 0 && DemoPeerWanted(client.Room); --tries)
                    DemoJoins(client);
            }
            else if (client.QueueMode >= 0 && !sessions.Any(s => s.Peer != null && s.Peer.Demo && s.QueueMode == client.QueueMode))
            {
                ScriptedPeer peer = NewPeer("Peer" + ++demoPeers);
                peer.Demo = true;
                peer.Session.QueueWaitsLeft = 0;
                PeerSends(peer, 30, QueueRequest(client.QueueMode));
            }
        }

        bool DemoPeerWanted(Room room)
        {
            return room.Members.Count(m => m.Peer != null && m.Peer.Demo) < DemoPeersFor(room) && room.Members.Count < RoomCapacity;
        }

        void DemoJoins(ClientSession client)
        {
            ScriptedPeer peer = NewPeer("Peer" + ++demoPeers);
            peer.Demo = true;
            peer.Session.Quests = new List<short>(DemoErrandsFor(client) ?? (DemoGuest ? DemoGuestQuests : DemoQuests));
            peer.Session.QuestsDone = new List<short>(DemoGuest ? DemoGuestQuestsDone : DemoQuestsDone);
            peer.Foes = DemoFoes;
            peer.FollowsChain = DemoChain;
            PeerSends(peer, 5, new WireWriter().I16(client.Room.Id).I16(99).I16(0));
            // Joined a co-op room, it asks who leads, as a client does: the room hears its
            // leader (10), who then shares its quest chain.
            if (client.Room.PlayMode < 3)
                PeerSends(peer, 19, new WireWriter());
        }

        // How far ahead of the member it walks beside and to its left a demo peer's square begins,
        // and how many steps it waits for a member's pose before it walks around the origin instead.
        // The co-op demo's hero takes 2 m forward after the pose that anchors the square: its near
        // side stays 3 m ahead of him, in his view.
        const float DemoAhead = 5f, DemoBeside = 2f;
        // The pitch in degrees the demo peer aims at while it walks (124).
        const int DemoAimPitch = 20;
        const int DemoPoseWaits = 10;
        // The quests a co-op demo peer holds, done and shares (the game's quest table): the second
        // quest of the village's chain under way, which a client who has not done its first cannot
        // take, so that the party's log shows on the client's quest strip without changing its own.
        static readonly short[] DemoQuests = { 4 };
        static readonly short[] DemoQuestsDone = { 1, 3 };
        // A guest holds the relic quest of the explore group's spots too, so that they show once
        // the leader lays them out (a client able to take it takes it on the share), the hub
        // keeper's trooper tally, which a client who finished it does not take again, and the
        // fellowship milestone, which a client takes on the share and meets at its next kill.
        static readonly short[] DemoGuestQuests = { DemoSpotQuest, 4, DemoTallyQuest, FellowshipQuest };
        const short DemoTallyQuest = 1;
        // The quests a guest did: the first of chain 3 (the tally is under way for it).
        static readonly short[] DemoGuestQuestsDone = { 3 };
        // The looks a co-op demo peer changes to: the first two accessories, the third none.
        static readonly byte[] DemoAppearance = { 1, 2, 0 };
        // Told with its first step, with its aim: the client that brought it in knows it by then.
        const short DemoSharedChain = 3;
        // A versus hit's damage: enough to fell the hero, so that a demo match plays to its kill.
        const int DemoVersusDamage = 30000;
        // The chill a versus hit brings: Frost Rounds' (skill 1060) effect 4, a slow of 40 % for 4 s.
        const short DemoChillEffect = 4, DemoChillSkill = 1060, DemoChillTenths = 40, DemoChillValue = -40;
        const byte DemoChillStat = 19;
        // The steps of a versus round before the peer's first hit (5 a second; the control's
        // demo-grace gives them in seconds), and the health it enters a versus level with: a
        // client's summon fighting it in that time does not fell it.
        public const int DefaultVersusGraceSteps = 75;
        public int DemoVersusGraceSteps = DefaultVersusGraceSteps;
        // The versus peer's summon is kind 0 under slot 1's first index (DemoSummonIndex), clear
        // of a client's slot 0, as the co-op peer's is.
        public const int DemoVersusHealth = 30000;
        const int DemoTeamDamage = 4;
        // The demo level's explore group, the quest its spots serve, and an emptied spot's state.
        const byte DemoExploreGroup = 1;
        const short DemoSpotQuest = 2;
        const byte DemoSpotTaken = 2;

        // Five times a second: demo peers in a started room walk a square of side 4 beside the
        // first client's place when they began (the origin when no client sent a pose in its first
        // 2 s); every 5 s they hit an opponent, in versus felling it, in team play only grazing it,
        // and in team play they hold one point for 30 s, a tick each second, so that they take it
        // as a player standing there would.
        void DemoTick()
        {
            foreach (ScriptedPeer peer in peers.ToArray())
            {
                Room room = peer.Session.Room;
                if (!peer.Demo || room == null || !room.Started || peer.Session.Closing)
                    continue;
                if (!peer.Entered)
                    continue;
                if (!peer.Anchored)
                {
                    ClientSession other = room.Members.FirstOrDefault(m => m.Peer == null && m.HasPose);
                    if (other != null)
                        AnchorBeside(peer, other);
                    else if (++peer.Waited < DemoPoseWaits)
                        continue;
                }
                if (room.PlayMode < 3 && DemoLeaveStep(peer))
                    continue;
                if (DemoOnlooker && room.PlayMode < 3 && DemoOnlookerStep(peer, room))
                {
                    ++peer.Step;
                    continue;
                }
                if (DemoRescue && room.PlayMode < 3 && DemoRescueStep(peer, room))
                {
                    ++peer.Step;
                    continue;
                }
                int step = peer.Step++;
                // Holding its ground in versus (demo-hold), it stands at the square's first corner.
                int walked = DemoHold && room.PlayMode == 3 ? 0 : step;
                int side = walked / 10 % 4, along = walked % 10;
                float x = side == 0 ? along * 0.4f : side == 1 ? 4 : side == 2 ? 4 - along * 0.4f : 0;
                float z = side == 0 ? 0 : side == 1 ? along * 0.4f : side == 2 ? 4 : 4 - along * 0.4f;
                PeerSends(peer, 102, new WireWriter().Tenths(peer.AnchorX + x).Tenths(peer.AnchorY).Tenths(peer.AnchorZ + z)
                    .Tenths(side * 90).I32(ServerMs));
                // Once a client's summon turns on the versus peer, the peer places its own half way
                // between them, where it stands in some of the shots' way (171): they then hit it.
                if (room.PlayMode == 3 && !peer.SummonPlaced)
                {
                    ClientSession shooter = room.Members.FirstOrDefault(m => m.Peer == null && m.HasSummon && m.SummonTargetsPlayer);
                    if (shooter != null)
                    {
                        peer.SummonPlaced = true;
                        float sx = (shooter.SummonX + peer.AnchorX + x) / 2, sz = (shooter.SummonZ + peer.AnchorZ + z) / 2;
                        DemoSummonPlaced(peer, DemoSummonIndex, RangedKind, 1, sx, shooter.SummonY, sz, 0f, 0, 0);
                        Log(string.Format("demo peer {0} places its summon at {1:0.0} {2:0.0}, in the way of {3}'s", peer.Session, sx, sz, shooter));
                        // And turns it on the shooter, as a player's summon takes a player for its
                        // target (197; the others hear 198).
                        PeerSends(peer, 197, new WireWriter().Bool(true).I32(shooter.Account).U8(0).U8(DemoSummonIndex));
                    }
                }
                if (room.PlayMode == 3)
                    DemoVersusSupport(peer, room, peer.AnchorX + x, peer.AnchorY, peer.AnchorZ + z);
                if (step == 0)
                    PeerSends(peer, 124, new WireWriter().I16(DemoAimPitch));
                // In co-op the peer shares its quests under way, its chain and the quests it did
                // (152, 160, 153). With
                // demo-guest on it arrives as a guest would: it lacks the states of the demo level's
                // explore group, which the room's leader then lays out for everyone (164, 168, 165,
                // 191), and a step on it empties the group's second spot, as a player taking it
                // would (168, the others hear 178).
                bool coop = room.PlayMode < 3;
                if (coop && step == 0)
                {
                    var quests = new WireWriter().I32(peer.Session.Account).U8(peer.Session.Quests.Count);
                    foreach (short id in peer.Session.Quests)
                        quests.I16(id);
                    PeerSends(peer, 152, quests);
                    PeerSends(peer, 160, new WireWriter().I16(DemoSharedChain));
                    // And the quests it did, as a player's log tells them entering a level (153).
                    var done = new WireWriter().I32(peer.Session.Account).U8(peer.Session.QuestsDone.Count);
                    foreach (short id in peer.Session.QuestsDone)
                        done.I16(id);
                    PeerSends(peer, 153, done);
                    if (DemoGuest)
                        PeerSends(peer, 164, new WireWriter().U8(DemoExploreGroup));
                }
                // Once its figure stands in the client's level the co-op peer changes its looks, as
                // a player leaving the appearance screen does (170): the others' copies of it put
                // the accessories on.
                if (coop && step == 2)
                    PeerSends(peer, 170, new WireWriter().Raw(DemoAppearance));
                if (coop)
                    DemoStandingStep(peer, room, step);
                if (coop)
                    DemoCompanyStep(peer, room, step);
                if (coop)
                    DemoSummonStepFor(peer, step);
                if (coop)
                    DemoArmsStepFor(peer, step);
                if (coop)
                    DemoInviteStep(peer, room);
                if (coop)
                    PartyInviteStep(peer, room);
                if (coop)
                    DemoDropStep(peer, room, step);
                if (coop && DemoGuest && step == 1)
                    PeerSends(peer, 168, new WireWriter().U8(DemoExploreGroup).U8(1).I16(DemoSpotQuest).U8(DemoSpotTaken));
                // In versus the peer's hits count the steps of the running round and spare its first
                // twenty seconds (by default): its ten of countdown, then ten in which a client's
                // summon may fight it.
                bool versus = room.PlayMode == 3;
                if (versus && WorldOf(room).Running)
                    ++peer.RoundSteps;
                int hitStep = versus ? peer.RoundSteps - 1 : step;
                if (room.PlayMode >= 3 && hitStep % 25 == 24 && (!versus || hitStep >= DemoVersusGraceSteps))
                {
                    ClientSession target = room.Members.FirstOrDefault(m => m.Team != peer.Session.Team);
                    // As a player would, it lets an opponent just back at its spawn point find its
                    // feet: it holds its next beat's shot.
                    if (target != null && versus && target.JustBack)
                    {
                        target.JustBack = false;
                        target = null;
                    }
                    // A versus hit on a standing player comes with the chill of the peer's weapon
                    // skill first, as a player's Frost Rounds sends it (192: target, effect, skill,
                    // tenths, mode, stat, value).
                    if (target != null && versus && target.Health > 0)
                        PeerSends(peer, 192, new WireWriter().I32(target.Account).I16(DemoChillEffect).I16(DemoChillSkill).I16(DemoChillTenths)
                            .U8(1).U8(DemoChillStat).I16(DemoChillValue));
                    if (target != null && room.PlayMode == 4 && peer.Grazes++ % 2 == 1)
                        DemoGraze(peer, target, peer.Grazes / 2 - 1);
                    else if (target != null)
                        PeerSends(peer, 115, new WireWriter().I16(room.PlayMode == 3 ? DemoVersusDamage : DemoTeamDamage).I32(peer.Session.Account).I32(target.Account)
                            .Bool(false).U8(0).Bool(false).U8(0).U8(0).Bool(false));
                }
                if (room.PlayMode == 4 && step % 5 == 4)
                    PeerSends(peer, 301, new WireWriter().I16(step / 150 % TeamPoints));
                DemoKinds(peer, room);
                DemoFoesStep(peer, room);
            }
        }

        // The peer's square begins ahead of the member and to its left, by its heading, so that it
        // sees the walk.
        void AnchorBeside(ScriptedPeer peer, ClientSession other)
        {
            double heading = other.PoseHeading * Math.PI / 180.0;
            float forwardX = (float)Math.Sin(heading), forwardZ = (float)Math.Cos(heading);
            peer.AnchorX = other.PoseX + forwardX * DemoAhead - forwardZ * DemoBeside;
            peer.AnchorY = other.PoseY;
            peer.AnchorZ = other.PoseZ + forwardZ * DemoAhead + forwardX * DemoBeside;
            peer.AnchorHeading = other.PoseHeading;
            peer.Anchored = true;
            Log(string.Format("demo peer {0} walks beside {1} from {2:0.0} {3:0.0}", peer.Session, other, peer.AnchorX, peer.AnchorZ));
        }

        // Whether the demo's co-op peers arrive as guests (the control's demo-guest; off at start).
        public bool DemoGuest;

        // Whether the demo's co-op peers go along with the chain the room is told (the control's
        // demo-chain; off at start).
        public bool DemoChain;

        // Whether a versus demo peer holds its ground at its square's first corner instead of walking
        // the square, as a player standing to fight (the control's demo-hold; off at start): a
        // grenade that drops at its feet finds it there when it bursts.
        public bool DemoHold;

        // The demo's first level (Area1, scene key 33) and its kinds' groups there, in the level's
        // name order of spawn points: the dasher (4), the diver (5) and the shooter (6), one enemy
        // (slot 0) each.
        public const int DemoKindsScene = 33;
        public static readonly byte[] DemoKindsGroups = { DemoDasher, DemoDiver, DemoShooter };
        const byte DemoDasher = 4, DemoDiver = 5, DemoShooter = 6;
        // One round of the kinds' script in steps (5 a second), repeated while a client follows, so
        // that an enemy that comes into play on the client late still meets every action.
        const int DemoKindsRound = 30;

        // While a client is in a kinds' fight behind the peer, the peer acts for the group's enemy as
        // its deciding client would (106, the game's layout): the diver circles (24) between two
        // places on the raised floor, is alerted (6), winds up (25), walks to a ground point its
        // wander step found (22), walks on (23) and, its target lost, goes home (3); the shooter
        // winds up to a shot (38); the dasher opens (48), walks a metre (5, the wander every enemy
        // has, after which it idles) and dashes (42) from its place to a point 3 m off. The places
        // stand for where its own enemy would be.
        void DemoKinds(ScriptedPeer peer, Room room)
        {
            if (peer.Session.Scene != DemoKindsScene)
                return;
            World world = WorldOf(room);
            bool diver = LeadsFollowed(world, peer, DemoDiver), shooter = LeadsFollowed(world, peer, DemoShooter),
                 dasher = LeadsFollowed(world, peer, DemoDasher);
            if (!diver && !shooter && !dasher)
                return;
            // A group left to a client (the dasher, DemoFoeHandOver) gets no more of the peer's actions.
            int step = peer.KindsStep++ % DemoKindsRound;
            switch (step)
            {
                case 0: KindAction(peer, diver, UnitAction(24, DemoDiver, 22f, 1.5f, -20f).Position(19f, 1.5f, -17f)); break;
                case 3: KindAction(peer, diver, UnitAction(6, DemoDiver, 19f, 1.5f, -17f)); break;
                case 5: KindAction(peer, shooter, UnitAction(38, DemoShooter, 14f, 0f, -27f)); break;
                case 8: KindAction(peer, dasher, UnitAction(48, DemoDasher, 12f, 0f, -26f)); break;
                case 10: KindAction(peer, diver, UnitAction(25, DemoDiver, 19f, 1.5f, -17f)); break;
                case 14: KindAction(peer, diver, UnitAction(22, DemoDiver, 22f, 1.5f, -20f).Position(24f, 1.7f, -22f)); break;
                case 16: KindAction(peer, dasher, UnitAction(5, DemoDasher, 12f, 0f, -26f).Position(12f, 0f, -25f)); break;
                case 20: KindAction(peer, diver, UnitAction(23, DemoDiver, 22f, 1.5f, -20f).Position(19f, 1.5f, -17f)); break;
                case 24: KindAction(peer, diver, UnitAction(3, DemoDiver, 19f, 1.5f, -17f).Position(22f, 1.5f, -20f)); break;
                case 28: KindAction(peer, dasher, UnitAction(42, DemoDasher, 12f, 0f, -26f).Position(9f, 0f, -26f)); break;
            }
        }

        // Whether the peer decides for the group's fight in the kinds' scene and a client follows it.
        static bool LeadsFollowed(World world, ScriptedPeer peer, byte group)
        {
            List<ClientSession> list;
            return world.Engaged.TryGetValue(Key(DemoKindsScene, group), out list) && list.Count != 0 && list[0] == peer.Session
                   && list.Any(m => m.Peer == null);
        }

        void KindAction(ScriptedPeer peer, bool leads, WireWriter frame)
        {
            if (leads)
                PeerSends(peer, 106, frame);
        }

        // 106 as a client writes it: the code, the group and slot, a 16-bit value (0 for these
        // codes), the enemy's place; a destination follows for the codes that carry one, and a
        // byte for those with an extra.
        static WireWriter UnitAction(byte code, byte group, float x, float y, float z)
        {
            return new WireWriter().U8(code).U8(group).U8(0).I16(0).Position(x, y, z);
        }

        // The demo's peers engage the group a client engages, unless already in its fight.
        void DemoEngage(ClientSession client, byte group)
        {
            if (!Demo || client.Peer != null || client.Room == null)
                return;
            World world = WorldOf(client.Room);
            foreach (ClientSession member in client.Room.Members.ToArray())
            {
                List<ClientSession> list;
                if (member.Peer == null || !member.Peer.Demo
                    || world.Engaged.TryGetValue(Key(member.Scene, group), out list) && list.Contains(member))
                    continue;
                PeerSends(member.Peer, 139, new WireWriter().U8(group).Bool(false));
            }
        }
    }
}
