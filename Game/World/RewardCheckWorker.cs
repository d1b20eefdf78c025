using System;
using System.Globalization;
using System.Security.Cryptography;
using System.Text;
using TarneEngine;

namespace TarneGame
{
    // Asks the reward server, on a thread of its own, how much Mithril each of two reward sources
    // has waiting for the player, and adds it to the reward receiver's pending counter. The
    // signature's framing texts are operator settings, empty by default: then the check is off and
    // makes no request. Each granted amount is kept within 0..600.
    public class RewardCheckWorker
    {
        const string kLog = "reward check: ";
        public const int MostPerEntry = 600;
        // The reward server's protocol texts.
        public const string Separator = "?";
        public const string QueryStartA = "uid=";
        public const string QueryStartB = "user=";
        public const string Join = "&sig=";
        public const string NoGrantMarker = "none";
        public const string FailureText = "fail";
        public const string SourceA = "offers";
        public const string SourceB = "videos";

        public void Run()
        {
            string baseUrl = GameSettings.Get(GameLiterals.OffSettings.RewardBaseUrl, "");
            string before = GameSettings.Get(GameLiterals.OffSettings.RewardFrameBefore, "");
            string after = GameSettings.Get(GameLiterals.OffSettings.RewardFrameAfter, "");
            if (baseUrl == "" || before == "" || after == "")
            {
                Debug.Log(kLog + "off");
                return;
            }
            string user = GameApp.Instance.deviceId;
            Source(SourceA, () =>
            {
                string idHash = Sha1Hex(user);
                return QueryStartA + idHash + Join + Md5Hex(before + idHash + after);
            }, baseUrl);
            Source(SourceB, () => QueryStartB + user + Join + Md5Hex(before + user + after), baseUrl);
        }

        static void Source(string name, Func<string> query, string baseUrl)
        {
            try
            {
                string q = query();
                Debug.Log(kLog + name + " " + baseUrl + Separator + q);
                string reply = SocketWebClient.RequestText(baseUrl + Separator + q);
                Debug.Log(kLog + name + " replied " + reply);
                Credit(name, reply);
            }
            catch (Exception e)
            {
                Debug.LogWarning(kLog + name + " failed: " + e.Message);
            }
        }

        // Entries are "#"-separated, the amount the third "&"-separated field of each. A malformed
        // entry ends the source; what was added before it stays, and no credit is delivered.
        public static void Credit(string name, string reply)
        {
            if (reply.StartsWith(NoGrantMarker, StringComparison.CurrentCulture) || string.Equals(reply, FailureText, StringComparison.Ordinal))
                return;
            var credit = new RewardCredit(name, 0);
            foreach (string entry in reply.Split('#'))
            {
                string[] fields = entry.Split('&');
                if (fields.Length < 3)
                    throw new FormatException("an entry of " + fields.Length + " fields: \"" + entry + "\"");
                int amount = Math.Max(0, Math.Min(MostPerEntry, int.Parse(fields[2].Trim(), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture)));
                MithrilRewardReceiver.AddPending(amount);
                credit.amount += amount;
            }
            Debug.Log(kLog + name + " pending " + MithrilRewardReceiver.pendingReward);
            AdsManager.Instance.AddCredit(credit);
        }

        public static string Md5Hex(string text)
        {
            using (MD5 md5 = MD5.Create())
                return Hex(md5.ComputeHash(Encoding.ASCII.GetBytes(text)));
        }

        public static string Sha1Hex(string text)
        {
            using (SHA1 sha1 = SHA1.Create())
            {
                string hex = Hex(sha1.ComputeHash(Encoding.UTF8.GetBytes(text)));
                Debug.Log(kLog + "id hash " + hex);
                return hex;
            }
        }

        static string Hex(byte[] bytes)
        {
            var text = new StringBuilder(bytes.Length * 2);
            foreach (byte b in bytes)
                text.Append(b.ToString("x2", CultureInfo.InvariantCulture));
            return text.ToString();
        }
    }
}
