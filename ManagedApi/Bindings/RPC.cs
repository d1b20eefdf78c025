// Marks a script method that other peers may call by name through NetworkView.RPC.
namespace TarneEngine
{
    [System.AttributeUsage(System.AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : System.Attribute
    {
    }

    // Whom a remote call goes to; the buffered modes are kept by the server for later players.
    public enum RPCMode
    {
        Server = 0,
        Others = 1,
        OthersBuffered = 5,
        All = 2,
        AllBuffered = 6,
    }

    // What the engine tells a remote call's method about the call: filled by the receiver.
    public struct NetworkMessageInfo
    {
#pragma warning disable 649, 169
        double m_TimeStamp;
        NetworkPlayer m_Sender;
        NetworkViewID m_ViewID;
#pragma warning restore 649, 169

        public double timestamp { get { return m_TimeStamp; } }
        public NetworkPlayer sender { get { return m_Sender; } }
    }
}
