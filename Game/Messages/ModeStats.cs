namespace TarneGame
{
    // A player's match statistics of one kind of play: kills, deaths, assists and two further
    // counters, in that order on the wire.
    public sealed class ModeStats : INetRecord
    {
        public short kills, deaths, assists, counterD, counterE;

        public void Reset()
        {
            kills = deaths = assists = counterD = counterE = 0;
        }

        public void Read(ByteBuffer buffer)
        {
            kills = buffer.ReadInt16();
            deaths = buffer.ReadInt16();
            assists = buffer.ReadInt16();
            counterD = buffer.ReadInt16();
            counterE = buffer.ReadInt16();
        }

        public void CopyFrom(ModeStats other)
        {
            kills = other.kills;
            deaths = other.deaths;
            assists = other.assists;
            counterD = other.counterD;
            counterE = other.counterE;
        }

        // Entry 1 holds the team match's counters (play mode 4), entry 0 every other mode's.
        public static int EntryFor(int playMode)
        {
            return playMode == 4 ? 1 : 0;
        }
    }
}
