using System.Collections.Generic;

namespace TarneGame
{
    // A skill made from one level of a skill record and held by a player's skill set.
    public abstract class SkillBase
    {
        public string name;
        // The record's three target types, zeros included.
        public List<SkillTargetType> parameters = new List<SkillTargetType>();
        public string text1, text2, text3, text4;
        public short id;
        public byte level;
        // 4: the effect also reaches allies; 3: it goes to an enemy target.
        public int extraValue;
        // 1: the skill posts its HUD messages.
        public int announce;
        public short value16;
        // A distance in metres.
        public short range;

        public virtual void Init(SkillConfig record)
        {
            name = record.name;
            parameters = new List<SkillTargetType>(record.targetTypes);
            text1 = record.texts[0];
            text2 = record.texts[1];
            text3 = record.texts[2];
            text4 = record.texts[3];
            level = record.level;
            extraValue = record.extraValue;
            announce = record.announce;
            value16 = record.value13;
            range = record.value14;
        }

        public abstract bool IsTriggered();

        public abstract void Activate(object owner);

        // Parameter 10 is every weapon, a weapon kind that kind alone, a first 0 any weapon.
        public bool MatchesWeapon(int weaponType)
        {
            if (parameters.Count > 0 && parameters[0] == SkillTargetType.None)
                return true;
            foreach (SkillTargetType t in parameters)
                if (t == SkillTargetType.All || (int)t == weaponType)
                    return true;
            return false;
        }
    }
}
