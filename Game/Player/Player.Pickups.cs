using TarneEngine;

namespace TarneGame
{
    // What the player does with the pickups of the world and the items put on.
    public partial class Player
    {
        const string kPickupSound = "pickup_reward";
        const string kPickupEffect = "Effects/PickupFlash";

        // Kind 0 adds to the gold, kind 1 to the experience; other kinds do nothing.
        public virtual void CollectPickup(int kind, int amount)
        {
            if (kind == 0)
                data.AddGold(amount);
            else if (kind == 1)
                data.GainExperience(amount);
            else
                return;
            FlowLog.Write("pickup: kind " + kind + " +" + amount);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayAtDefault(kPickupSound, transform.position);
            var prefab = Resources.Load(kPickupEffect) as GameObject;
            if (prefab != null && transform != null)
                Object.Instantiate(prefab, transform.position + Vector3.up * 2f, Quaternion.identity);
        }

        // The worn items changed.
        public void ApplyItemEffects()
        {
            RecomputeStats();
        }

        // An item went into or out of a place the loadout is built from (0-5): the loadout and the
        // armour are made again from the bag, as at the level's start, so that the change shows
        // without waiting for the next level; the weapon in hand before and after is told.
        public void OnWeaponEquipped()
        {
            string before = HeldModel;
            BuildLoadout();
            EquipArmour();
            ApplyItemEffects();
            if (IsLocalPlayer())
                FlowLog.Write("equipment: holding " + HeldModel + " (was " + before + ")");
        }

        // The model path of the weapon in hand; "none" without one.
        public string HeldModel
        {
            get { return currentWeapon == null || currentWeapon.ModelPath == null ? "none" : currentWeapon.ModelPath; }
        }
    }
}
