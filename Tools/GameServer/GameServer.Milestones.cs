using System.Collections.Generic;

namespace TarneGameServer
{
    // Milestone quests whose one-off condition only the server can judge. The fellowship
    // milestone is met by a foe felled in a co-op room that holds another member: the server tells
    // the feller its quest event (142), once a session, after its client reported taking the quest.
    public sealed partial class GameServer
    {
        // The game's quest table: quest 9 is the fellowship milestone; entry 3 of its quest-event
        // table (60) names it.
        public const short FellowshipQuest = 9;
        public const int FellowshipEvent = 3;

        // A client's list of quests taken (152).
        static void NoteQuestsTaken(ClientSession from, List<short> ids)
        {
            if (from.Peer == null && ids.Contains(FellowshipQuest))
                from.HoldsFellowship = true;
        }

        // Its hit left a foe of the room's table with no health.
        void NoteFelled(ClientSession from, Room room)
        {
            if (!from.HoldsFellowship || room.PlayMode >= 3 || room.Members.Count < 2)
                return;
            from.HoldsFellowship = false;
            Send(from, 142, new WireWriter().I32(FellowshipEvent));
            Log(string.Format("{0} felled a foe beside the party: quest event {1} sent", from, FellowshipEvent));
        }
    }
}
