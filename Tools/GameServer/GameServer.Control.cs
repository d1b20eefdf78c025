using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;

namespace TarneGameServer
{
    // The control port (one command a line, "ok" or "error: ...") and the web port.
    public sealed partial class GameServer
    {
        readonly List<string> webLog = new List<string>();
        const int MaxWebLog = 1000;
        // The reward check's path on the web port, and the Mithril its next offers request is
        // granted (then nothing until the next "reward" command).
        public const string RewardPath = "/reward?";
        int rewardGrant;
        readonly Dictionary<ClientSession, byte[]> webReplies = new Dictionary<ClientSession, byte[]>();
        int queueWaits, queueWaitSeconds;
        public int MatchTarget = 30;
        // The owners (0 none, 1 or 2 a side) a team match's points start with.
        public readonly int[] TeamStartOwners = new int[5];

        void WebLine(ClientSession from, string line)
        {
            // The request line is the first; the empty line ends the head.
            if (line.Length == 0)
            {
                byte[] bytes;
                if (webReplies.TryGetValue(from, out bytes))
                    webReplies.Remove(from);
                else
                    bytes = new byte[0];
                from.CloseAfterFlush = true;
                from.Write(System.Text.Encoding.ASCII.GetBytes("HTTP/1.1 200 OK\r\nContent-Length: " + bytes.Length + "\r\nConnection: close\r\n\r\n"));
                from.Write(bytes);
                from.RequestClose();
                sessions.Remove(from);
                return;
            }
            if (line.StartsWith("GET ", StringComparison.Ordinal) || line.StartsWith("POST ", StringComparison.Ordinal))
            {
                if (webLog.Count == MaxWebLog)
                    webLog.RemoveAt(0);
                webLog.Add(line);
                Log("web: " + line);
                string text = RewardReply(line) ?? AdsReply(line);
                string[] parts = line.Split(' ');
                byte[] reply = text != null ? System.Text.Encoding.ASCII.GetBytes(text)
                             : parts.Length >= 2 ? ServiceReply(parts[0], parts[1]) : null;
                if (reply != null)
                    webReplies[from] = reply;
            }
        }

        // One entry of the granted amount for the offers source (its query starts "uid="), and
        // "none" for every other reward request; null for a request of another path.
        string RewardReply(string requestLine)
        {
            string[] parts = requestLine.Split(' ');
            if (parts.Length < 2 || !parts[1].StartsWith(RewardPath, StringComparison.Ordinal))
                return null;
            if (!parts[1].StartsWith(RewardPath + "uid=", StringComparison.Ordinal) || rewardGrant == 0)
                return "none";
            string reply = "loopback&offers&" + rewardGrant.ToString(CultureInfo.InvariantCulture);
            rewardGrant = 0;
            return reply;
        }

        // The advertising service's two paths on the web port: the status reply (result 0, ads on,
        // one ignored byte) and the networks reply (result 0, then each network's key, on flag and
        // weight), in the big-endian layouts the game reads; every byte is below 128, so the reply
        // passes as ASCII text.
        public const string AdsStatusPath = "/ads/status?";
        public const string AdsNetworksPath = "/ads/networks?";
        static readonly string[] AdsNetworks = { "flury", "spons", "chart" };

        static string AdsReply(string requestLine)
        {
            string[] parts = requestLine.Split(' ');
            if (parts.Length < 2)
                return null;
            if (parts[1].StartsWith(AdsStatusPath, StringComparison.Ordinal))
                return "\0\0\u0001\0";
            if (!parts[1].StartsWith(AdsNetworksPath, StringComparison.Ordinal))
                return null;
            var reply = new System.Text.StringBuilder("\0\0");
            reply.Append((char)AdsNetworks.Length);
            foreach (string key in AdsNetworks)
                reply.Append('\0').Append((char)key.Length).Append(key).Append('\u0001').Append((char)10);
            return reply.ToString();
        }

        ClientSession Named(string name)
        {
            return sessions.LastOrDefault(s => s.Kind != Listener.Control && s.Kind != Listener.Web && s.Name == name);
        }

        static int Number(string text, string what)
        {
            int value;
            if (!int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
                throw new ArgumentException(what + " \"" + text + "\" is not a number");
            return value;
        }

        static float Real(string text, string what)
        {
            float value;
            if (!float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value) || float.IsNaN(value) || Math.Abs(value) > 3000f)
                throw new ArgumentException(what + " \"" + text + "\" is not a position");
            return value;
        }

        static byte[] Hex(string text)
        {
            if (text.Length % 2 != 0 || text.Length > 2 * WireWriter.MaxPayload)
                throw new ArgumentException("hex of odd or too great length");
            var bytes = new byte[text.Length / 2];
            for (int i = 0; i < bytes.Length; ++i)
                if (!byte.TryParse(text.Substring(2 * i, 2), NumberStyles.HexNumber, CultureInfo.InvariantCulture, out bytes[i]))
                    throw new ArgumentException("\"" + text.Substring(2 * i, 2) + "\" is not hex");
            return bytes;
        }

        public string Stats()
        {
            return string.Format("stats sessions={0} frames_in={1} frames_out={2} unknown={3} short={4} protocol_errors={5} robots={6}",
                sessions.Count(s => s.Kind != Listener.Control && s.Kind != Listener.Web && s.Peer == null),
                framesIn, framesOut, unknown, shortFrames, protocolErrors, robots);
        }

        // One command; the answer line.
        string Control(string line)
        {
            string[] words = line.Split((char[])null, StringSplitOptions.RemoveEmptyEntries);
            if (words.Length == 0)
                return "error: empty command";
            try
            {
                string answer = Command(words);
                Log("control: " + line + " -> " + answer);
                return answer;
            }
            catch (ArgumentException e)
            {
                return "error: " + e.Message;
            }
        }

        static void Count(string[] words, int min, int max)
        {
            if (words.Length - 1 < min || words.Length - 1 > max)
                throw new ArgumentException(words[0] + " takes " + (min == max ? min.ToString() : min + " to " + max) + " arguments");
        }

        // A switch's one argument: on or off.
        static bool OnOff(string[] words)
        {
            Count(words, 1, 1);
            if (words[1] != "on" && words[1] != "off")
                throw new ArgumentException(words[0] + " is on or off");
            return words[1] == "on";
        }

        string Command(string[] w)
        {
            switch (w[0])
            {
                case "stats": Count(w, 0, 0); return Stats();
                case "web-log": Count(w, 0, 0); return webLog.Count == 0 ? "ok" : "ok " + string.Join(" | ", webLog);
                case "services": Count(w, 0, 0); return "ok " + ServicesStats();
                case "quit":
                    Count(w, 0, 0);
                    Log(Stats());
                    quit.Set();
                    return "ok";
                case "login-result":
                    {
                        Count(w, 2, 2);
                        int result = Number(w[2], "result");
                        if (result < 0 || result > 255)
                            throw new ArgumentException("a result is a byte");
                        loginResults[w[1]] = result;
                        return "ok";
                    }
                case "login-once": return LoginOnceCommand(w);
                case "drop-game": return DropGameCommand(w);
                case "daily": Count(w, 1, 1); dailyLogins.Add(w[1]); return "ok";
                case "reward": Count(w, 1, 1); rewardGrant = Math.Max(0, Number(w[1], "amount")); return "ok";
                case "currency":
                    Count(w, 1, 3);
                    currencyGrant = Math.Max(0, Number(w[1], "amount"));
                    currencyMark = w.Length > 2 ? w[2] : AnyUser;
                    currencyDelayMs = w.Length > 3 ? 1000L * Math.Max(0, Number(w[3], "seconds")) : -1;
                    currencyTarget = null;
                    return "ok";
                case "refuse-account": Count(w, 1, 1); refusedAccounts.Add(w[1]); return "ok";
                case "mute": Count(w, 1, 1); muted.Add(w[1]); return "ok";
                case "clock": Count(w, 1, 1); clockOffset = Number(w[1], "offset"); return "ok";
                case "queue-waits":
                    Count(w, 2, 2);
                    queueWaits = Math.Max(0, Number(w[1], "count"));
                    queueWaitSeconds = Number(w[2], "seconds");
                    if (queueWaitSeconds < 0 || queueWaitSeconds > 255)
                        throw new ArgumentException("seconds are a byte");
                    return "ok";
                case "queue-nomatch": QueueNoMatch = OnOff(w); return "ok";
                case "match-target": Count(w, 1, 1); MatchTarget = Math.Max(1, Number(w[1], "target")); return "ok";
                case "demo-guest": DemoGuest = OnOff(w); return "ok";
                case "demo-hold": DemoHold = OnOff(w); return "ok";
                case "demo-grace":
                    Count(w, 1, 1);
                    DemoVersusGraceSteps = Math.Max(0, Number(w[1], "seconds")) * 5;
                    return "ok";
                case "demo-summon": DemoSummon = OnOff(w); return "ok";
                case "demo-invite": DemoInvite = OnOff(w); return "ok";
                case "demo-invitations": DemoInvitations = OnOff(w); return "ok";
                case "demo-foes": DemoFoes = OnOff(w); return "ok";
                case "demo-chain": DemoChain = OnOff(w); return "ok";
                case "demo-arms": DemoArms = OnOff(w); return "ok";
                case "demo-leave": DemoLeave = OnOff(w); return "ok";
                case "demo-drop": DemoDrop = OnOff(w); return "ok";
                case "demo-errands": return DemoErrandsCommand(w);
                case "demo-rescue": return DemoRescueCommand(w);
                case "demo-onlooker": return DemoOnlookerCommand(w);
                case "party-match": return PartyMatchCommand(w);
                case "party-invite": return PartyInviteCommand(w);
                case "team-points":
                    {
                        Count(w, 5, 5);
                        var owners = new int[5];
                        for (int point = 0; point < owners.Length; ++point)
                            if ((owners[point] = Number(w[point + 1], "owner")) < 0 || owners[point] > 2)
                                throw new ArgumentException("an owner is 0, 1 or 2");
                        owners.CopyTo(TeamStartOwners, 0);
                        return "ok";
                    }
                case "ranking": return SetRanking(w);
                case "ranking-reward": Count(w, 1, 1); rankingReward = Math.Max(0, Number(w[1], "amount")); return "ok";
                case "close":
                    {
                        Count(w, 1, 1);
                        ClientSession session = Must(w[1]);
                        Close(session);
                        return "ok";
                    }
                case "send":
                    {
                        Count(w, 2, 3);
                        ClientSession session = Must(w[1]);
                        int opcode = Number(w[2], "opcode");
                        if (opcode < short.MinValue || opcode > short.MaxValue)
                            throw new ArgumentException("an opcode is 16 bits");
                        Send(session, opcode, Hex(w.Length > 3 ? w[3] : ""));
                        return "ok";
                    }
                case "send-raw":
                    {
                        Count(w, 2, 2);
                        ClientSession session = Must(w[1]);
                        if (session.Peer != null)
                            throw new ArgumentException(w[1] + " is a scripted peer");
                        session.Write(Hex(w[2]));
                        return "ok";
                    }
                default: return PeerCommand(w);
            }
        }

        ClientSession Must(string name)
        {
            ClientSession session = Named(name);
            if (session == null)
                throw new ArgumentException("no session " + name);
            return session;
        }
    }
}
