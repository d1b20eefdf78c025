namespace TarneGame
{
    // Sub-record 0: 8 bytes on the wire.
    public class BestTotalRecord : IPlayerSubRecord
    {
        public int best;
        public int total;

        public void Reset()
        {
            best = total = 0;
        }

        public void WriteTo(ByteBuffer buffer)
        {
            buffer.WriteInt32(best);
            buffer.WriteInt32(total);
        }

        public void ReadFrom(ByteBuffer buffer)
        {
            best = buffer.ReadInt32();
            total = buffer.ReadInt32();
        }

        public void CopyFrom(IPlayerSubRecord other)
        {
            var from = SubRecords.Same<BestTotalRecord>(other);
            best = from.best;
            total = from.total;
        }
    }
}
