namespace TarneGame
{
    // The element damage factors of the two armour classes, entry 1 of each the weapon classes'
    // tables: what an element-3 tick over the value pool is scaled by.
    public static class ElementFactors
    {
        static readonly float[] s_ClassA = { 1f, 1.5f, 1f };
        static readonly float[] s_ClassB = { 1f, 0.75f, 1f };

        public static float Of(int armourClass)
        {
            return armourClass == 0 ? s_ClassA[1] : s_ClassB[1];
        }
    }
}
