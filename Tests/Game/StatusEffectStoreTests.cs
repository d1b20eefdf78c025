using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The modifier record's reset: in place, every value back to 0 but the one kept field.
    public static class StatusEffectStoreTests
    {
        public static void AResetClearsInPlaceAndKeepsTheSource()
        {
            var s = new UnitStatusEffects();
            float[] array = s.targetPercent4;
            s.targetPercent4[7] = 1f;
            s.targetFlat5[2] = 3;
            s.targetMarks[0] = true;
            s.elementBonus[1] = 4;
            s.percent36 = 0.5f;
            s.maxHealthFlat = 9;
            s.allMarked = true;
            s.healFactor = 0.2f;
            s.keptSourceId = 42;
            s.Reset();
            Assert.True(s.targetPercent4 == array && s.targetPercent4[7] == 0f && s.targetFlat5[2] == 0 && !s.targetMarks[0], "the arrays in place, cleared");
            Assert.True(s.elementBonus[1] == 0 && s.percent36 == 0f && s.maxHealthFlat == 0 && !s.allMarked && s.healFactor == 0f, "the values cleared");
            Assert.Equal(42, s.keptSourceId, "the source kept");
        }
    }
}
