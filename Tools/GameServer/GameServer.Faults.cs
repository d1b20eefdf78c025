using System;
using System.Collections.Generic;

namespace TarneGameServer
{
    // Faults a client meets in play, armed by the control port: logins answered with a given
    // result once each, whoever logs in, and a player's game connection dropped while he plays.
    public sealed partial class GameServer
    {
        public enum DropForm { Close, BadFrame }

        // Results for the next logins, in order, before any by name.
        readonly Queue<int> nextLoginResults = new Queue<int>();
        // Armed drops, in order: each waits for a player found in a started room, then its delay.
        readonly Queue<Drop> drops = new Queue<Drop>();
        ClientSession dropTarget;
        long dropAtMs;

        struct Drop
        {
            public int DelayMs;
            public DropForm Form;
        }

        // The frame header a client cannot read past: the largest length, over any client's bound.
        static readonly byte[] BadFrameHeader = { 0x00, 0xC8, 0x7F, 0xFF };

        // "login-once RESULT": the next login not yet given one gets this result; "off" forgets
        // those not given yet.
        string LoginOnceCommand(string[] w)
        {
            Count(w, 1, 1);
            if (w[1] == "off")
            {
                nextLoginResults.Clear();
                return "ok";
            }
            int result = Number(w[1], "result");
            if (result < 0 || result > 255)
                throw new ArgumentException("a result is a byte");
            nextLoginResults.Enqueue(result);
            return "ok";
        }

        // "drop-game SECONDS [close|bad-frame]": the next player found in a started room loses his
        // game connection that many seconds later, closed or sent a frame of a length no client
        // takes. Each command arms one drop, taken in order; "off" disarms them all.
        string DropGameCommand(string[] w)
        {
            Count(w, 1, 2);
            if (w[1] == "off")
            {
                drops.Clear();
                dropTarget = null;
                return "ok";
            }
            int seconds = Number(w[1], "seconds");
            if (seconds < 0 || seconds > 3600)
                throw new ArgumentException("seconds are 0-3600");
            string form = w.Length > 2 ? w[2] : "close";
            if (form != "close" && form != "bad-frame")
                throw new ArgumentException("a drop is close or bad-frame");
            drops.Enqueue(new Drop { DelayMs = seconds * 1000, Form = form == "close" ? DropForm.Close : DropForm.BadFrame });
            return "ok";
        }

        // The login's result: a queued one first, then the one set for the user, else 0.
        int LoginResultFor(string user)
        {
            if (nextLoginResults.Count > 0)
                return nextLoginResults.Dequeue();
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
                    if (session.Kind == Listener.Game && session.Peer == null && session.LoggedIn && session.Room != null && session.Room.Started)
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
