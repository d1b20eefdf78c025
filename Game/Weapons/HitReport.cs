using TarneEngine;

namespace TarneGame
{
    // One hit on a unit: made new for every hit by the weapons, projectiles and units that deal
    // damage, and read by the hit reactions of enemies and players.
    public class HitReport
    {
        // The push: the shot's direction x 2.
        public Vector3 Force;
        // Damage after the critical and scope multipliers.
        public int Amount;
        // The dealer's WeaponType; 0 from a source without one.
        public int WeaponKind;
        public Vector3 Point;
        public bool IsCritical;
        // Set for hits of the local player's weapons and projectiles.
        public bool FromWeapon;
        public bool Piercing;
        // 2, 3 or 4; 0 (or 5 from a projectile) for none.
        public int Element;
        // An element effect was rolled successfully; the two values below are then its table entries.
        public bool ElementApplied;
        public float EffectStrength;
        public int EffectValue;
        // The attacker's signed 16-bit value of its character record.
        public int AttackerValue;
        // The dealing item's attribute byte.
        public int Attribute;
        public int bonusHit;
        public int attackerLevelB;
        // 0 from weapons.
        public int damageType;
    }
}
