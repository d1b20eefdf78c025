namespace TarneGame
{
    // The unit's store of timed status effects and their accumulated modifiers: the buff and skill
    // logic writes it, the stat recomputation reads it and resets it in place. Per-kind arrays are
    // indexed by weapon kind - 1 (kinds 1-8, 8 the special weapon); every array is made once, at
    // its fixed size, and never replaced.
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
        // Added to a heal's amount, and the heal's factor (the amount times 1 + factor).
        public float healFlat;
        public float healFactor;
        public float lastTickTime;
        public float lastTickValue;
        // The source that placed the last effect; kept across resets, which clear only modifiers.
        public int keptSourceId;
        public float spareFloat;
        public bool spareFlag;
        public int spareInt;
        public float spareFloatB;

        public void Reset()
        {
            percent1 = percent2 = percent3 = percent4 = percent5 = 0f;
            flat5 = 0;
            percent6 = percent7 = percent8 = percent9 = percent10 = 0f;
            flat11 = 0;
            percent11 = 0f;
            flat12 = 0;
            percent12 = 0f;
            maxHealthFlat = 0;
            maxHealthPercent = 0f;
            value16 = 0;
            percent17 = percent18 = moveSpeedPercent = 0f;
            flat20 = value21 = flat23 = 0;
            percent24 = percent25 = value32 = percent32 = percent33 = percent34 = percent35 = percent36 = 0f;
            allMarked = false;
            healFlat = healFactor = lastTickTime = lastTickValue = 0f;
            spareFloat = spareFloatB = 0f;
            spareFlag = false;
            spareInt = 0;
            // The arrays held in locals: the compiler reloads a field for every store otherwise, and
            // the stat recomputation resets every frame.
            float[] p1 = targetPercent1, p2 = targetPercent2, p3 = targetPercent3, p4 = targetPercent4, p5 = targetPercent5;
            float[] p6 = targetPercent6, p8 = targetPercent8, p9 = targetPercent9;
            int[] f5 = targetFlat5, v7 = targetValues7;
            bool[] marks = targetMarks;
            for (int i = 0; i < 8; ++i)
            {
                p1[i] = 0f;
                p2[i] = 0f;
                p3[i] = 0f;
                p4[i] = 0f;
                p5[i] = 0f;
                f5[i] = 0;
                p6[i] = 0f;
                v7[i] = 0;
                p8[i] = 0f;
                p9[i] = 0f;
                marks[i] = false;
            }
            int[] elements = elementBonus;
            elements[0] = 0;
            elements[1] = 0;
            elements[2] = 0;
        }
    }
}
