using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;

namespace TarneGameServer
{
    // Faults a client meets in play, armed by the control port for the clients whose login (or game
    // login) carries a given text beside the user ("*" for any), so that other clients of the same
    // server go on undisturbed: logins answered with a given result once each (or handed over to a
    // game server that is down), and a player's game connection dropped while he plays.
    public sealed partial class GameServer
    {
        public enum DropForm { Close, BadFrame }

        struct LoginOnce
        {
            public string Mark;
            public int Result;
            // The answer hands over to a game server that is down, not to this one.
            public bool Down;
        }

        struct Drop
        {
            public string Mark;
            public int DelayMs;
            public DropForm Form;
        }

        // Results for the next logins of their users, in order, before any set by name.
        readonly List<LoginOnce> nextLoginResults = new List<LoginOnce>();
        // Armed drops, in order: each waits for a player of its users found in a started room,
        // then its delay.
        readonly Queue<Drop> drops = new Queue<Drop>();
        ClientSession dropTarget;
        long dropAtMs;

        // The frame header a client cannot read past: the largest length, over any client's bound.
        static readonly byte[] BadFrameHeader = { 0x00, 0xC8, 0x7F, 0xFF };

        static bool Matches(string mark, string clientText)
        {
            return mark == AnyUser || mark == clientText;
        }

        // "login-once TEXT RESULT [down]": the next login carrying the text gets this result; with
        // "down" its answer hands over to a game server that is down, a port nothing listens on.
        // "login-once off" forgets those not given yet.
        string LoginOnceCommand(string[] w)
        {
            if (w.Length == 2 && w[1] == "off")
            {
                nextLoginResults.Clear();
                return "ok";
            }
            Count(w, 2, 3);
            int result = Number(w[2], "result");
            if (result < 0 || result > 255)
                throw new ArgumentException("a result is a byte");
            if (w.Length > 3 && w[3] != "down")
                throw new ArgumentException("a hand-over is down or left out");
            nextLoginResults.Add(new LoginOnce { Mark = w[1], Result = result, Down = w.Length > 3 });
            return "ok";
        }

        // A loopback port that was free a moment ago: opened and closed again, so that a connect to
        // it is refused. Taken as the login is answered, so that nothing else has had the time to
        // take it.
        static int ClosedPort()
        {
            var probe = new TcpListener(IPAddress.Loopback, 0);
            probe.Start();
            int port = ((IPEndPoint)probe.LocalEndpoint).Port;
            probe.Stop();
            return port;
        }

        // "drop-game TEXT SECONDS [close|bad-frame]": the next player whose game login carried the
        // text, found in a started room, loses his game connection that many seconds later, closed or sent a frame of
        // a length no client takes. Each command arms one drop, taken in order; "drop-game off"
        // disarms them all.
        string DropGameCommand(string[] w)
        {
            if (w.Length == 2 && w[1] == "off")
            {
                drops.Clear();
                dropTarget = null;
                return "ok";
            }
            Count(w, 2, 3);
            int seconds = Number(w[2], "seconds");
            if (seconds < 0 || seconds > 3600)
                throw new ArgumentException("seconds are 0-3600");
            string form = w.Length > 3 ? w[3] : "close";
            if (form != "close" && form != "bad-frame")
                throw new ArgumentException("a drop is close or bad-frame");
            drops.Enqueue(new Drop { Mark = w[1], DelayMs = seconds * 1000, Form = form == "close" ? DropForm.Close : DropForm.BadFrame });
            return "ok";
        }

        // The login's result: a queued one for its text first, then the one set for the user, else
        // 0; and the game port its answer hands over to (this server's, unless the queued one's).
        int LoginResultFor(string user, string clientText, out int gamePort)
        {
            gamePort = Port(Listener.Game);
            int at = nextLoginResults.FindIndex(once => Matches(once.Mark, clientText));
            if (at >= 0)
            {
                LoginOnce queued = nextLoginResults[at];
                nextLoginResults.RemoveAt(at);
                if (queued.Down)
                {
                    gamePort = ClosedPort();
                    Log("login of " + user + " handed over to the game port " + gamePort + ", which is down");
                }
                return queued.Result;
            }
            int result;
            loginResults.TryGetValue(user, out result);
            return result;
        }

        // From the timed rules, under the state lock.
        void DropTick()
        {
            if (drops.Count == 0)
                return;
            Drop drop = drops.Peek();
            long now = clock.ElapsedMilliseconds;
            if (dropTarget == null)
            {
                foreach (ClientSession session in sessions)
                    if (session.Kind == Listener.Game && session.Peer == null && session.LoggedIn && session.Room != null && session.Room.Started
                        && Matches(drop.Mark, session.ClientText))
                    {
                        dropTarget = session;
                        dropAtMs = now + drop.DelayMs;
                        Log("drop: " + session + " loses its connection in " + drop.DelayMs / 1000 + " s");
                        break;
                    }
                return;
            }
            if (!sessions.Contains(dropTarget))
            {
                dropTarget = null;
                return;
            }
            if (now < dropAtMs)
                return;
            ClientSession target = dropTarget;
            dropTarget = null;
            drops.Dequeue();
            if (drop.Form == DropForm.Close)
            {
                Log("drop: closing " + target);
                Close(target);
            }
            else
            {
                Log("drop: a frame of length 32767 to " + target);
                target.Write(BadFrameHeader);
            }
        }
    }
}
