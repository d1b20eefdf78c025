using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace TarneGameServer
{
    // The game's web services on the web port: the advertising status and the networks' weights,
    // the reward report's limit, the installation query and registration, and the statistics
    // upload. Binary replies are big-endian as the game's ByteBuffer reads them; the installation
    // replies are JSON objects whose "result" the game reads.
    public sealed partial class GameServer
    {
        public const string StatusPath = "/ads/status/";
        // The same service for a device of the campaign that has ads on: the demo's video kiosk
        // shows its store-page prompt only then.
        public const string StatusOnPath = "/ads/status/on/";
        public const string NetworksPath = "/ads/weights/";
        public const string LimitPath = "/ads/limit/";
        public const string QueryPath = "/install/query?key=";
        public const string RegisterPath = "/install/register?key=";
        public const string StatsPath = "/stats";
        // The operator's values the installation requests carry: an application id of 9
        // characters and an access key of 32.
        public const string AppId = "700000001";
        public const string AccessKey = "0123456789abcdef0123456789abcdef";
        public const string Registered = "registered";
        // Devices beyond this are not remembered, so that a flood cannot grow the set.
        const int MaxDevices = 4096;

        // The networks' switches and weights, under the game's network keys. The status is 0 (ads
        // off, which keeps the demo free of offers) but under StatusOnPath.
        readonly string[] networkKeys = { "flury", "spons", "chart" };
        readonly byte[] networkOn = { 1, 1, 0 };
        readonly byte[] networkWeight = { 60, 40, 0 };
        int rewardLimit = 50;
        readonly HashSet<string> registeredDevices = new HashSet<string>();
        int nextReport = 1;
        int statsReports;

        // The settings' override lines that point the game at these services.
        string ServiceSettings()
        {
            string web = "http://127.0.0.1:" + Port(Listener.Web);
            return "TARNE_GAME_WEB_STATUSURL=" + web + StatusPath + "\nTARNE_GAME_WEB_NETWORKURL=" + web + NetworksPath +
                   "\nTARNE_GAME_WEB_LIMITURL=" + web + LimitPath + "\nTARNE_GAME_WEB_QUERYURL=" + web + QueryPath +
                   "\nTARNE_GAME_WEB_REGISTERURL=" + web + RegisterPath + "\nTARNE_GAME_WEB_STATSURL=" + web + StatsPath +
                   "\nTARNE_GAME_WEB_APPID=" + AppId + "\nTARNE_GAME_WEB_ACCESSKEY=" + AccessKey + "\n";
        }

        // The reply to one of the services' requests; null for a request of another path.
        byte[] ServiceReply(string method, string path)
        {
            if (method == "GET" && path.StartsWith(StatusPath, StringComparison.Ordinal))
            {
                byte status = (byte)(path.StartsWith(StatusOnPath, StringComparison.Ordinal) ? 1 : 0);
                return Binary(w => { w.Write((short)0); w.Write(status); w.Write((byte)0); });
            }
            if (method == "GET" && path.StartsWith(NetworksPath, StringComparison.Ordinal))
                return Binary(w =>
                {
                    w.Write((short)0);
                    w.Write((byte)networkKeys.Length);
                    for (int i = 0; i < networkKeys.Length; ++i)
                    {
                        byte[] key = Encoding.UTF8.GetBytes(networkKeys[i]);
                        w.Write((short)key.Length);
                        w.Write(key);
                        w.Write(networkOn[i]);
                        w.Write(networkWeight[i]);
                    }
                });
            if (method == "GET" && path.StartsWith(LimitPath, StringComparison.Ordinal))
                return Encoding.ASCII.GetBytes(rewardLimit.ToString(CultureInfo.InvariantCulture));
            if (method == "GET" && path.StartsWith(QueryPath, StringComparison.Ordinal))
                return Install(path, false);
            if (method == "GET" && path.StartsWith(RegisterPath, StringComparison.Ordinal))
                return Install(path, true);
            if (method == "POST" && path == StatsPath)
            {
                ++statsReports;
                int id = nextReport++;
                return Binary(w => w.Write(id));
            }
            return null;
        }

        // The query answers whether the device is registered; the registration registers it. A
        // request with another application id or key is refused in its result.
        byte[] Install(string path, bool register)
        {
            Dictionary<string, string> query = Query(path);
            string key, app, device;
            query.TryGetValue("key", out key);
            query.TryGetValue("app", out app);
            query.TryGetValue("device", out device);
            device = device ?? "";
            string result;
            if (key != AccessKey || app != AppId)
                result = "refused";
            else if (register)
            {
                if (registeredDevices.Count < MaxDevices)
                    registeredDevices.Add(device);
                result = Registered;
            }
            else
                result = registeredDevices.Contains(device) ? Registered : "unknown";
            Log("web: install " + (register ? "registration" : "query") + " of \"" + device + "\": " + result);
            var json = new StringBuilder();
            json.Append("{\"result\":").Append(JsonText(result)).Append(",\"device\":").Append(JsonText(device));
            json.Append(",\"app\":").Append(JsonText(app ?? "")).Append(",\"installs\":").Append(registeredDevices.Count);
            json.Append(",\"known\":").Append(registeredDevices.Contains(device) ? "true" : "false");
            json.Append(",\"campaign\":null,\"offers\":[{\"kind\":\"install\",\"reward\":0.5}],");
            json.Append("\"message\":").Append(JsonText("Tarne \u2014 \"loopback\" service")).Append('}');
            return Encoding.UTF8.GetBytes(json.ToString());
        }

        static Dictionary<string, string> Query(string path)
        {
            var values = new Dictionary<string, string>();
            int start = path.IndexOf('?');
            if (start < 0)
                return values;
            foreach (string pair in path.Substring(start + 1).Split('&'))
            {
                int equals = pair.IndexOf('=');
                if (equals > 0)
                    values[pair.Substring(0, equals)] = Uri.UnescapeDataString(pair.Substring(equals + 1));
            }
            return values;
        }

        // A JSON string: quotes, backslashes and control characters escaped, non-ASCII as \u.
        static string JsonText(string text)
        {
            var json = new StringBuilder("\"");
            foreach (char c in text)
            {
                if (c == '"' || c == '\\')
                    json.Append('\\').Append(c);
                else if (c < 0x20 || c > 0x7e)
                    json.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                else
                    json.Append(c);
            }
            return json.Append('"').ToString();
        }

        // Big-endian, as the game's ByteBuffer reads.
        static byte[] Binary(Action<BigEndianWriter> write)
        {
            using (var stream = new MemoryStream())
            {
                var writer = new BigEndianWriter(stream);
                write(writer);
                return stream.ToArray();
            }
        }

        sealed class BigEndianWriter
        {
            readonly Stream stream;

            public BigEndianWriter(Stream to) { stream = to; }

            public void Write(byte value) { stream.WriteByte(value); }
            public void Write(byte[] bytes) { stream.Write(bytes, 0, bytes.Length); }
            public void Write(short value) { Write((byte)(value >> 8)); Write((byte)value); }
            public void Write(int value) { Write((short)(value >> 16)); Write((short)value); }
        }

        string ServicesStats()
        {
            return string.Format("services installs={0} stats_reports={1}", registeredDevices.Count, statsReports);
        }
    }
}
