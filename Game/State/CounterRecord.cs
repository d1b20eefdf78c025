namespace TarneGame
{
    // Sub-record 1, the results of play a screen shows: five 16-bit counters, 10 bytes on the wire.
    // The first three count up with wrap-around; the last two change only as a whole record.
    public class CounterRecord : IPlayerSubRecord
    {
        public short counter1;
        public short counter2;
        public short counter3;
        public short counter4;
        public short counter5;

        public void IncrementCounter1()
        {
            counter1 = unchecked((short)(counter1 + 1));
        }

        public void IncrementCounter2()
        {
            counter2 = unchecked((short)(counter2 + 1));
        }

        public void IncrementCounter3()
        {
            counter3 = unchecked((short)(counter3 + 1));
        }

        public void Reset()
        {
            counter1 = counter2 = counter3 = counter4 = counter5 = 0;
        }

        public void WriteTo(ByteBuffer buffer)
        {
            buffer.WriteInt16(counter1);
            buffer.WriteInt16(counter2);
            buffer.WriteInt16(counter3);
            buffer.WriteInt16(counter4);
            buffer.WriteInt16(counter5);
        }

        public void ReadFrom(ByteBuffer buffer)
        {
            counter1 = buffer.ReadInt16();
            counter2 = buffer.ReadInt16();
            counter3 = buffer.ReadInt16();
            counter4 = buffer.ReadInt16();
            counter5 = buffer.ReadInt16();
        }

        public void CopyFrom(IPlayerSubRecord other)
        {
            var from = SubRecords.Same<CounterRecord>(other);
            counter1 = from.counter1;
            counter2 = from.counter2;
            counter3 = from.counter3;
            counter4 = from.counter4;
            counter5 = from.counter5;
        }
    }
}
