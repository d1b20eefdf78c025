using System.Collections.Generic;
using System.IO;

namespace TarneGame
{
    // The character's equipment as far as the skill set reads it: the base skill, four slot
    // entries that each teach a skill, and an extra skill. Its save block is two ints, then the
    // four slot entries and the extra one, each a 16-bit skill id and an int level (34 bytes);
    // one of the game's own formats wrote the two ints alone.
    public class EquipmentSet
    {
        public const int kSlotCount = 4;

        // One slot's skill; id 0 or level 0 teaches nothing.
        public class SlotEntry
        {
            public short skillId;
            public int level;

            public void AddSkillsTo(PlayerSkillSet set)
            {
                if (skillId != 0 && level > 0)
                    set.CreateSkill(skillId, level);
            }
        }

        // The two values of its save block, kept as read.
        public int[] savedValues = new int[2];
        // 0: none.
        public short baseSkillId;
        public readonly List<SlotEntry> slots = new List<SlotEntry>();
        public short extraSkillId;
        public int extraSkillLevel;

        public EquipmentSet()
        {
            for (int i = 0; i < kSlotCount; ++i)
                slots.Add(new SlotEntry());
        }

        public virtual void Reset()
        {
            savedValues = new int[2];
            baseSkillId = 0;
            foreach (SlotEntry slot in slots)
            {
                slot.skillId = 0;
                slot.level = 0;
            }
            extraSkillId = 0;
            extraSkillLevel = 0;
        }

        // Run before the skill set reads the entries.
        public virtual void Prepare()
        {
        }

        // -1 for an argument takes the equipment's own choice.
        public virtual short SelectBaseSkill(int kind, int slot, int variant)
        {
            return baseSkillId;
        }

        // Runs once per level gained.
        public virtual void OnLevelGained()
        {
        }

        public virtual void Save(BinaryWriter writer, bool entries)
        {
            writer.Write(savedValues[0]);
            writer.Write(savedValues[1]);
            if (!entries)
                return;
            foreach (SlotEntry slot in slots)
            {
                writer.Write(slot.skillId);
                writer.Write(slot.level);
            }
            writer.Write(extraSkillId);
            writer.Write(extraSkillLevel);
        }

        // A block without entries leaves them empty.
        public virtual void Load(BinaryReader reader, bool entries)
        {
            savedValues[0] = reader.ReadInt32();
            savedValues[1] = reader.ReadInt32();
            foreach (SlotEntry slot in slots)
            {
                slot.skillId = entries ? reader.ReadInt16() : (short)0;
                slot.level = entries ? reader.ReadInt32() : 0;
            }
            extraSkillId = entries ? reader.ReadInt16() : (short)0;
            extraSkillLevel = entries ? reader.ReadInt32() : 0;
        }

        // What a save holds of another set.
        public void CopyFrom(EquipmentSet other)
        {
            savedValues = (int[])other.savedValues.Clone();
            for (int i = 0; i < kSlotCount; ++i)
            {
                slots[i].skillId = other.slots[i].skillId;
                slots[i].level = other.slots[i].level;
            }
            extraSkillId = other.extraSkillId;
            extraSkillLevel = other.extraSkillLevel;
        }
    }
}
