using TarneEngine;

namespace TarneGame
{
    // A backpack slot: shows and swaps the grid's item at its index. Taking a worn gear item off
    // is refused when it is the last one in places 0-3.
    public class BackpackSlot : ItemSlot
    {
        public BackpackGrid grid;
        public int index;

        public override SlotEntry ObservedEntry()
        {
            return grid == null ? null : grid.GetItem(index);
        }

        static bool IsGearEntry(SlotEntry e)
        {
            return e != null && e.data != null && (e.data.bagSection == 1 || e.data.bagSection == 2);
        }

        public override SlotEntry Replace(SlotEntry n)
        {
            if (grid == null)
            {
                CopyToBag();
                return n;
            }
            SlotEntry p = grid.Replace(index, n);
            // Only an item coming off a place can leave the hero without gear; an entry that came
            // from the backpack always goes back.
            bool fromPlace = source is EquipmentPlaceSlot;
            if (fromPlace && n != null && !IsGearEntry(p) && !AnyGearWorn())
            {
                grid.Replace(index, p);
                return n;
            }
            CopyToBag();
            return p;
        }

        // The screen's places 0-3 when it is open (the held entry is on none of them), else the bag.
        static bool AnyGearWorn()
        {
            EquipmentScreen screen = EquipmentScreen.current;
            return screen != null ? screen.AnyFirstPlacesWorn() : Bag.AnyFirstPlacesOccupied();
        }
    }
}
