using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The common form of the game's coroutines: an iterator object over its owner, resumed by the
    // engine once a frame or when the request or wait it yielded is done. Reset is not supported.
    public abstract class GameRoutine : IEnumerator, IDisposable
    {
        protected const string kLog = "web: ";
        const float kPoll = 0.5f;
        IEnumerator m_Steps;

        public object Current { get { return m_Steps != null ? m_Steps.Current : null; } }

        public bool MoveNext()
        {
            if (m_Steps == null)
                m_Steps = Steps();
            return m_Steps.MoveNext();
        }

        public void Reset()
        {
            throw new NotSupportedException();
        }

        public void Dispose()
        {
            m_Steps = Empty();
        }

        static IEnumerator Empty()
        {
            yield break;
        }

        protected abstract IEnumerator Steps();

        // What a routine yields while its request is not done: it looks again half a second later.
        protected static WaitForSeconds Wait
        {
            get { return new WaitForSeconds(kPoll); }
        }

        // The setting's value; an empty one skips its request, logged.
        protected static string Setting(string key)
        {
            string value = GameSettings.Get(key, "");
            if (value == "")
                Debug.Log(kLog + key + " not set");
            return value;
        }

        // The game knows its player by the device: the identifier it logs in with is the one the
        // services are sent as the player's.
        protected static string DeviceId
        {
            get { return GameApp.Instance.deviceId ?? ""; }
        }

        // Reply parsing is guarded: a bad reply is logged and the routine goes on.
        protected static void Guarded(string what, Action read)
        {
            try
            {
                read();
            }
            catch (Exception e)
            {
                Debug.LogWarning(kLog + what + ": " + e.Message);
            }
        }
    }

    // The advertising configuration: the app status, then the networks' weights, into AdsManager.
    public class AdsConfigRoutine : GameRoutine
    {
        public readonly MonoBehaviour owner;

        public AdsConfigRoutine(MonoBehaviour routineOwner)
        {
            owner = routineOwner;
        }

        protected virtual void OnSecondRequest()
        {
        }

        protected override IEnumerator Steps()
        {
            string status = Setting(GameLiterals.OffSettings.StatusUrl);
            if (status != "")
            {
                var a = new WWW(status + DeviceId);
                while (!a.isDone)
                yield return Wait;
                Guarded("app status", () => AdsManager.Instance.PushAppStatus(new ByteBuffer(a.bytes)));
            }
            string network = Setting(GameLiterals.OffSettings.NetworkUrl);
            if (network == "")
                yield break;
            OnSecondRequest();
            var b = new WWW(network + DeviceId + GameLiterals.Web.NetworkSuffix);
            while (!b.isDone)
                yield return Wait;
            Guarded("network weights", () => AdsManager.Instance.PushNetworkWeights(new ByteBuffer(b.bytes)));
        }
    }

    // The same at start-up, saying when it asks for the weights.
    public class AdsConfigStartupRoutine : AdsConfigRoutine
    {
        public AdsConfigStartupRoutine(MonoBehaviour routineOwner) : base(routineOwner)
        {
        }

        protected override void OnSecondRequest()
        {
            Debug.Log(kLog + "asking for the network weights");
        }
    }

    // The installation report: asks whether the device is registered, and registers it when not.
    public class InstallPingRoutine : GameRoutine
    {
        public readonly MonoBehaviour owner;
        // The result the query gives for a registered device, and the key it is under.
        public const string ResultKey = "result";
        public const string Registered = "registered";
        public string queryResult = "";
        public string registerResult;

        public InstallPingRoutine(MonoBehaviour routineOwner)
        {
            owner = routineOwner;
        }

        protected override IEnumerator Steps()
        {
            string device = DeviceId, appId = Setting(GameLiterals.OffSettings.AppId), key = Setting(GameLiterals.OffSettings.AccessKey);
            string query = Setting(GameLiterals.OffSettings.QueryUrl);
            if (appId == "" || key == "" || query == "")
                yield break;
            var first = new WWW(query + key + "&app=" + appId + "&device=" + device);
            while (!first.isDone)
                yield return Wait;
            Guarded("install query", () => queryResult = Result(first.text));
            Debug.Log(kLog + "install query: " + queryResult);
            if (queryResult == Registered)
                yield break;
            string register = Setting(GameLiterals.OffSettings.RegisterUrl);
            if (register == "")
                yield break;
            var second = new WWW(register + key + "&app=" + appId + "&id=" + device + "&device=" + device);
            while (!second.isDone)
                yield return Wait;
            Guarded("install registration", () => registerResult = Result(second.text));
            Debug.Log(kLog + "install registration: " + registerResult);
        }

        // The result key's value, which must be a text.
        static string Result(string json)
        {
            Dictionary<string, object> reply = JsonReader.ParseObject(json);
            object value;
            if (reply == null || !reply.TryGetValue(ResultKey, out value))
                throw new FormatException("no \"" + ResultKey + "\" in the reply");
            var text = value as string;
            if (text == null)
                throw new FormatException("\"" + ResultKey + "\" is no text");
            return text;
        }
    }

    // The session's statistics to the service, whose reply is the report's new id. Gives up after
    // 15 seconds without a reply.
    public class StatsUploadRoutine : GameRoutine
    {
        const double kGiveUp = 15.0;
        public readonly MonoBehaviour owner;
        // The clock it measures the wait by; local time.
        public Func<DateTime> now = () => DateTime.Now;

        public StatsUploadRoutine(MonoBehaviour routineOwner)
        {
            owner = routineOwner;
        }

        protected override IEnumerator Steps()
        {
            string url = Setting(GameLiterals.OffSettings.StatsUrl);
            if (url == "")
                yield break;
            FlagArray statistics = GameApp.Instance.playerData.statList;
            var request = new WWW(url, statistics.Serialize());
            DateTime start = now();
            while (!request.isDone)
            {
                Debug.Log(kLog + "statistics sent: " + request.isDone);
                if ((now() - start).TotalSeconds > kGiveUp)
                {
                    request.Dispose();
                    request = null;
                    Debug.LogWarning(kLog + "statistics: no reply in " + kGiveUp + " s");
                    break;
                }
                yield return Wait;
            }
            if (request == null)
                yield break;
            Debug.Log(kLog + "statistics: " + (request.error ?? "sent"));
            if (request.error == null && request.bytes != null && request.bytes.Length > 0)
            {
                WWW done = request;
                Guarded("statistics reply", () =>
                {
                    statistics.recordId = new ByteBuffer(done.bytes).ReadInt32();
                    statistics.ResetAll();
                    Debug.Log(kLog + "statistics: report " + statistics.recordId);
                });
            }
            request.Dispose();
        }
    }

    // The service's status byte and the reward report's limit, into GameApp.
    public class StatusCheckRoutine : GameRoutine
    {
        public readonly MonoBehaviour owner;

        public StatusCheckRoutine(MonoBehaviour routineOwner)
        {
            owner = routineOwner;
        }

        protected override IEnumerator Steps()
        {
            string status = Setting(GameLiterals.OffSettings.StatusUrl);
            if (status != "")
            {
                var first = new WWW(status + DeviceId);
                while (!first.isDone)
                yield return Wait;
                Guarded("server status", () =>
                {
                    var reply = new ByteBuffer(first.bytes);
                    if (reply.ReadInt16() == 0)
                        GameApp.Instance.serverStatus = reply.ReadByte();
                });
            }
            string limit = Setting(GameLiterals.OffSettings.LimitUrl);
            if (limit == "")
                yield break;
            var second = new WWW(limit + DeviceId);
            while (!second.isDone)
                yield return Wait;
            Guarded("reward limit", () => GameApp.Instance.rewardReportLimit = int.Parse(second.text.Trim(), System.Globalization.CultureInfo.InvariantCulture));
        }
    }

    // Closes the versus result dialog two seconds later.
    public class OverlayHideRoutine : GameRoutine
    {
        public const float Delay = 2f;

        protected override IEnumerator Steps()
        {
            yield return new WaitForSeconds(Delay);
            VersusResultDialog.Close();
        }
    }
}
