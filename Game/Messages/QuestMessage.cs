namespace TarneGame
{
    // The quest log's messages to the server: 152 accepted, 153 completed, 154 status, 160 tracked
    // chain. Ids and the chain go as 16-bit values, a status as a byte.
    public class QuestMessage
    {
        public const int kAccepted = 152;
        public const int kCompleted = 153;
        public const int kStatus = 154;
        public const int kTrackedChain = 160;

        public readonly int opcode;
        public readonly short[] values;
        public readonly byte status;

        public QuestMessage(int opcode, short[] values, byte status)
        {
            this.opcode = opcode;
            this.values = values;
            this.status = status;
        }
    }
}
