using System.IO;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // No screen elements register yet, so its save block is a count of 0.
    public class ElementRegistry
    {
        static ElementRegistry s_Instance;

        public static ElementRegistry Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new ElementRegistry();
                return s_Instance;
            }
        }

        public int Count
        {
            get { return 0; }
        }

        // No screen elements register before the screens are built.
        public void UpdateElements()
        {
        }

        public void RefreshAll()
        {
        }

        public void Save(BinaryWriter writer)
        {
            writer.Write(Count);
        }

        // States of more elements than are registered cannot be read.
        public void Load(BinaryReader reader)
        {
            SaveStream.ReadCount(reader, 0, Count, "screen elements");
        }
    }
}
