using System.IO;

namespace TarneGame
{
    // One learnable place of the skill tree. Kinds 0, 1 and 3 are a tier's three slots, 2 the
    // ultimate, 4 the basic skill; kinds 2 and 4 take one level, the others five.
    public class SkillSlot
    {
        public const int kUltimateKind = 2;
        public const int kBasicKind = 4;

        public int kind;
        // The third slot of a tier starts locked and is bought open.
        public bool unlocked = true;
        // 0: none.
        public short skillId;
        // 0: none.
        public int level;
        // 0-3; 3 for the ultimate, -1 for the basic slot.
        public int tier;

        public SkillSlot(int tier, int kind)
        {
            this.tier = tier;
            this.kind = kind;
        }

        public int Tier { get { return tier; } set { tier = value; } }
        public short SkillId { get { return skillId; } set { skillId = value; } }
        public int Level { get { return level; } set { level = value; } }

        public int Cap
        {
            get { return CapOf(kind); }
        }

        public static int CapOf(int kind)
        {
            return kind == kUltimateKind || kind == kBasicKind ? 1 : 5;
        }

        public string GetText()
        {
            return "";
        }

        public void Clear()
        {
            skillId = 0;
            level = 0;
        }

        public bool IsLearned()
        {
            return skillId != 0 && level > 0;
        }

        // The new level; for another skill than the slot's, the slot's own skill id.
        public int AddLevel(short id)
        {
            if (skillId == 0)
            {
                skillId = id;
                level = 1;
                return 1;
            }
            if (skillId != id)
                return skillId;
            if (level < Cap)
                level += 1;
            return level;
        }

        public void WriteTo(BinaryWriter writer)
        {
            writer.Write(skillId);
            writer.Write(level);
            writer.Write(unlocked);
        }

        public void ReadFrom(BinaryReader reader)
        {
            skillId = reader.ReadInt16();
            level = reader.ReadInt32();
            unlocked = reader.ReadBoolean();
        }
    }
}
