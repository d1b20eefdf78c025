using System;

namespace TarneGame
{
    // The modal message boxes that the network replies ask for, by the box's number (14, 15 and
    // 16 a refused login, 17 a refused account, 19 a refused room). The screens show them; the
    // last number stays for whoever asks after the fact.
    public static class NetMessageBoxes
    {
        public static event Action<int> Requested;
        // Hears the boxes' buttons: the screen that asked for the connection (the lobby's room
        // list while it is shown), or none.
        public static IMessageBoxHandler Listener;
        // -1 until one is asked for.
        public static int Last = -1;

        public static void Request(int number)
        {
            Last = number;
            NetLog.Info("net: message box " + number);
            Action<int> requested = Requested;
            if (requested != null)
                requested(number);
        }
    }
}
