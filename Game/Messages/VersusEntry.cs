namespace TarneGame
{
    // One entry of the versus ranking. On the wire the name comes before the class byte:
    // i32 id, text16 name, u8 class, i32 ×5; 27 bytes plus the name's UTF-8 length.
    public sealed class VersusEntry : INetRecord
    {
        int playerId;
        byte classId;
        string name = "";
        int statA, statB, statC;
        int score;
        int pendingReward;

        public VersusEntry() { }

        public VersusEntry(int playerId, string name, byte classId, int statA, int statB, int statC, int score, int pendingReward)
        {
            this.playerId = playerId;
            this.name = name;
            this.classId = classId;
            this.statA = statA;
            this.statB = statB;
            this.statC = statC;
            this.score = score;
            this.pendingReward = pendingReward;
        }

        public int PlayerId { get { return playerId; } }
        public byte ClassId { get { return classId; } }
        // Null when the wire carried a count of 0; empty after Reset.
        public string Name { get { return name; } }
        public int StatA { get { return statA; } }
        public int StatB { get { return statB; } }
        public int StatC { get { return statC; } }
        public int Score { get { return score; } }

        // Paid out once by the ranking screen, which then sets it to 0.
        public int PendingReward
        {
            get { return pendingReward; }
            set { pendingReward = value; }
        }

        public void Reset()
        {
            playerId = 0;
            name = "";
            classId = 0;
            statA = statB = statC = score = pendingReward = 0;
        }

        public void Read(ByteBuffer buffer)
        {
            playerId = buffer.ReadInt32();
            name = buffer.ReadString16();
            classId = buffer.ReadByte();
            statA = buffer.ReadInt32();
            statB = buffer.ReadInt32();
            statC = buffer.ReadInt32();
            score = buffer.ReadInt32();
            pendingReward = buffer.ReadInt32();
        }
    }
}
