using System.Collections.Generic;
using System.IO;

namespace TarneGame
{
    // The character's equipment as far as the skill set reads it: the base skill, four slot
    // entries that each teach a skill, and an extra skill. Its save block stays the two ints.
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
