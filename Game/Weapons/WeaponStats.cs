namespace TarneGame
{
    // Four values every weapon keeps from its record; nothing reads them yet.
    public class WeaponStats
    {
        public float StatA;
        public float StatB;
        public float StatC;
        public float StatD;

        public WeaponStats(float a, float b, float c, float d)
        {
            StatA = a;
            StatB = b;
            StatC = c;
            StatD = d;
        }
    }
}
