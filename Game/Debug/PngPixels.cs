using System;
using System.IO;
using System.IO.Compression;

namespace TarneGame
{
    // Reads the 8-bit RGB and RGBA PNG files the player's screenshots are (no interlacing), into RGB
    // rows from the top. The file is the documents folder's, so every count is bounded and a fault
    // is a FormatException naming it.
    public static class PngPixels
    {
        public const int MaxSide = 16384;
        public const long MaxPixels = 16L << 20;

        static readonly byte[] s_Signature = { 137, 80, 78, 71, 13, 10, 26, 10 };

        public static byte[] Decode(byte[] file, out int width, out int height)
        {
            width = height = 0;
            if (file.Length < s_Signature.Length)
                throw new FormatException("not a PNG file: " + file.Length + " bytes");
            for (int i = 0; i < s_Signature.Length; i++)
                if (file[i] != s_Signature[i])
                    throw new FormatException("not a PNG file: no signature");
            int channels = 0;
            var data = new MemoryStream();
            bool ended = false;
            int at = s_Signature.Length;
            while (!ended)
            {
                if (file.Length - at < 12)
                    throw new FormatException("the PNG file ends inside a chunk header at byte " + at);
                uint length = BigEndian(file, at);
                string type = System.Text.Encoding.ASCII.GetString(file, at + 4, 4);
                if (length > (uint)(file.Length - at - 12))
                    throw new FormatException("the PNG chunk " + type + " at byte " + at + " runs past the end of the file");
                int body = at + 8;
                switch (type)
                {
                    case "IHDR":
                        if (length != 13)
                            throw new FormatException("the PNG header holds " + length + " bytes, not 13");
                        uint w = BigEndian(file, body), h = BigEndian(file, body + 4);
                        if (w == 0 || h == 0 || w > MaxSide || h > MaxSide || (long)w * h > MaxPixels)
                            throw new FormatException("the PNG image's size " + w + " x " + h + " is out of range");
                        width = (int)w;
                        height = (int)h;
                        int depth = file[body + 8], colourType = file[body + 9], interlace = file[body + 12];
                        channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
                        if (depth != 8 || channels == 0 || interlace != 0 || file[body + 10] != 0 || file[body + 11] != 0)
                            throw new FormatException("PNG depth " + depth + ", colour type " + colourType + ", interlace " +
                                                      interlace + " is not read here");
                        break;
                    case "IDAT":
                        if (channels == 0)
                            throw new FormatException("PNG image data before the header");
                        data.Write(file, body, (int)length);
                        break;
                    case "IEND":
                        ended = true;
                        break;
                }
                at = body + (int)length + 4; // the CRC is not checked: the file is our own screenshot
            }
            if (channels == 0)
                throw new FormatException("the PNG file has no header");
            return Unfilter(Inflate(data.ToArray(), height * (1L + (long)width * channels)), width, height, channels);
        }

        static uint BigEndian(byte[] bytes, int at)
        {
            return (uint)(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
        }

        // The zlib stream's deflate body, which must give exactly size bytes.
        static byte[] Inflate(byte[] zlib, long size)
        {
            if (zlib.Length < 2 || (zlib[0] & 0x0F) != 8 || (zlib[0] << 8 | zlib[1]) % 31 != 0 || (zlib[1] & 0x20) != 0)
                throw new FormatException("the PNG image data is not a zlib stream");
            var rows = new byte[size];
            using (var inflater = new DeflateStream(new MemoryStream(zlib, 2, zlib.Length - 2), CompressionMode.Decompress))
            {
                long filled = 0;
                try
                {
                    int read;
                    while (filled < size && (read = inflater.Read(rows, (int)filled, (int)Math.Min(size - filled, 1 << 20))) > 0)
                        filled += read;
                }
                catch (InvalidDataException e)
                {
                    throw new FormatException("the PNG image data does not inflate: " + e.Message);
                }
                if (filled != size)
                    throw new FormatException("the PNG image data holds " + filled + " of " + size + " bytes");
            }
            return rows;
        }

        static byte[] Unfilter(byte[] rows, int width, int height, int channels)
        {
            int stride = width * channels;
            var pixels = new byte[(long)width * height * 3];
            var previous = new byte[stride];
            var current = new byte[stride];
            for (int y = 0; y < height; y++)
            {
                int start = y * (stride + 1);
                int filter = rows[start];
                for (int i = 0; i < stride; i++)
                {
                    int left = i >= channels ? current[i - channels] : 0;
                    int up = previous[i];
                    int upLeft = i >= channels ? previous[i - channels] : 0;
                    int predicted;
                    switch (filter)
                    {
                        case 0: predicted = 0; break;
                        case 1: predicted = left; break;
                        case 2: predicted = up; break;
                        case 3: predicted = (left + up) >> 1; break;
                        case 4: predicted = Paeth(left, up, upLeft); break;
                        default: throw new FormatException("PNG row " + y + " has filter " + filter);
                    }
                    current[i] = (byte)(rows[start + 1 + i] + predicted);
                }
                for (int x = 0; x < width; x++)
                    for (int c = 0; c < 3; c++)
                        pixels[((long)y * width + x) * 3 + c] = current[x * channels + c];
                byte[] swap = previous;
                previous = current;
                current = swap;
            }
            return pixels;
        }

        static int Paeth(int left, int up, int upLeft)
        {
            int estimate = left + up - upLeft;
            int toLeft = Math.Abs(estimate - left), toUp = Math.Abs(estimate - up), toUpLeft = Math.Abs(estimate - upLeft);
            if (toLeft <= toUp && toLeft <= toUpLeft)
                return left;
            return toUp <= toUpLeft ? up : upLeft;
        }
    }
}
