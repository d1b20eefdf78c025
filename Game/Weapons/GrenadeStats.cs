using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The hand grenade's combat values, from the grenade item; each thrown grenade copies them.
    public class GrenadeStats
    {
        const int kEntry = 7;

        public int ItemId;
        public int Damage;
        public int BaseDamage;
        public float BlastRadius;
        public float BaseBlastRadius;
        // 2, 3, 4, or 5 for none.
        public int Element = 5;
        public byte ElementLevel = 1;
        public float ElementBaseChance;
        public float ElementChancePerLevel;
        public byte ItemAttribute;
        public float CriticalChance;
        public float BaseCriticalChance;
        public float CriticalMultiplier = 1.5f;
        public float BaseCriticalMultiplier = 1.5f;

        public GrenadeStats()
        {
            ElementBaseChance = WeaponElementTables.ElementBaseChance[kEntry];
            ElementChancePerLevel = WeaponElementTables.ElementChancePerLevel[kEntry];
        }

        // The first of stats 11-13 above 0 gives the element; a short list reads as 0.
        public void Fill(int itemId, byte attribute, List<ItemStat> stats)
        {
            ItemId = itemId;
            ItemAttribute = attribute;
            Damage = BaseDamage = Mathf.CeilToInt(At(stats, 0));
            BlastRadius = BaseBlastRadius = At(stats, 10);
            for (int i = 0; i < 3; ++i)
                if (At(stats, 11 + i) > 0f)
                {
                    Element = 2 + i;
                    ElementLevel = (byte)(int)At(stats, 11 + i);
                    break;
                }
            CriticalChance = BaseCriticalChance = At(stats, 7);
            CriticalMultiplier = BaseCriticalMultiplier = At(stats, 8);
        }

        static float At(List<ItemStat> stats, int i)
        {
            return i < stats.Count ? stats[i].value : 0f;
        }
    }
}
