namespace TarneGameServer
{
    // What a game server tells a session that has just logged in, after its account (12): a time
    // notice without a stamp (13), which the client takes as a sign of life and measures nothing
    // by, and the two values the client reads and keeps no use for (20, and 50's five counts).
    public sealed partial class GameServer
    {
        // The time notice's kind byte and the counts of 50; the client reads them and uses none.
        const byte OpeningTimeKind = 0, OpeningValue = 0;
        const int OpeningCounts = 5;

        void SessionOpening(ClientSession from)
        {
            Send(from, 13, new WireWriter().U8(OpeningTimeKind));
            Send(from, 20, new WireWriter().U8(OpeningValue));
            var counts = new WireWriter();
            for (int i = 0; i < OpeningCounts; ++i)
                counts.I32(0);
            Send(from, 50, counts);
        }
    }
}
