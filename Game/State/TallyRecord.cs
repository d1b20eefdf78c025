namespace TarneGame
{
    // Sub-record 2: 20 bytes on the wire.
    public class TallyRecord : IPlayerSubRecord
    {
        public int best;
        public int sum;
        public int countA;
        public int countB;
        public int sum2;

        public void Reset()
        {
            best = sum = countA = countB = sum2 = 0;
        }

        public void WriteTo(ByteBuffer buffer)
        {
            buffer.WriteInt32(best);
            buffer.WriteInt32(sum);
            buffer.WriteInt32(countA);
            buffer.WriteInt32(countB);
            buffer.WriteInt32(sum2);
        }

        public void ReadFrom(ByteBuffer buffer)
        {
            best = buffer.ReadInt32();
            sum = buffer.ReadInt32();
            countA = buffer.ReadInt32();
            countB = buffer.ReadInt32();
            sum2 = buffer.ReadInt32();
        }

        public void CopyFrom(IPlayerSubRecord other)
        {
            var from = SubRecords.Same<TallyRecord>(other);
            best = from.best;
            sum = from.sum;
            countA = from.countA;
            countB = from.countB;
            sum2 = from.sum2;
        }
    }
}
