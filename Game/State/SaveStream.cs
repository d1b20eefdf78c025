using System;
using System.Globalization;
using System.IO;
using System.Text;

namespace TarneGame
{
    // Bytes of a save that cannot be what they claim: a count over its bound or past the end of
    // the stream, a text or date out of form. The save code logs it and reports the load failed.
    public class SaveReadException : IOException
    {
        public SaveReadException(string message) : base(message)
        {
        }
    }

    // The save streams' reading and writing beside the binary reader's own: counts bounded before
    // anything is allocated, texts whose length is checked against what is left, dates in the
    // invariant round-trip form.
    public static class SaveStream
    {
        // No count of a save stands for more entries.
        public const int kMaxCount = 4096;
        // Five 7-bit groups hold any 32-bit length.
        const int kMaxLengthBytes = 5;

        public static long Left(BinaryReader reader)
        {
            Stream stream = reader.BaseStream;
            return stream.Length - stream.Position;
        }

        // A count of entries of at least bytesEach bytes: negative, over max, or more than the
        // stream still holds fails.
        public static int ReadCount(BinaryReader reader, int bytesEach, int max, string what)
        {
            int count = reader.ReadInt32();
            CheckCount(reader, count, bytesEach, max, what);
            return count;
        }

        public static int ReadCount(BinaryReader reader, int bytesEach, string what)
        {
            return ReadCount(reader, bytesEach, kMaxCount, what);
        }

        public static void CheckCount(BinaryReader reader, int count, int bytesEach, int max, string what)
        {
            if (count < 0 || count > max)
                throw new SaveReadException(what + ": a count of " + count + " (at most " + max + ")");
            if ((long)count * bytesEach > Left(reader))
                throw new SaveReadException(what + ": " + count + " entries of " + bytesEach + " bytes or more, " + Left(reader) + " bytes left");
        }

        // A counted byte array read into a fixed one from position 0; more than it holds fails
        // before anything is read.
        public static void ReadBytesInto(BinaryReader reader, byte[] into, string what)
        {
            int count = ReadCount(reader, 1, into.Length, what);
            byte[] read = reader.ReadBytes(count);
            if (read.Length != count)
                throw new EndOfStreamException(what + ": the stream ends inside the bytes");
            Array.Copy(read, into, count);
        }

        // A text of the binary writer's form: a 7-bit length and UTF-8 bytes.
        public static string ReadText(BinaryReader reader, string what)
        {
            int length = 0;
            for (int i = 0; ; ++i)
            {
                if (i == kMaxLengthBytes)
                    throw new SaveReadException(what + ": a text length of more than " + kMaxLengthBytes + " bytes");
                byte b = reader.ReadByte();
                length |= (b & 0x7f) << (7 * i);
                if ((b & 0x80) == 0)
                    break;
            }
            if (length < 0 || length > Left(reader))
                throw new SaveReadException(what + ": a text of " + length + " bytes, " + Left(reader) + " left");
            byte[] bytes = reader.ReadBytes(length);
            try
            {
                return new UTF8Encoding(false, true).GetString(bytes);
            }
            catch (ArgumentException)
            {
                throw new SaveReadException(what + ": a text that is not UTF-8");
            }
        }

        // Written so that any culture reads it back.
        public static void WriteDate(BinaryWriter writer, DateTime date)
        {
            writer.Write(date.ToString("o", CultureInfo.InvariantCulture));
        }

        // The round-trip form, else a date in the current culture, as older saves wrote it.
        public static DateTime ReadDate(BinaryReader reader, string what)
        {
            string text = ReadText(reader, what);
            DateTime date;
            if (DateTime.TryParseExact(text, "o", CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind, out date))
                return date.Kind == DateTimeKind.Utc ? date.ToLocalTime() : date;
            if (DateTime.TryParse(text, CultureInfo.CurrentCulture, DateTimeStyles.None, out date))
                return date;
            throw new SaveReadException(what + ": \"" + text + "\" is not a date");
        }

        // A float setting as its nearest hundredths: cut toward zero, 0.29f (28.99...) would come
        // back as 0.28 and lose a hundredth more on every save.
        public static void WriteHundredths(BinaryWriter writer, float value)
        {
            writer.Write((int)Math.Round((double)value * 100.0, MidpointRounding.AwayFromZero));
        }

        public static float ReadHundredths(BinaryReader reader)
        {
            return reader.ReadInt32() / 100f;
        }
    }
}
