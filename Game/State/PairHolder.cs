using System.Collections.Generic;

namespace TarneGame
{
    public class ValuePairRecord
    {
        public int first;
        public int second;
    }

    public class KeyValueEntry
    {
        public int key;
        public int value;

        public KeyValueEntry(int entryKey, int entryValue)
        {
            key = entryKey;
            value = entryValue;
        }
    }

    // One (key, value) entry at a time, beside a record and two integers.
    public class PairHolder
    {
        readonly List<KeyValueEntry> entries = new List<KeyValueEntry>();
        ValuePairRecord record = new ValuePairRecord();
        int[] values = new int[2];

        public void Set(int key, int value)
        {
            entries.Clear();
            entries.Add(new KeyValueEntry(key, value));
        }

        // Null when empty.
        public KeyValueEntry First()
        {
            return entries.Count != 0 ? entries[0] : null;
        }

        public void Reset()
        {
            record.first = 0;
            record.second = 0;
            values[0] = 0;
            values[1] = 0;
            entries.Clear();
        }

        public ValuePairRecord Record
        {
            get { return record; }
            set { record = value; }
        }

        public int[] Values
        {
            get { return values; }
            set { values = value; }
        }
    }
}
