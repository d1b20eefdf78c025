using System;
using System.Collections.Generic;
using System.Text;

namespace TarneGame
{
    // The 44 play statistics counters of the player data and the 255-byte record they are
    // uploaded in. Index 0 is not part of the record.
    public class FlagArray
    {
        public const int CounterCount = 44;
        public const int RecordSize = 255;
        // 129 fixed bytes and the name's two count bytes leave 126 for the name.
        public const int MaxNameBytes = 126;

        public readonly List<int> counters = new List<int>(CounterCount);
        // -1 after a reset; the id the upload service gave last.
        public int recordId;

        public FlagArray()
        {
            Reset();
        }

        public void Reset()
        {
            recordId = -1;
            counters.Clear();
            for (int i = 0; i < CounterCount; ++i)
                counters.Add(0);
        }

        // After an upload: every counter but 0 and 22 back to 0.
        public void ResetAll()
        {
            for (int i = 0; i < counters.Count; ++i)
                if (i != 0 && i != 22)
                    counters[i] = 0;
        }

        public void AddTo(int index, int amount)
        {
            counters[index] += amount;
        }

        // The record for the upload: the counters with the player data's account, character name,
        // level and protected balance.
        public virtual byte[] Serialize()
        {
            PlayerData data = GameApp.Instance.playerData;
            return BuildRecord(data.record.serverId, data.record.name, data.record.level, data.GetGold());
        }

        // The record of the counters with the player's values: account, name, the low byte of a
        // record field and the record value.
        public byte[] BuildRecord(int account, string name, short recordField, int recordValue)
        {
            var buffer = new ByteBuffer(RecordSize);
            buffer.WriteInt32(recordId);
            buffer.WriteInt32(account);
            buffer.WriteString16(FitName(name ?? ""));
            buffer.WriteByte((byte)recordField);
            buffer.WriteInt32(recordValue);
            buffer.WriteInt32(counters[23] / 1000);
            buffer.WriteInt32(counters[21]);
            buffer.WriteInt32(counters[25]);
            buffer.WriteInt32(counters[24]);
            buffer.WriteByte(Capped(counters[43]));
            buffer.WriteInt32(counters[10]);
            buffer.WriteInt32(counters[20]);
            buffer.WriteByte(Capped(counters[42]));
            buffer.WriteInt32(counters[9]);
            buffer.WriteInt32(counters[19]);
            for (int k = 1; k <= 8; ++k)
            {
                buffer.WriteByte(Capped(counters[33 + k]));
                buffer.WriteInt32(counters[k]);
                buffer.WriteInt32(counters[10 + k]);
                buffer.WriteByte(Capped(counters[25 + k]));
            }
            return buffer.buffer;
        }

        // The smaller of 127 and the counter, as one byte 0-127: a negative counter gives 0.
        static byte Capped(int counter)
        {
            return (byte)Math.Max(0, Math.Min(127, counter));
        }

        // A longer name is cut at the last whole character within the limit, so that the record
        // fits its 255 bytes.
        public static string FitName(string name)
        {
            if (Encoding.UTF8.GetByteCount(name) <= MaxNameBytes)
                return name;
            int length = 0, bytes = 0;
            while (length < name.Length)
            {
                int step = char.IsSurrogatePair(name, length) ? 2 : 1;
                int size = Encoding.UTF8.GetByteCount(name.Substring(length, step));
                if (bytes + size > MaxNameBytes)
                    break;
                bytes += size;
                length += step;
            }
            NetLog.Warning("stats: a name of " + Encoding.UTF8.GetByteCount(name) + " bytes is cut to " + bytes);
            return name.Substring(0, length);
        }
    }
}
