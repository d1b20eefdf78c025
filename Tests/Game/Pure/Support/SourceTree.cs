using System;
using System.IO;

namespace TarneGame.Tests
{
    // The checkout's files, found from the test assembly's folder in the build tree upward: the
    // pure tests read the sources and content they check as they are, not a staged copy.
    public static class SourceTree
    {
        public static string Root
        {
            get
            {
                string dir = AppDomain.CurrentDomain.BaseDirectory;
                for (int up = 0; up < 8 && dir != null; ++up, dir = Path.GetDirectoryName(dir.TrimEnd('/')))
                    if (File.Exists(Path.Combine(dir, "Game/State/GameLiterals.cs")))
                        return dir;
                throw new DirectoryNotFoundException("no checkout above " + AppDomain.CurrentDomain.BaseDirectory);
            }
        }

        public static string PathOf(string relative)
        {
            return Path.Combine(Root, relative);
        }

        public static string ReadText(string relative)
        {
            return File.ReadAllText(PathOf(relative));
        }
    }
}
