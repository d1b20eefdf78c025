using System.Collections.Generic;
using System.Reflection;
using System.Text;

namespace TarneGame.Tests
{
    // A connection that opens no socket: Send records each message's opcode and public fields, and
    // the test sets whether it reads as open. Installed as the central object's connection with the
    // session's connection mode 1, the game's code sees an online session.
    public class RecordingConnection : NetworkConnection
    {
        public bool online;
        public readonly List<NetMessage> sent = new List<NetMessage>();

        public override bool IsOpen
        {
            get { return online; }
        }

        public override void Send(NetMessage message)
        {
            sent.Add(message);
        }

        // A driver's sends too, whatever its session lets through.
        public override void SendOn(NetMessage message, NetDriver driver)
        {
            sent.Add(message);
        }

        // "opcode field=value ..." in declaration order.
        public static string Describe(NetMessage message)
        {
            var text = new StringBuilder(message.opcode.ToString());
            foreach (FieldInfo field in message.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            {
                if (field.Name == "opcode" || field.Name == "size")
                    continue;
                text.Append(' ').Append(field.Name).Append('=').Append(field.GetValue(message));
            }
            return text.ToString();
        }

        public List<string> Lines
        {
            get
            {
                var lines = new List<string>();
                foreach (NetMessage message in sent)
                    lines.Add(Describe(message));
                return lines;
            }
        }

        // Online through this connection until the returned scope's Dispose puts everything back.
        public static RecordingConnection Install(bool online)
        {
            var connection = new RecordingConnection { online = online };
            GameApp app = GameApp.Instance;
            s_Previous = app.netClient;
            s_PreviousMode = app.netSession.connectionMode;
            app.netClient = connection;
            app.netSession.connectionMode = online ? 1 : 0;
            return connection;
        }

        static NetworkConnection s_Previous;
        static int s_PreviousMode;

        public static void Uninstall()
        {
            GameApp app = GameApp.Instance;
            app.netClient = s_Previous;
            app.netSession.connectionMode = s_PreviousMode;
        }
    }
}
