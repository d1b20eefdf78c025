using System.Collections.Generic;

namespace TarneGame
{
    // A skill's parameter: 0 none, 1-8 a weapon kind, 9 the special weapon, 10 every weapon.
    public enum SkillTargetType
    {
        None = 0,
        Kind1 = 1,
        Kind2 = 2,
        Kind3 = 3,
        Kind4 = 4,
        Kind5 = 5,
        Kind6 = 6,
        Kind7 = 7,
        Kind8 = 8,
        Special = 9,
        All = 10,
    }

    // One level of a skill (record table 40), kept under id x 10 + level.
    public class SkillConfig
    {
        public const int kTargetCount = 3;
        public const int kValueCount = 9;

        public short id;
        // 0-9: a level of 10 would meet the next id's key.
        public byte level;
        public string name;
        // Cell 6: 0 a skill of the player's skill set, 1 a button skill of the skill bar, 2 and up a
        // passive skill; a passive level's next level is the record of key + 1 in the same category.
        public byte category;
        // Cell 7: the configuration key of the passive skill the record refers to.
        public short passiveKey;
        // Cell 3: 1 shows messages.
        public int announce;
        // Cell 4.
        public int triggerKind;
        // Cell 5.
        public short triggerThreshold;
        // Cell 8: 4 reaches allies too.
        public int extraValue;
        // Cells 9-11, zeros included: always three entries.
        public List<SkillTargetType> targetTypes = new List<SkillTargetType>();
        // Cell 12.
        public float float12;
        // Cells 13 and 14.
        public short value13;
        public short value14;
        // Cell 15, seconds.
        public float cooldown;
        // Cells 16-24: the skill type (1-17), its two integer parameters, then six more.
        public int[] values = new int[kValueCount];
        // Cells 25-28.
        public string[] texts = new string[4];
        // Filled by the skill description routine: this level, then the next.
        public string description = "";
        public string nextDescription = "";

        // A passive skill's three effect groups: type, first and second value in cells 16-18,
        // 19-21 and 22-24.
        public int EffectType(int group) { return values[group * 3]; }
        public int EffectA(int group) { return values[group * 3 + 1]; }
        public int EffectB(int group) { return values[group * 3 + 2]; }

        public static int Key(int id, int level)
        {
            return id * 10 + level;
        }
    }
}
