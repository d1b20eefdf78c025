namespace TarneGame
{
    // The player data's three statistic records, reset, exchanged online and copied as a unit.
    // Fields go big-endian in declaration order.
    public interface IPlayerSubRecord
    {
        void Reset();
        void WriteTo(ByteBuffer buffer);
        void ReadFrom(ByteBuffer buffer);
        // The other record must be of the same class.
        void CopyFrom(IPlayerSubRecord other);
    }

    static class SubRecords
    {
        public static T Same<T>(IPlayerSubRecord other) where T : class, IPlayerSubRecord
        {
            var same = other as T;
            if (same == null)
                throw new System.ArgumentException("a " + typeof(T).Name + " copies only a " + typeof(T).Name + ", not "
                    + (other == null ? "null" : other.GetType().Name));
            return same;
        }
    }
}
