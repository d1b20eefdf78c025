using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The character screens' rules that need no engine: the name check and the turntable's arithmetic.
    [PureManaged]
    public static class CharacterRulesTests
    {
        static CharacterSlotList WithCharacter(string name)
        {
            var list = new CharacterSlotList();
            var record = new CharacterRecord();
            record.name = name;
            list.slots[3] = CharacterSlot.CreateFor(record);
            return list;
        }

        public static void NamesAreLettersAndDigitsOfAnyScriptAndNotTakenExactly()
        {
            CharacterSlotList list = WithCharacter("Aria");
            object[][] cases = {
                new object[] { "", CharacterSlotList.NameEmpty },
                new object[] { null, CharacterSlotList.NameEmpty },
                new object[] { "Aria", CharacterSlotList.NameTaken },
                // Ordinal: another case is another name.
                new object[] { "aria", CharacterSlotList.NameAccepted },
                new object[] { "ARIA", CharacterSlotList.NameAccepted },
                new object[] { "A ria", CharacterSlotList.NameHasBadCharacter },
                new object[] { "Aria!", CharacterSlotList.NameHasBadCharacter },
                new object[] { "Ari_a", CharacterSlotList.NameHasBadCharacter },
                new object[] { "Ari-a", CharacterSlotList.NameHasBadCharacter },
                new object[] { "Aria7", CharacterSlotList.NameAccepted },
                new object[] { "\u0410\u0440\u0438\u044f", CharacterSlotList.NameAccepted },
                new object[] { "\u827e\u8389\u4e9a", CharacterSlotList.NameAccepted },
                new object[] { "\u0627\u0631\u064a\u0627", CharacterSlotList.NameAccepted },
                // Arabic-Indic digits are decimal digits; a Roman numeral is a letter-number, not a digit.
                new object[] { "Aria\u0663", CharacterSlotList.NameAccepted },
                new object[] { "Aria\u2163", CharacterSlotList.NameHasBadCharacter },
                // A letter outside the basic plane is one character of two units.
                new object[] { "Aria\ud801\udc00", CharacterSlotList.NameAccepted },
                new object[] { "Aria\ud83d\ude00", CharacterSlotList.NameHasBadCharacter },
                new object[] { "Aria\ud801", CharacterSlotList.NameHasBadCharacter },
            };
            foreach (object[] c in cases)
                Assert.Equal((int)c[1], list.ValidateName((string)c[0]), "\"" + c[0] + "\"");
            // The empty name is refused before the slots are looked at, even with none filled.
            Assert.Equal(CharacterSlotList.NameEmpty, new CharacterSlotList().ValidateName(""), "the empty name, no slot filled");
        }

        public static void TheTurntableGoalAndItsApproach()
        {
            // Item i of eight at 45 i degrees; index 2 of eight: 360 - (90 + 180).
            Assert.Exactly(90f, ItemCarousel.GoalYaw(2, 8), "eight items, index 2");
            Assert.Exactly(180f, ItemCarousel.GoalYaw(0, 8), "index 0 faces the camera at the reset yaw");
            Assert.Exactly(0f, ItemCarousel.GoalYaw(2, 4), "four items, index 2");
            // Within a step of the top the turntable goes on up to 360, lower down it turns back to 0.
            Assert.Exactly(85f, ItemCarousel.TurnDelta(0f, 275f, 90f), "y 275 (> 360 - 90): on to 360");
            Assert.Exactly(60f, ItemCarousel.TurnDelta(0f, 300f, 90f), "y 300: on to 360");
            Assert.Exactly(-200f, ItemCarousel.TurnDelta(0f, 200f, 90f), "y 200: back");
            Assert.Exactly(-10f, ItemCarousel.TurnDelta(80f, 90f, 45f), "an ordinary goal");
            Assert.Near(360f - (360f / 7 * 3 + 180f), ItemCarousel.GoalYaw(3, 7), 1e-3f, "seven items step by 360/7");
        }

        public static void TheReleaseChoosesTheItemInFrontInWholeDegreeSteps()
        {
            object[][] cases = {
                new object[] { 180f, 8, 5, 0 },
                new object[] { 90f, 8, 5, 2 },
                // Seven items: steps of 51 degrees, not 51.43.
                new object[] { 25.714f, 7, 0, 3 },
                // 179 degrees past the front: 179 / 51 = 3.51 gives 4, where 360/7 would give 3.
                new object[] { 1f, 7, 0, 4 },
                // Halves go to the even index: 225 / 90 = 2.5 gives 2, 315 / 90 = 3.5 gives 4, that is 0.
                new object[] { 315f, 4, 1, 2 },
                new object[] { 225f, 4, 1, 0 },
                // No items, or more than 360 (a step of 0 whole degrees): the index stays.
                new object[] { 90f, 0, 3, 3 },
                new object[] { 90f, 361, 3, 3 },
            };
            foreach (object[] c in cases)
                Assert.Equal((int)c[3], ItemCarousel.ReleaseIndex((float)c[0], (int)c[1], (int)c[2]),
                             "y " + c[0] + " with " + c[1] + " items");
        }

        public static void ClassTextsOutsideTheFourClassesAreEmpty()
        {
            foreach (int index in new[] { -1, 4, 100 })
            {
                Assert.Equal("", CharacterSlotList.GetClassName(index), "class name " + index);
                Assert.Equal("", CharacterSlotList.GetClassDescription(index), "class description " + index);
            }
        }
    }
}
