namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: the unit's modifier record with the
    // members that stat modifiers write and the hero reads. Per-target arrays are indexed by
    // weapon kind - 1 (kinds 1-8).
    public class UnitStatusEffects
    {
        public float[] targetPercent1 = new float[8];
        public float[] targetPercent2 = new float[8];
        public float[] targetPercent3 = new float[8];
        public float[] targetPercent4 = new float[8];
        public float[] targetPercent5 = new float[8];
        public int[] targetFlat5 = new int[8];
        public float[] targetPercent6 = new float[8];
        public int[] targetValues7 = new int[8];
        public float[] targetPercent8 = new float[8];
        public float[] targetPercent9 = new float[8];
        // Elements 2, 3 and 4.
        public int[] elementBonus = new int[3];
        public bool[] targetMarks = new bool[8];
        public float percent1;
        public float percent2;
        public float percent3;
        public float percent4;
        public float percent5;
        public int flat5;
        public float percent6;
        public float percent7;
        public float percent8;
        public float percent9;
        public float percent10;
        public int flat11;
        public float percent11;
        public int flat12;
        public float percent12;
        public int maxHealthFlat;
        public float maxHealthPercent;
        public int value16;
        public float percent17;
        public float percent18;
        public float moveSpeedPercent;
        public int flat20;
        public int value21;
        public int flat23;
        public float percent24;
        public float percent25;
        public float value32;
        public float percent32;
        public float percent33;
        public float percent34;
        public float percent35;
        public float percent36;
        public bool allMarked;

        public void Reset()
        {
            throw new NotBuiltException("UnitStatusEffects.Reset");
        }
    }
}
