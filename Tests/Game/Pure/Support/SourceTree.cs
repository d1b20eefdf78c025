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
            get { return RootAbove(AppDomain.CurrentDomain.BaseDirectory); }
        }

        // The checkout above a folder of the build tree. The managed test host runs its assemblies
        // from a copy outside the tree; its tests start from the project they were given.
        public static string RootAbove(string start)
        {
            string dir = start;
            for (int up = 0; up < 8 && !string.IsNullOrEmpty(dir); ++up, dir = Path.GetDirectoryName(dir.TrimEnd('/')))
                if (File.Exists(Path.Combine(dir, "Game/State/GameLiterals.cs")))
                    return dir;
            throw new DirectoryNotFoundException("no checkout above " + start);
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
