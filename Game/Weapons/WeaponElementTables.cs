using System;
using TarneEngine;

namespace TarneGame
{
    // The numbers that drive element effects, read once from the content's text table. A missing
    // or malformed table logs its error and leaves every array at its length, all zero: no element
    // effect takes hold and no element damage is scaled.
    public class WeaponElementTables
    {
        // By element level 0-6.
        public static readonly float[] StrengthByLevel2;
        public static readonly int[] ValueByLevel2;
        public static readonly float[] StrengthByLevel3;
        public static readonly int[] ValueByLevel3;
        public static readonly float[] StrengthByLevel4;
        public static readonly int[] ValueByLevel4;
        // By element - 2.
        public static readonly float[] OverflowFactorA;
        public static readonly float[] OverflowFactorB;
        public static readonly float[] GuardFactor;
        public static readonly float[] DamageFactorA;
        public static readonly float[] DamageFactorB;
        // By the kind's entry 0-7.
        public static readonly int[] ElementCharges;
        public static readonly float[] ElementBaseChance;
        public static readonly float[] ElementChancePerLevel;

        static WeaponElementTables()
        {
            float[][] a = Load();
            StrengthByLevel2 = a[0];
            ValueByLevel2 = ElementTableText.ToInts(a[1]);
            StrengthByLevel3 = a[2];
            ValueByLevel3 = ElementTableText.ToInts(a[3]);
            StrengthByLevel4 = a[4];
            ValueByLevel4 = ElementTableText.ToInts(a[5]);
            OverflowFactorA = a[6];
            OverflowFactorB = a[7];
            GuardFactor = a[8];
            DamageFactorA = a[9];
            DamageFactorB = a[10];
            ElementCharges = ElementTableText.ToInts(a[11]);
            ElementBaseChance = a[12];
            ElementChancePerLevel = a[13];
        }

        static float[][] Load()
        {
            var asset = Resources.Load(GameLiterals.Weapons.ElementTables) as TextAsset;
            try
            {
                if (asset != null)
                    return ElementTableText.Parse(asset.text);
                Debug.LogError("weapons: no element tables " + GameLiterals.Weapons.ElementTables);
            }
            catch (FormatException e)
            {
                Debug.LogError("weapons: element tables " + GameLiterals.Weapons.ElementTables + ": " + e.Message);
            }
            var zeros = new float[ElementTableText.Lengths.Length][];
            for (int i = 0; i < zeros.Length; ++i)
                zeros[i] = new float[ElementTableText.Lengths[i]];
            return zeros;
        }
    }
}
