namespace TarneGame
{
    // The special weapon of the loadout, filled from its item: the count and capacity, three values
    // with their bases (the blast radius, the critical chance and multiplier) and the element mode.
    public class SpecialWeaponEntry
    {
        public int kind = 8;
        public string name;
        public int capacity;
        public int baseCapacity;
        public int count;
        public float reloadTime;
        public float baseReloadTime;
        public float firstValue;
        public float baseFirstValue;
        // 2, 3 or 4 for an element, 5 for none.
        public int mode = 5;
        public byte modeValue;
        public float secondValue;
        public float baseSecondValue;
        public float thirdValue;
        public float baseThirdValue;
    }
}
