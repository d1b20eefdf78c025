using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // The versus queue and the ranking list.
    public sealed partial class GameServer
    {
        // Name and score of each ranked player, highest first once set.
        readonly List<KeyValuePair<string, int>> ranking = new List<KeyValuePair<string, int>>();
        long lastQueueTick;
        // Whether a queue whose waits are spent is refused instead of matched (the control's
        // queue-nomatch; off at start).
        public bool QueueNoMatch;
        // Mithril the next own entry (27) carries as its pending ranking reward; the control's
        // ranking-reward.
        int rankingReward;

        string SetRanking(string[] w)
        {
            if (w.Length < 3 || (w.Length - 1) % 2 != 0 || w.Length > 1 + 2 * 100)
                throw new ArgumentException("ranking takes NAME SCORE pairs, up to 100");
            var entries = new List<KeyValuePair<string, int>>();
            for (int i = 1; i < w.Length; i += 2)
            {
                if (System.Text.Encoding.UTF8.GetByteCount(w[i]) > 64)
                    throw new ArgumentException("a name over 64 bytes");
                entries.Add(new KeyValuePair<string, int>(w[i], Number(w[i + 1], "score")));
            }
            ranking.Clear();
            ranking.AddRange(entries.OrderByDescending(e => e.Value));
            return "ok";
        }

        WireWriter Entry(WireWriter to, int id, string name, int score, int reward = 0)
        {
            return to.I32(id).Text16(name).U8(1).I32(0).I32(0).I32(0).I32(score).I32(reward);
        }

        void Ranking(ClientSession from)
        {
            int own = 0;
            foreach (var entry in ranking)
                if (entry.Key == from.User || entry.Key == from.Name)
                    own = entry.Value;
            Send(from, 27, Entry(new WireWriter(), from.Account, from.User, own, rankingReward));
            if (rankingReward > 0)
                Log(string.Format("a ranking reward of {0} to {1}", rankingReward, from));
            rankingReward = 0;
            var list = new WireWriter().I32(ranking.Count).U8(ranking.Count);
            foreach (var entry in ranking)
            {
                // The asker by its user name, others by their session's.
                ClientSession session = entry.Key == from.User ? from : Named(entry.Key);
                Entry(list, session != null ? session.Account : 0, entry.Key, entry.Value);
            }
            Send(from, 23, list);
        }

        // 30 queues for mode A (0 versus, 1 team); the attempt count B follows only for mode 0.
        // A refusal is a 30 with its flag set. Each request is answered once: by a wait while
        // the session has waits left (it asks again after the seconds shown), else by the match.
        void Queue(ClientSession from, WireReader reader)
        {
            byte mode = reader.U8();
            if (mode == 0)
                reader.U8();
            if (PartyMatch(from, mode))
                return;
            if (mode > 1 || from.Room != null)
            {
                Log("queue for mode " + mode + " from " + from + " refused");
                Send(from, 30, new WireWriter().Bool(true).U8(0));
                return;
            }
            if (from.QueueMode != mode)
            {
                from.QueueMode = mode;
                from.QueueWaitsLeft = queueWaits;
            }
            from.QueueAsked = true;
            MatchQueue(mode);
        }

        // A client's queue request as the game writes it.
        internal static WireWriter QueueRequest(int mode)
        {
            var request = new WireWriter().U8(mode);
            return mode == 0 ? request.U8(0) : request;
        }

        // Each second a player who asked and has waits left hears 30 (false, S); once all who
        // queue for a mode have spent their waits and asked again, they go into one room, four
        // at a time.
        void QueueTick()
        {
            long now = clock.ElapsedMilliseconds;
            if (now - lastQueueTick < 1000)
                return;
            lastQueueTick = now;
            foreach (ClientSession session in sessions.ToArray())
                if (session.QueueMode >= 0 && session.QueueAsked && session.QueueWaitsLeft > 0)
                {
                    --session.QueueWaitsLeft;
                    session.QueueAsked = false;
                    Send(session, 30, new WireWriter().Bool(false).U8(queueWaitSeconds));
                }
            MatchQueue(0);
            MatchQueue(1);
        }

        // Matches are played in the game's versus level (Versus1); the game refuses a group
        // without a level.
        const byte VersusLevelGroup = 35;

        void MatchQueue(int mode)
        {
            var waiting = sessions.Where(s => s.QueueMode == mode).ToList();
            if (waiting.Count == 0 || waiting.Any(s => s.QueueWaitsLeft > 0 || !s.QueueAsked))
                return;
            if (QueueNoMatch)
            {
                // Nobody to meet: each hears the refusal once its waits are spent.
                foreach (ClientSession member in waiting)
                {
                    member.QueueMode = -1;
                    member.QueueAsked = false;
                    Send(member, 30, new WireWriter().Bool(true).U8(0));
                }
                Log("queue for mode " + mode + ": no match, " + waiting.Count + " refused");
                return;
            }
            for (int first = 0; first < waiting.Count; first += RoomCapacity)
            {
                Room room = NewRoom("versus " + (nextRoom + 1), (byte)(mode == 0 ? 3 : 4), VersusLevelGroup);
                room.Started = true;
                foreach (ClientSession member in waiting.Skip(first).Take(RoomCapacity))
                {
                    member.QueueMode = -1;
                    member.QueueAsked = false;
                    Enter(member, room);
                }
                foreach (ClientSession member in room.Members.ToArray())
                    SendStart(member);
            }
        }
    }
}
