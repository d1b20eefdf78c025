using System.Collections.Generic;

namespace TarneGameServer
{
    // The control's demo-errands: a co-op demo peer that follows a client whose login text is the
    // mark holds the hub scout's errands and the fellowship milestone under way instead of its
    // usual quests, so that the client's copy of its log holds a quest of every kind the table has
    // (the game's quest table: 5 a visit, 6 a delivery, 7 a report, 8 a search, 9 the milestone,
    // 2 the relic collection). The mark keeps it to one run among others on the same server.
    public sealed partial class GameServer
    {
        static readonly short[] DemoErrandQuests = { 5, 6, 7, 8, 9, 2 };

        // Null: off.
        string demoErrandsMark;

        string DemoErrandsCommand(string[] w)
        {
            Count(w, 1, 1);
            demoErrandsMark = w[1] == "off" ? null : w[1];
            return "ok";
        }

        // The quests a new demo peer beside the client holds; null when the errands are not its.
        short[] DemoErrandsFor(ClientSession client)
        {
            return demoErrandsMark != null && Matches(demoErrandsMark, client.ClientText) ? DemoErrandQuests : null;
        }
    }
}
