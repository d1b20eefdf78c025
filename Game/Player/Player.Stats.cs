using TarneEngine;

namespace TarneGame
{
    // The local hero's effective stats, rebuilt from the bases, the level, the modifiers and the
    // weapon: never stored on their own. Every product and sum is formed in double precision from
    // the single-precision members and rounded back once per assignment. Allocates nothing.
    public partial class Player
    {
        public void ResetStats()
        {
            if (!IsLocalPlayer())
                return;
            maxHealth = 0;
            baseMaxHealth = 0;
            moveSpeed = 0f;
            baseMoveSpeed = 0f;
            baseStat6 = 10f;
            bonusA = baseBonusA;
            bonusB = baseBonusB;
            bonusC = baseBonusC;
            bonusD = baseBonusD;
        }

        public virtual void ApplyLevelBase(int level)
        {
            if (!IsLocalPlayer())
                return;
            UnitStatusEffects s = statusEffects;
            baseMaxHealth = (level * 20 + 100) * 2;
            maxHealth = baseMaxHealth + s.maxHealthFlat;
            maxHealth = (int)System.Math.Ceiling(maxHealth * (1.0 + s.maxHealthPercent));
            baseMoveSpeed = 7.5f;
            baseStat3 = (level * 10 + 20) * 2;
        }

        // The level-base stats of a level applied to the unit: what the player data's level change
        // and the save restore need.
        public void ApplyLevelStats(int level)
        {
            ApplyLevelBase(level);
        }

        public void RecomputeStats()
        {
            if (!IsLocalPlayer())
                return;
            UnitStatusEffects s = statusEffects;
            s.Reset();
            skillSet.UpdateTimedEffects();
            if (skillBar != null)
                skillBar.ApplyPassiveSkills(this);
            ApplyEquipmentStats();

            ItemBag bag = data == null ? null : data.itemBag;
            double factor = bag != null && bag.healthFactorSet ? HealthFactorTable.FactorAt(bag.healthFactorIndex) : 1.0;
            maxHealth = Mathf.CeilToInt((float)(baseMaxHealth * factor)) + s.maxHealthFlat;
            maxHealth = (int)System.Math.Ceiling(maxHealth * (1.0 + s.maxHealthPercent));
            if (Health > maxHealth)
                Health = maxHealth;

            Weapon weapon = currentWeapon;
            int kind = weapon == null ? 0 : weapon.WeaponType;
            if (weapon != null && kind >= 1 && kind <= 8)
            {
                int i = kind - 1;
                weapon.ApplyDamageBonus(s.percent1, s.targetPercent1[i]);
                weapon.ApplyFireRateBonus(s.percent3, s.targetPercent3[i]);
                weapon.ApplyValueEBonus(s.percent18);
                weapon.ApplyAccuracyBonus(s.percent2, s.targetPercent2[i]);
                weapon.ApplyRecoilBonus(s.percent6, s.targetPercent6[i]);
                weapon.ApplyClipSizeBonus(s.percent5, s.targetPercent5[i], s.flat5, s.targetFlat5[i]);
                weapon.ApplyReloadSpeedBonus(s.percent4, s.targetPercent4[i]);
                weapon.ApplyCriticalChanceBonus(s.percent8, s.targetPercent8[i]);
                weapon.ApplyCriticalMultiplierBonus(s.percent9, s.targetPercent9[i]);
                weapon.SetPiercing(s.allMarked, s.targetMarks[i]);
            }
            if (specialWeapon != null)
            {
                specialWeapon.capacity = Mathf.CeilToInt((float)(specialWeapon.baseCapacity * (1.0 + s.percent1 + s.targetPercent1[7])));
                specialWeapon.reloadTime = (float)(specialWeapon.baseReloadTime * (1.0 + s.percent18));
            }
            double damageFactor = weapon == null ? 1.0 : weapon.damageFactor;
            stat3 = Mathf.CeilToInt((float)(baseStat3 * damageFactor * (1.0 + s.percent10)));

            double speed = baseMoveSpeed * (1.0 + s.moveSpeedPercent);
            if (state == IdleStepState || state == SpecialWeaponState || state == AimedSpecialState)
                moveSpeed = Mathf.Max(2.45f, (float)(speed * 0.7));
            else
                moveSpeed = Mathf.Max(3.5f, (float)speed);

            maxValue = (int)((baseMaxValue + s.flat11) * (1.0 + s.percent11));
            if (ValuePool > maxValue)
                ValuePool = maxValue;
            valueRegen = (int)((baseValueRegen + s.flat12) * (1.0 + s.percent12));
            statFloatA = (float)((statFloatBase - (double)s.value32) * (1.0 - s.percent32));
            ApplyElementBonus(2, s.elementBonus[0]);
            ApplyElementBonus(3, s.elementBonus[1]);
            ApplyElementBonus(4, s.elementBonus[2]);
            damageReductionPercent = baseDamageReduction + s.flat20;
            stat8 = baseStat8 + s.flat23;
            evadeChance = s.percent24;
            absorbFactor = s.percent36;
            stat11 = baseStat11 + s.value21;
            stat6 = (float)(baseStat6 * (1.0 + s.percent33));
            reviveRatio = s.percent34 > baseReviveRatio ? s.percent34 : baseReviveRatio;
            stat12 = (float)(baseStat12 * (1.0 + s.percent25));

            // Only the hero reports; his own report sends nothing offline.
            var hero = this as LocalHero;
            if (hero != null)
            {
                if (evadeChance != lastEvadeChance)
                    hero.ReportStat(0);
                if (damageReductionPercent != lastDamageReduction)
                    hero.ReportStat(1);
                if (elementValues[1] != lastElement2)
                    hero.ReportStat(2);
                if (elementValues[2] != lastElement3)
                    hero.ReportStat(3);
                if (elementValues[3] != lastElement4)
                    hero.ReportStat(4);
                if (stat8 != lastStat8)
                    hero.ReportStat(5);
            }
            lastEvadeChance = evadeChance;
            lastDamageReduction = damageReductionPercent;
            lastElement2 = elementValues[1];
            lastElement3 = elementValues[2];
            lastElement4 = elementValues[3];
            lastStat8 = stat8;
        }

        // The per-frame virtual; the plain player's runs the local stat recomputation.
        public virtual void Update(float dt)
        {
            ResetStats();
            ApplyLevelBase(data == null ? 1 : data.record.level);
            RecomputeStats();
        }
    }
}
