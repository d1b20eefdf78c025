using System.IO;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class EquipmentSet
    {
        // The two values of its save block, kept as read until the set is built.
        public int[] savedValues = new int[2];

        public virtual void Reset()
        {
            savedValues = new int[2];
        }

        // Runs once per level gained.
        public virtual void OnLevelGained()
        {
        }

        public virtual void Save(BinaryWriter writer)
        {
            writer.Write(savedValues[0]);
            writer.Write(savedValues[1]);
        }

        public virtual void Load(BinaryReader reader)
        {
            savedValues[0] = reader.ReadInt32();
            savedValues[1] = reader.ReadInt32();
        }
    }
}
