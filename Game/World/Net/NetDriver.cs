namespace TarneGame
{
    // The second client driver of the game (the robots of the debug build): the replies that
    // its connection receives are handled for it through NetReply.HandleFor.
    public abstract class NetDriver
    {
        public NetworkLink Connection;
        // A driver owns its session.
        public NetworkSession Session = new NetworkSession();
        // Its own session state: whether it is in a game decides what SendOn lets through.
        public NetSessionState SessionState = new NetSessionState(0, 0);
    }
}
