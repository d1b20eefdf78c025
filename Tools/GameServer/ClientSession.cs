using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using System.Threading;

namespace TarneGameServer
{
    public enum Listener { Login, Game, Robot, Control, Web }

    // One connection, or one scripted peer (no socket). The rule fields are touched only under the
    // server's state lock; the output buffer only under sendLock.
    public sealed class ClientSession
    {
        // A reader that stops reading may not hold more of our memory than this.
        const int MaxPendingOutput = 4 << 20;

        public readonly int Serial;
        public readonly Listener Kind;
        public readonly Socket Socket;
        public readonly ScriptedPeer Peer;
        public readonly FrameAssembler Assembler;
        public string Name;
        public long LastHeardTicks;

        // Account and lobby state.
        public bool LoggedIn;
        public int Account;
        public string User = "";
        // The text the client's login or game login carries beside the user (a setting of the
        // client's); the control's faults pick their clients by it.
        public string ClientText = "";
        public byte[] PlayerRecord;
        public byte[] ItemList;
        public GameServer.Room Room;
        public int Level = 1;
        public int Team;
        public bool Ready;
        public byte[] Roster;
        public byte[] Appearance = new byte[3];
        public int QueueMode = -1;
        public int QueueWaitsLeft;
        // A queue request not answered yet.
        public bool QueueAsked;

        // Combat state.
        public int Health = 1000, MaxHealth = 1000, Shield;
        public int MaxEnergy = 100;
        public int Kills, Deaths, Assists;
        public bool Downed, VersusReady;
        // Back at a checkpoint (125) since the versus demo peer's last beat: its next shot is held.
        public bool JustBack;
        // Where the member stands, from its level entry: the city (area) and scene keys.
        public int City, Scene;
        // The weapon kind and level of each slot and the slot in hand, as its entry (101), loadout
        // (143) and draw (111) last told them.
        public readonly byte[] Weapons = new byte[8];
        public byte WeaponSlot;
        // The last pose it sent (102), in world units and degrees; HasPose once one came.
        public float PoseX, PoseY, PoseZ, PoseHeading;
        public bool HasPose;
        // Where its last summon was placed (171), and whether that summon has named a player as
        // its target since (197).
        public float SummonX, SummonY, SummonZ;
        public bool HasSummon, SummonTargetsPlayer;
        public List<short> Quests = new List<short>(), QuestsDone = new List<short>();
        public readonly Dictionary<short, byte> Progress = new Dictionary<short, byte>();
        // It took the fellowship milestone and has not been told its event yet.
        public bool HoldsFellowship;

        // Text lines of the control and web ports.
        public readonly System.Text.StringBuilder Line = new System.Text.StringBuilder();

        readonly object sendLock = new object();
        byte[] pending = new byte[0];
        int pendingCount;
        volatile bool closing;
        public bool CloseAfterFlush;

        public ClientSession(int serial, Listener kind, Socket socket, int maxPayload)
        {
            Serial = serial;
            Kind = kind;
            Socket = socket;
            Assembler = new FrameAssembler(maxPayload);
            var remote = socket.RemoteEndPoint as IPEndPoint;
            Name = remote != null ? remote.ToString() : "session " + serial;
            LastHeardTicks = DateTime.UtcNow.Ticks;
        }

        public ClientSession(int serial, ScriptedPeer peer, string name)
        {
            Serial = serial;
            Kind = Listener.Game;
            Peer = peer;
            Name = name;
            User = name;
            LastHeardTicks = DateTime.UtcNow.Ticks;
        }

        public bool Closing { get { return closing; } }

        public void RequestClose() { closing = true; }

        public bool HasPendingOutput
        {
            get { lock (sendLock) return pendingCount > 0; }
        }

        // Queues bytes and writes what the socket takes now; the poller writes the rest. Returns
        // false when the reader is so far behind that the session is closed instead.
        public bool Write(byte[] bytes)
        {
            if (closing)
                return false;
            lock (sendLock)
            {
                if (pendingCount + bytes.Length > MaxPendingOutput)
                {
                    closing = true;
                    return false;
                }
                if (pending.Length < pendingCount + bytes.Length)
                    Array.Resize(ref pending, Math.Max(pending.Length * 2, pendingCount + bytes.Length));
                Buffer.BlockCopy(bytes, 0, pending, pendingCount, bytes.Length);
                pendingCount += bytes.Length;
                FlushLocked();
            }
            return true;
        }

        public void Flush()
        {
            lock (sendLock)
                FlushLocked();
        }

        void FlushLocked()
        {
            if (pendingCount == 0 || closing && !CloseAfterFlush)
                return;
            try
            {
                SocketError error;
                int sent = Socket.Send(pending, 0, pendingCount, SocketFlags.None, out error);
                if (error != SocketError.Success && error != SocketError.WouldBlock)
                {
                    closing = true;
                    return;
                }
                if (sent > 0)
                {
                    Buffer.BlockCopy(pending, sent, pending, 0, pendingCount - sent);
                    pendingCount -= sent;
                }
            }
            catch (ObjectDisposedException)
            {
                closing = true;
            }
            catch (SocketException)
            {
                closing = true;
            }
        }

        public void Touch() { Interlocked.Exchange(ref LastHeardTicks, DateTime.UtcNow.Ticks); }

        public override string ToString() { return Name; }
    }
}
