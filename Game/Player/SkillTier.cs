using System.IO;

namespace TarneGame
{
    // One row of the skill tree: three slots of kinds 0, 1 and 3, the third locked at first.
    public class SkillTier
    {
        static readonly int[] s_SlotKinds = { 0, 1, 3 };

        public readonly SkillSlot[] slots = new SkillSlot[3];
        public int tier;

        public int Tier { get { return tier; } set { tier = value; } }

        public void Init(int tier)
        {
            this.tier = tier;
            for (int i = 0; i < slots.Length; ++i)
                slots[i] = new SkillSlot(tier, s_SlotKinds[i]);
            slots[2].unlocked = false;
        }

        public int SumLevels()
        {
            int sum = 0;
            foreach (SkillSlot slot in slots)
                sum += slot.level;
            return sum;
        }

        public int CountLearned()
        {
            int n = 0;
            foreach (SkillSlot slot in slots)
                if (slot.skillId != 0)
                    ++n;
            return n;
        }

        public bool Contains(short skillId)
        {
            foreach (SkillSlot slot in slots)
                if (slot.skillId == skillId)
                    return true;
            return false;
        }

        public void ClearAll()
        {
            foreach (SkillSlot slot in slots)
                slot.Clear();
        }

        public void ApplyTo(PlayerUi skillBar)
        {
            foreach (SkillSlot slot in slots)
                if (slot.IsLearned())
                    skillBar.AddSkill(slot.skillId, slot.level);
        }

        public void WriteTo(BinaryWriter writer)
        {
            foreach (SkillSlot slot in slots)
                slot.WriteTo(writer);
        }

        public void ReadFrom(BinaryReader reader)
        {
            foreach (SkillSlot slot in slots)
                slot.ReadFrom(reader);
        }
    }
}
