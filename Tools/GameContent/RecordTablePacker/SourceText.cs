using System;
using System.Collections.Generic;
using System.Text;

namespace TarneGameContent
{
    // A content source's lines: UTF-8 (bytes that are not are refused with their line), ended by LF
    // or CR LF; the empty remainder after a final line end is no line.
    public static class SourceText
    {
        static readonly UTF8Encoding Strict = new UTF8Encoding(false, true);

        public static string[] Lines(string file)
        {
            byte[] bytes = ContentFile.ReadBytes(file);
            var lines = new List<string>();
            int start = 0;
            while (start < bytes.Length)
            {
                int end = Array.IndexOf(bytes, (byte)'\n', start);
                int next = end < 0 ? bytes.Length : end + 1;
                if (end < 0)
                    end = bytes.Length;
                if (end > start && bytes[end - 1] == '\r')
                    --end;
                try
                {
                    lines.Add(Strict.GetString(bytes, start, end - start));
                }
                catch (DecoderFallbackException)
                {
                    throw new ContentError(file, lines.Count + 1, "not UTF-8 text");
                }
                start = next;
            }
            return lines.ToArray();
        }
    }
}
