using System;
using System.Collections.Generic;
using System.IO;
using TarneGame;

namespace TarneGameContent
{
    // TextAssetStager SOURCE OUTPUT [SOURCE OUTPUT ...]: checks key=value sources (languages,
    // settings) as the game reads them and copies each to its staged path. A line without "=", or
    // a key given twice, is refused with its file and line, and then nothing is written.
    public static class TextAssetStager
    {
        public static int Main(string[] args)
        {
            if (args.Length == 0 || args.Length % 2 != 0)
            {
                Console.Error.WriteLine("usage: TextAssetStager SOURCE OUTPUT [SOURCE OUTPUT ...]");
                return 2;
            }
            try
            {
                var contents = new byte[args.Length / 2][];
                for (int i = 0; i < contents.Length; ++i)
                    contents[i] = Check(args[2 * i]);
                for (int i = 0; i < contents.Length; ++i)
                {
                    string output = args[2 * i + 1];
                    string folder = Path.GetDirectoryName(output);
                    if (!string.IsNullOrEmpty(folder))
                        Directory.CreateDirectory(folder);
                    File.WriteAllBytes(output, contents[i]);
                }
                return 0;
            }
            catch (ContentError e)
            {
                Console.Error.WriteLine("TextAssetStager: " + e.Message);
                return 1;
            }
        }

        // The source's bytes, once every line holds a pair of a key of its own.
        public static byte[] Check(string file)
        {
            byte[] bytes = ContentFile.ReadBytes(file);
            var lines = new Dictionary<string, int>();
            foreach (KeyValueLines.Line line in KeyValueLines.Read(bytes))
            {
                if (line.Text.IndexOf('=') < 0)
                    throw new ContentError(file, line.Number, "no \"=\" in \"" + line.Text + "\"");
                string key, value;
                if (!KeyValueLines.TrySplit(line.Text, out key, out value))
                    continue;
                int first;
                if (lines.TryGetValue(key, out first))
                    throw new ContentError(file, line.Number, "key \"" + key + "\" is also on line " + first);
                lines.Add(key, line.Number);
            }
            return bytes;
        }
    }
}
