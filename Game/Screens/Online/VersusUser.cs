using System.Collections.Generic;

namespace TarneGame
{
    // A player of the versus match as the matchmaking roster lists them: kind 3 is the local
    // player; the player's versus entries, its own first.
    public class VersusUser
    {
        public const int LocalKind = 3;

        // The match's players, in the order the roster messages added them.
        public static readonly List<VersusUser> Table = new List<VersusUser>();

        public int kind;
        public string displayName = "";
        public string classIcon = "";
        public INetRecord[] records = new INetRecord[0];
    }
}
