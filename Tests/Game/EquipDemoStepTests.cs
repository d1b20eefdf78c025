using TarneEngine.TestSupport;
using TarneGame.Bot;

namespace TarneGame.Tests
{
    // The demo's equipping drags the first backpack weapon the hero may wear and see in hand; it
    // reads the bag and leaves it as it is.
    public static class EquipDemoStepTests
    {
        static SlotEntry Item(int section, int kind, int grade, int level)
        {
            var data = new ItemData { bagSection = section, kind = kind, subKind = kind, level = (byte)level };
            data.modelName = DropGenerator.WeaponItemCode(kind, grade);
            return new SlotEntry(0, data);
        }

        public static void TheFirstWearableWeaponsSlotIsChosen()
        {
            var bag = new ItemBag();
            SlotEntry potion = Item(5, 11, 1, 1);
            // Passed over: too high a level, a place-5 item, a grade the content has no held model of.
            SlotEntry tooHigh = Item(1, 4, 1, 9), armour = Item(3, 9, 1, 1), unseen = Item(1, 2, 9, 1);
            SlotEntry revolver = Item(1, 4, 1, 3), sniper = Item(1, 6, 1, 1);
            SlotEntry[] held = { potion, tooHigh, armour, unseen, null, revolver, sniper };
            for (int i = 0; i < held.Length; ++i)
                bag.slots[i] = held[i];

            Assert.Equal(5, EquipDemoStep.WearableSlot(bag, 3), "the revolver's slot");
            Assert.Equal(1, EquipDemoStep.WearableSlot(bag, 9), "at level 9 the first gun may be worn");
            for (int i = 0; i < held.Length; ++i)
                Assert.True(bag.slots[i] == held[i], "slot " + i + " as it was");

            var plain = new ItemBag();
            plain.slots[0] = potion;
            plain.slots[1] = unseen;
            Assert.Equal(-1, EquipDemoStep.WearableSlot(plain, 10), "no weapon to show");
        }
    }
}
