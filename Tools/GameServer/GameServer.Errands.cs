using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // The control's demo-errands: a co-op demo peer that follows a client whose login text is the
    // mark holds the hub scout's errands and the fellowship milestone under way instead of its
    // usual quests, so that the client's copy of its log holds a quest of every kind the table has
    // (the game's quest table: 5 a visit, 6 a delivery, 7 a report, 8 a search, 9 the milestone,
    // 2 the relic collection). The mark keeps it to one run among others on the same server.
    // While it is on, a host of its own (ErrandsHost) keeps a room that no other client picks as
    // the first listed: the client of the mark finds it by its name, and the peer that follows it
    // in is the one with the errands, however many rooms other runs fill meanwhile.
    public sealed partial class GameServer
    {
        static readonly short[] DemoErrandQuests = { 5, 6, 7, 8, 9, 2 };
        public const string ErrandsHost = "Scout1";

        // Null: off.
        string demoErrandsMark;

        string DemoErrandsCommand(string[] w)
        {
            Count(w, 1, 1);
            demoErrandsMark = w[1] == "off" ? null : w[1];
            ScriptedPeer host = peers.FirstOrDefault(p => p.Session.Name == ErrandsHost && !p.Session.Closing);
            if (demoErrandsMark == null && host != null)
                Close(host.Session);
            else if (demoErrandsMark != null && host == null)
                PeerCreates(NewPeer(ErrandsHost), ErrandsHost, 0, -1, 0, DemoHostLevel);
            return "ok";
        }

        // The quests a new demo peer beside the client holds; null when the errands are not its.
        short[] DemoErrandsFor(ClientSession client)
        {
            return demoErrandsMark != null && Matches(demoErrandsMark, client.ClientText) ? DemoErrandQuests : null;
        }
    }
}
