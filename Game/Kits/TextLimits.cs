namespace TarneKits
{
    // Size bounds of texts that arrive from outside, counted in UTF-8 bytes as they arrived.
    public static class TextLimits
    {
        // The index of the first character whose bytes pass maxBytes, or -1 when the whole text
        // fits.
        public static int FirstCharacterPast(string text, int maxBytes)
        {
            if ((long)text.Length * 3 <= maxBytes)
                return -1;
            long bytes = 0;
            for (int i = 0; i < text.Length; ++i)
            {
                char c = text[i];
                int start = i;
                if (c < 0x80)
                    bytes += 1;
                else if (c < 0x800)
                    bytes += 2;
                else if (char.IsHighSurrogate(c) && i + 1 < text.Length && char.IsLowSurrogate(text[i + 1]))
                {
                    bytes += 4;
                    ++i;
                }
                else
                    bytes += 3;
                if (bytes > maxBytes)
                    return start;
            }
            return -1;
        }
    }
}
