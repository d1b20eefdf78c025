using System.IO;
using System.Text;

namespace TarneGame
{
    // The reading primitives of the data archives: little-endian Int16, Int32 and bytes as the
    // binary reader reads them, counted arrays of eight kinds and counted texts. A stored count
    // never sizes more than the stream can still hold, so a damaged count fails before anything
    // is allocated.
    public partial class RecordTableStore
    {
        // Kinds of ReadArray: 0 texts, 1 Int32, 2 Int16, 3 bytes; 4..7 arrays of those, each with
        // its own Int16 count.
        const int kArrayKinds = 8;
        const int kNestedKinds = 4;
        // The fewest bytes an element of each kind takes: a text's count, an inner array's count.
        static readonly int[] s_ElementBytes = { 2, 4, 2, 1, 2, 2, 2, 2 };

        // Refuses a count that is negative or whose elements, of at least bytesEach bytes, cannot
        // all lie in what is left of the stream.
        public static void CheckCount(BinaryReader reader, int count, int bytesEach, string what)
        {
            Stream stream = reader.BaseStream;
            long left = stream.Length - stream.Position;
            if (count < 0)
                throw new RecordReadException(what + ": a count of " + count);
            if ((long)count * bytesEach > left)
                throw new RecordReadException(what + ": " + count + " entries of " + bytesEach
                    + " bytes or more, " + left + " bytes left at " + stream.Position);
        }

        // A count of 0 or less is read from the stream; a stored count of 0 or less gives null, as
        // does a kind outside 0..7.
        public static object ReadArray(BinaryReader reader, int count, int kind)
        {
            if (count <= 0)
            {
                count = reader.ReadInt16();
                if (count <= 0)
                    return null;
            }
            if (kind < 0 || kind >= kArrayKinds)
                return null;
            CheckCount(reader, count, s_ElementBytes[kind], "an array of kind " + kind);
            switch (kind)
            {
                case 0:
                {
                    var texts = new string[count];
                    for (int i = 0; i < count; ++i)
                        texts[i] = ReadString(reader);
                    return texts;
                }
                case 1:
                {
                    var values = new int[count];
                    for (int i = 0; i < count; ++i)
                        values[i] = reader.ReadInt32();
                    return values;
                }
                case 2:
                {
                    var values = new short[count];
                    for (int i = 0; i < count; ++i)
                        values[i] = reader.ReadInt16();
                    return values;
                }
                case 3:
                    return reader.ReadBytes(count);
                case 4:
                    return ReadNested<string[]>(reader, count, 0);
                case 5:
                    return ReadNested<int[]>(reader, count, 1);
                case 6:
                    return ReadNested<short[]>(reader, count, 2);
                default:
                    return ReadNested<byte[]>(reader, count, 3);
            }
        }

        static T[] ReadNested<T>(BinaryReader reader, int count, int innerKind) where T : class
        {
            var arrays = new T[count];
            for (int i = 0; i < count; ++i)
                arrays[i] = (T)ReadArray(reader, 0, innerKind);
            return arrays;
        }

        // Int16 byte count, then that many bytes of UTF-16 little-endian text.
        public static string ReadString(BinaryReader reader)
        {
            return Encoding.Unicode.GetString(ReadTextBytes(reader));
        }

        public static string ReadUtf8String(BinaryReader reader)
        {
            return Encoding.UTF8.GetString(ReadTextBytes(reader));
        }

        static byte[] ReadTextBytes(BinaryReader reader)
        {
            int length = reader.ReadInt16();
            CheckCount(reader, length, 1, "a text");
            return reader.ReadBytes(length);
        }

        public static string[] SplitLines(string text)
        {
            return text.Split('\n');
        }

        public static string[] Split(string text, char separator)
        {
            return text.Split(separator);
        }
    }
}
