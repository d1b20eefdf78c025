using System.Collections.Generic;
using System.IO;

namespace TarneGame
{
    // Declared ahead of the tutorial: its steps' done flags, which the profile keeps.
    public static class TutorialManager
    {
        public static List<bool> steps = new List<bool>();

        // No tutorial runs before the tutorial is built, so no group of it is done.
        public static bool IsSecondGroupDone()
        {
            return false;
        }

        // What waits for the tutorial to end (the scene transitions' locks) goes ahead: with no
        // tutorial built, none is running.
        public static bool IsFirstGroupDone()
        {
            return true;
        }

        public static bool IsThirdGroupDone()
        {
            return true;
        }

        public static bool IsFifthGroupDone()
        {
            return true;
        }

        public static bool IsLevelTutorialDone()
        {
            return true;
        }

        public static void Save(BinaryWriter writer)
        {
            writer.Write(steps.Count);
            foreach (bool step in steps)
                writer.Write(step);
        }

        public static void Load(BinaryReader reader)
        {
            int n = SaveStream.ReadCount(reader, 1, "tutorial steps");
            var read = new List<bool>(n);
            for (int i = 0; i < n; ++i)
                read.Add(reader.ReadBoolean());
            steps = read;
        }
    }
}
