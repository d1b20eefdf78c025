using System.Collections.Generic;

namespace TarneGame
{
    // A player of the HUD's versus user table (its shown users) as the matchmaking roster lists
    // them: kind 3 is the local player; the player's versus entries, its own first.
    public class VersusUser
    {
        public const int LocalKind = HudTarget.KindLocal;

        public int kind;
        public string displayName = "";
        public string classIcon = "";
        public INetRecord[] records = new INetRecord[0];

        // The roster's users of the table, in its order: only players with a ranking entry (a
        // player's data holds an empty one until the server's 27 gives the local player's), as a
        // line without one would show nothing of the player's own.
        public static List<VersusUser> ListOf(IEnumerable<HudTarget> shown)
        {
            var users = new List<VersusUser>();
            foreach (HudTarget target in shown)
            {
                var player = target.Unit as Player;
                INetRecord[] records = player != null && player.data != null ? player.data.netRecords : null;
                if (records == null || records.Length == 0)
                    continue;
                users.Add(new VersusUser {
                    kind = target.Kind,
                    displayName = target.GetTitle(),
                    classIcon = target.GetPortraitSprite(),
                    records = records,
                });
            }
            return users;
        }
    }
}
