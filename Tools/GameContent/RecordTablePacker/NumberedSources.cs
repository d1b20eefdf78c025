using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;

namespace TarneGameContent
{
    // The sources of one folder named "NN-name.ext", by their number: the record's index in its
    // archive. Two sources of one number and extension, a number at or above the limit, or a file
    // of the folder named otherwise or with another extension, are refused;
    // hidden files are no sources.
    public static class NumberedSources
    {
        public sealed class Source
        {
            public int Index;
            public string Name;
            public string Path;
        }

        // Extensions with their dot; null takes any extension.
        public static SortedDictionary<int, Source>[] Find(string folder, int limit, params string[] extensions)
        {
            var found = new SortedDictionary<int, Source>[extensions == null ? 1 : extensions.Length];
            for (int i = 0; i < found.Length; ++i)
                found[i] = new SortedDictionary<int, Source>();
            if (!Directory.Exists(folder))
                return found;
            string[] files = Directory.GetFiles(folder);
            Array.Sort(files, StringComparer.Ordinal);
            foreach (string file in files)
            {
                string name = System.IO.Path.GetFileName(file);
                if (name.StartsWith(".", StringComparison.Ordinal))
                    continue;
                string extension = System.IO.Path.GetExtension(name);
                int kind = extensions == null ? 0 : Array.IndexOf(extensions, extension);
                if (kind < 0)
                    throw new ContentError(file, 0, "not a source of this folder (" + string.Join(", ", extensions) + ")");
                Source source = Parse(file, System.IO.Path.GetFileNameWithoutExtension(name), limit);
                Source other;
                if (found[kind].TryGetValue(source.Index, out other))
                    throw new ContentError(file, 0, "number " + source.Index + " is also " + other.Path + "'s");
                found[kind].Add(source.Index, source);
            }
            return found;
        }

        static Source Parse(string file, string stem, int limit)
        {
            int dash = stem.IndexOf('-');
            int index;
            if (dash <= 0 || dash == stem.Length - 1
                || !int.TryParse(stem.Substring(0, dash), NumberStyles.None, CultureInfo.InvariantCulture, out index)
                || index >= limit)
                throw new ContentError(file, 0, "expected a name \"NN-name.ext\" with NN below " + limit);
            return new Source { Index = index, Name = stem.Substring(dash + 1), Path = file };
        }
    }
}
