namespace TarneGame
{
    // Declared ahead of the loadout: the special weapon's entry as the stats recompute it.
    public class SpecialWeaponEntry
    {
        public int kind = 8;
        public int capacity;
        public int baseCapacity;
        public int count;
        public float reloadTime;
        public float baseReloadTime;
    }
}
