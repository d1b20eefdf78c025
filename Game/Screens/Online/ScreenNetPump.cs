using TarneEngine;

namespace TarneGame
{
    // The online screens outside a network scene drive the session themselves: the heartbeat and
    // the dispatch of replies, once a frame however many of them are open.
    public static class ScreenNetPump
    {
        static int s_LastFrame = -1;

        public static void Step()
        {
            if (Time.frameCount == s_LastFrame)
                return;
            s_LastFrame = Time.frameCount;
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection == null)
                return;
            NetworkSession.Instance.Tick(connection);
            connection = GameApp.Instance.netClient;
            if (connection != null)
                connection.DispatchIncoming();
        }
    }
}
