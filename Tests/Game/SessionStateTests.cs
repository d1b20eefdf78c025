using System.Net;
using System.Net.Sockets;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The session record's answers, the online flags and the room records.
    public static class SessionStateTests
    {
        public static void TheSessionAnswersByModeAndConnection()
        {
            GameApp app = GameApp.Instance;
            app.CloseNetClient();
            var session = new NetSessionState(0, 0);
            Assert.Equal("True False True False", session.IsOffline() + " " + session.IsOnline() + " " + session.IsCoopMode() + " "
                + session.IsMatchActive(), "a fresh state");
            session.connectionMode = 1;
            Assert.Equal("True False False", session.IsOffline() + " " + session.IsOnline() + " " + session.IsConnected(),
                "mode 1 without a client: offline, as IsOffline is defined");
            session.playMode = 4;
            Assert.Equal("True True True False False False", session.IsVersusMode() + " " + session.IsTeamMode() + " " + session.IsPlayMode4()
                + " " + session.IsCoopMode() + " " + session.IsPlayMode3() + " " + session.IsPlayMode5(), "play mode 4");
            session.playMode = 5;
            Assert.True(session.IsTeamMode() && session.IsPlayMode5() && session.IsVersusMode(), "play mode 5");
            session.playMode = 3;
            Assert.True(!session.IsTeamMode() && session.IsPlayMode3(), "play mode 3 is versus but no team mode");
            var states = new[] { new { State = 0, Active = false }, new { State = 1, Active = false }, new { State = 2, Active = true },
                new { State = 3, Active = true }, new { State = 4, Active = false } };
            foreach (var s in states)
            {
                session.matchState = s.State;
                Assert.Equal(s.Active, session.IsMatchActive(), "match state " + s.State);
                Assert.Equal(s.Active, NetSessionState.IsActiveMatchState(s.State), "state " + s.State + " given");
            }
        }

        public static void OnlineNeedsAnOpenConnectionInModeOne()
        {
            var listener = new TcpListener(IPAddress.Loopback, 0);
            listener.Start();
            try
            {
                GameApp app = GameApp.Instance;
                NetSessionState session = app.netSession;
                app.CreateNetClient("127.0.0.1", ((IPEndPoint)listener.LocalEndpoint).Port);
                TcpClient peer = listener.AcceptTcpClient();
                for (int i = 0; i < 100 && !app.netClient.IsOpen; ++i)
                    System.Threading.Thread.Sleep(10);
                Assert.True(session.IsConnected() && !session.IsOnline() && session.IsOffline(), "open in mode 0: connected, offline");
                session.connectionMode = 1;
                Assert.True(session.IsOnline() && !session.IsOffline(), "open in mode 1: online");
                GameFlags flags = GameFlags.Instance;
                Assert.True(!flags.IsInRoom(), "online before any room reply: not in a room");
                flags.roomId = 12;
                Assert.True(flags.IsInRoom(), "online in room 12");
                app.netClient.Disconnect();
                Assert.True(!session.IsOffline() && !session.IsOnline(), "a closed connection in mode 1: neither offline nor online");
                app.EndNetworkSession();
                Assert.Equal((short)-1, flags.roomId, "ending the session leaves the room");
                Assert.True(!flags.IsInRoom() && !session.IsOnline(), "not online after the end");
                peer.Close();
            }
            finally
            {
                GameApp.Instance.CloseNetClient();
                GameApp.Instance.netSession.connectionMode = 0;
                listener.Stop();
            }
        }

        public static void FlagsAndRooms()
        {
            GameFlags flags = GameFlags.Instance;
            Assert.True(flags == GameFlags.Instance, "one instance");
            Assert.Equal("-1 1500 False 0", flags.roomId + " " + flags.matchTimer.limit + " " + flags.shareQuestChain + " " + flags.playerId,
                "the flags as made");
            flags.SetMatchMinutes(30);
            Assert.Equal(1800, flags.matchTimer.limit, "a room join of 30 minutes");
            flags.sessionValue.Value = 7;
            Assert.Equal(7, flags.SessionValue.value, "the session value");

            var room = new RoomInfo(4);
            Assert.Equal("4 4 0 300 -1", room.slots.Length + " " + room.slotCount + " " + room.CountPlayers() + " " + room.timeValue + " "
                + room.modeValue, "a new room of 4");
            Assert.True(room.slots[0] == null && !room.IsMode1(), "empty slots, mode 0");
            room.slots[0] = new RoomSlot { OccupantName = "Ann", Value = 3, Flag = 1 };
            room.slots[2] = new RoomSlot { OccupantName = "Bo" };
            Assert.Equal((byte)2, room.CountPlayers(), "two occupied");
            room.mode = 1;
            Assert.True(room.IsMode1(), "mode 1");
        }

        static ByteBuffer Listed(byte mode)
        {
            var b = new ByteBuffer(64);
            b.WriteInt16(9);
            b.WriteString16("Camp");
            b.WriteByte(1);
            b.WriteByte(2);
            b.WriteByte(4);
            b.WriteByte(3);
            b.WriteByte(mode);
            b.WriteInt16(600);
            b.WriteInt16(5);
            b.WriteInt16(6);
            b.WriteInt16(7);
            b.WriteString16("extra");
            if (mode == 1)
                b.WriteInt16(42);
            b.position = 0;
            return b;
        }

        public static void RoomsFromTheRoomMessages()
        {
            RoomInfo plain = RoomInfo.ReadListed(Listed(0));
            Assert.Equal("9 Camp 1 2 4 3 0 600 5 6 7 extra -1", plain.roomId + " " + plain.name + " " + plain.roomByteA + " " + plain.roomByteB
                + " " + plain.slotCount + " " + plain.playerCount + " " + plain.mode + " " + plain.timeValue + " " + plain.roomValueA + " "
                + plain.roomValueB + " " + plain.roomValueC + " " + plain.extraText + " " + plain.modeValue, "a listed room of mode 0");
            Assert.True(plain.slots.Length == 4 && plain.CountPlayers() == 0, "its slots stay empty");
            Assert.Equal((short)42, RoomInfo.ReadListed(Listed(1)).modeValue, "mode 1 carries its value");

            var update = new ByteBuffer(64);
            update.WriteInt16(9);
            update.WriteByte(3);
            foreach (string occupant in new[] { "Ann", "", "Bo" })
            {
                update.WriteString8(occupant);
                update.WriteInt16(11);
                update.WriteByte(1);
            }
            update.position = 0;
            RoomInfo updated = RoomInfo.ReadUpdate(update);
            Assert.Equal("9 3 2", updated.roomId + " " + updated.slotCount + " " + updated.playerCount, "three slots, two filled");
            Assert.True(updated.slots[1] == null && updated.slots[0].occupantName == "Ann" && updated.slots[2].value == 11,
                "the empty text's slot null");

            // An update of more slots than a room has: all read, the first eight kept, the frame's
            // end still where it was.
            var many = new ByteBuffer(256);
            many.WriteInt16(9);
            many.WriteByte(20);
            for (int i = 0; i < 20; ++i)
            {
                many.WriteString8("P" + i);
                many.WriteInt16((short)i);
                many.WriteByte(0);
            }
            int end = many.position;
            many.position = 0;
            RoomInfo capped = RoomInfo.ReadUpdate(many);
            Assert.True(capped.slots.Length == RoomInfo.MaxSlots && capped.playerCount == RoomInfo.MaxSlots && capped.slots[7].occupantName == "P7"
                        && many.position == end, "capped at " + RoomInfo.MaxSlots + ": " + capped.slots.Length + " at " + many.position + " of " + end);
        }
    }
}
