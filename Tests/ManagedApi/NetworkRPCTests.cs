using System.Collections.Generic;

namespace TarneEngine.TestSupport
{
    // Remote-call targets: each writes down what reached it.
    public class RPCTarget : MonoBehaviour
    {
        public static List<string> heard = new List<string>();
        public static bool throwInFirst;

        [RPC]
        void Hit(int amount, NetworkMessageInfo info)
        {
            if (throwInFirst)
                throw new System.InvalidOperationException("first target refuses");
            heard.Add("first " + amount + " from " + info.sender);
        }

        [RPC]
        void Name(string text) { heard.Add("name " + text); }

        [RPC]
        void Numbers(int[] values) { heard.Add("numbers"); }

        [RPC]
        void Bytes(byte[] values) { heard.Add("bytes " + values.Length); }

        void Unmarked(int value) { heard.Add("unmarked"); }
    }

    public class SecondRPCTarget : MonoBehaviour
    {
        [RPC]
        void Hit(int amount, NetworkMessageInfo info) { RPCTarget.heard.Add("second " + amount); }
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    public static class NetworkRPCTests
    {
        static NetworkView MakeTarget(bool withSecond)
        {
            RPCTarget.heard.Clear();
            RPCTarget.throwInFirst = false;
            GameObject go = new GameObject("Target");
            NetworkView view = (NetworkView)go.AddComponent(typeof(NetworkView));
            go.AddComponent(typeof(RPCTarget));
            if (withSecond)
                go.AddComponent(typeof(SecondRPCTarget));
            return view;
        }

        static string Errors(System.Action action)
        {
            var texts = new List<string>();
            foreach (var entry in EngineHost.CaptureLog(action))
                if (entry.Key == LogType.Error)
                    texts.Add(entry.Value);
            return string.Join("|", texts.ToArray());
        }

        public static void RPCArgumentsAreCheckedBeforeAnythingIsSent()
        {
            NetworkView view = MakeTarget(false);
            Assert.Equal("Can't send RPC function since no connection was started.",
                         Errors(() => view.RPC("Name", RPCMode.All, "x")), "disconnected");
            Assert.Equal(NetworkConnectionError.NoError, Network.InitializeServer(4, 0, false), "the server starts");
            string[][] cases =
            {
                new[] { "Sending RPC 'Hit' failed because the number of supplied parameters doesn't match the rpc declaration. Expected 2 but got 0 parameters." },
                new[] { "Sending RPC 'Name' failed because the number of supplied parameters doesn't match the RPC declaration. Expected 1 but got 0 parameters." },
                new[] { "Sending RPC failed because 'Name' parameter 0 was null" },
                new[] { "Sending RPC failed because 'Hit' parameter 0 didn't match the RPC declaration. Expected 'System.Int32' but got 'System.String'" },
                new[] { "Sending RPC failed because 'Numbers' parameter 0 (System.Int32[]) is not supported." },
                new[] { "Sending RPC failed because 'Hit' parameter 1 (TarneEngine.NetworkMessageInfo) is not supported." },
                new[] { "RPC call failed because the function 'Unmarked' in 'RPCTarget' does not have the RPC attribute. You need to add the RPC attribute in front of the function declaration" },
                new[] { "RPC call failed because the function 'Missing' does not exist in the any script attached to'Target'" },
            };
            System.Action[] calls =
            {
                () => view.RPC("Hit", RPCMode.All),
                () => view.RPC("Name", RPCMode.All),
                () => view.RPC("Name", RPCMode.All, new object[] { null }),
                () => view.RPC("Hit", RPCMode.All, "x", new NetworkMessageInfo()),
                () => view.RPC("Numbers", RPCMode.All, new int[] { 1, 2 }),
                () => view.RPC("Hit", RPCMode.All, 3, new NetworkMessageInfo()),
                () => view.RPC("Unmarked", RPCMode.All, 1),
                () => view.RPC("Missing", RPCMode.All),
            };
            for (int i = 0; i < calls.Length; i++)
                Assert.Equal(cases[i][0], Errors(calls[i]), "case " + i);
            Assert.Equal(0, RPCTarget.heard.Count, "nothing ran");
            Network.Disconnect(0);
            Object.DestroyImmediate(view.gameObject);
        }

        public static void ModeAllRunsTheCallersOwnMethodAtOnce()
        {
            NetworkView view = MakeTarget(false);
            Network.InitializeServer(4, 0, false);
            view.RPC("Hit", RPCMode.All, 5);
            view.RPC("Bytes", RPCMode.AllBuffered, new byte[] { 1, 2, 3 });
            view.RPC("Name", RPCMode.Others, "not here");
            Assert.Equal("first 5 from -1|bytes 3", string.Join("|", RPCTarget.heard.ToArray()),
                         "mode all ran here before it was sent, mode others did not");
            Network.Disconnect(0);
            Object.DestroyImmediate(view.gameObject);
        }

        public static void OfTwoScriptsWithTheMethodTheSecondRunsOnlyWhenTheFirstThrows()
        {
            NetworkView view = MakeTarget(true);
            Network.InitializeServer(4, 0, false);
            view.RPC("Hit", RPCMode.All, 7);
            Assert.Equal("first 7 from -1", string.Join("|", RPCTarget.heard.ToArray()), "the first script only");
            RPCTarget.heard.Clear();
            RPCTarget.throwInFirst = true;
            var log = EngineHost.CaptureLog(() => view.RPC("Hit", RPCMode.All, 8));
            Assert.Equal("second 8", string.Join("|", RPCTarget.heard.ToArray()), "the second script after the first threw");
            Assert.True(log.Exists(e => e.Value.Contains("first target refuses")), "the exception is logged");
            Network.Disconnect(0);
            Object.DestroyImmediate(view.gameObject);
        }
    }
}

namespace TarneEngine.TestSupport
{
    // Writes its state through the stream and keeps the stream past the call.
    public class KeptStreamState : MonoBehaviour
    {
        public static BitStream kept;
        public static int calls;
        public static bool writing;
        int health = 42;

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
        {
            kept = stream;
            writing = stream.isWriting;
            stream.Serialize(ref health);
            calls++;
        }
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    public static class NetworkStateTests
    {
        public static void AStreamKeptPastItsCallRaisesNullReferenceException()
        {
            KeptStreamState.kept = null;
            KeptStreamState.calls = 0;
            GameObject go = new GameObject("State");
            NetworkView view = (NetworkView)go.AddComponent(typeof(NetworkView));
            NetworkFixture.Observe(view, go.AddComponent(typeof(KeptStreamState)));
            Assert.Equal(NetworkConnectionError.NoError, Network.InitializeServer(4, 0, false), "the server starts");
            NetworkFixture.StartPeer();
            Assert.True(NetworkFixture.JoinServer(Network.player.port, 3000), "the peer joins");
            NetworkFixture.Pump(300);
            Assert.True(KeptStreamState.calls > 0, "the state was serialised");
            Assert.True(KeptStreamState.writing, "by the sending side");
            bool raised = false;
            try
            {
                int value = 1;
                KeptStreamState.kept.Serialize(ref value);
            }
            catch (System.NullReferenceException)
            {
                raised = true;
            }
            Assert.True(raised, "the stream is gone after the call");
            Network.Disconnect(0);
            NetworkFixture.StopPeer();
            Object.DestroyImmediate(go);
        }

        public static void ARestingRigidbodySendsOneInitialStateAndNoUpdates()
        {
            GameObject go = new GameObject("Crate");
            Rigidbody body = (Rigidbody)go.AddComponent(typeof(Rigidbody));
            body.useGravity = false;
            NetworkView view = (NetworkView)go.AddComponent(typeof(NetworkView));
            NetworkFixture.Observe(view, body);
            Network.InitializeServer(4, 0, false);
            NetworkFixture.StartPeer();
            Assert.True(NetworkFixture.JoinServer(Network.player.port, 3000), "the peer joins");
            var log = EngineHost.CaptureLog(() => NetworkFixture.Pump(500));
            Assert.True(!log.Exists(e => e.Value.Contains("not supported")), "the body's own serialiser packs it");
            Assert.Equal(1, NetworkFixture.Received(128), "one initial state");
            Assert.Equal(0, NetworkFixture.Received(127), "no updates of a body at rest");
            Network.Disconnect(0);
            NetworkFixture.StopPeer();
            Object.DestroyImmediate(go);
        }
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    public static class MasterServerTests
    {
        public static void ThePortKeepsItsLowSixteenBitsAndAClearedListPollsEmpty()
        {
            int before = MasterServer.port;
            MasterServer.port = 70000;
            Assert.Equal(4464, MasterServer.port, "the low 16 bits");
            MasterServer.port = before;
            Assert.Equal(10, MasterServer.updateRate, "the default update rate");
            MasterServer.ClearHostList();
            Assert.Equal(0, MasterServer.PollHostList().Length, "an empty list");
        }
    }
}
