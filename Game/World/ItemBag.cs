using System.Collections.Generic;

namespace TarneGame
{
    // The player's inventory: the ten equipment places, the backpack slots, the counted story items
    // by id and the merchant's lists. The restock that refills shopLists[4], bonusEntry and
    // extraList is built with the shop.
    public class ItemBag
    {
        public const int kPlaces = 10;
        public const int kShopLists = 5;
        // The places that can be locked: 2, 3, 7, 8 and 9.
        public static readonly int[] lockablePlaces = { 2, 3, 7, 8, 9 };
        public static int slotCount = 10;

        public SlotEntry[] places = new SlotEntry[kPlaces];
        public List<SlotEntry> slots = new List<SlotEntry>();
        public Dictionary<short, StockEntry> stock = new Dictionary<short, StockEntry>();
        public List<SlotEntry>[] shopLists = new List<SlotEntry>[kShopLists];
        public SlotEntry offerEntry;
        public SlotEntry bonusEntry;
        public List<SlotEntry> extraList = new List<SlotEntry>();
        public bool[] occupied = new bool[kPlaces];
        // By position in lockablePlaces.
        public bool[] unlocked = new bool[5];
        public bool screenFlag;
        public byte offerDiscount;
        public int counter;
        public int page = 1;
        // Seconds until the merchant restocks.
        public float restockRemaining = 600f;
        // The loadout slot of the weapon in hand.
        public byte selectedSlot;

        // Seconds between two drop refreshes.
        public const float kDropRefreshSeconds = 600f;

        // The world state's drop countdown has run out: the next refresh is due in ten minutes. The
        // drops themselves come with the item shop.
        public void RefreshDrops(CooldownTimer timer)
        {
            timer.Start(kDropRefreshSeconds, false);
        }

        public ItemBag()
        {
            for (int i = 0; i < kShopLists; ++i)
                shopLists[i] = new List<SlotEntry>();
            FreeSlots();
        }

        void FreeSlots()
        {
            slots.Clear();
            for (int i = 0; i < slotCount; ++i)
                slots.Add(null);
        }

        // -1 for a place that is always open.
        public static int LockIndex(int place)
        {
            return System.Array.IndexOf(lockablePlaces, place);
        }

        public bool IsPlaceOpen(int place)
        {
            int lockIndex = LockIndex(place);
            return lockIndex < 0 || unlocked[lockIndex];
        }

        public void Reset()
        {
            for (int i = 0; i < kPlaces; ++i)
            {
                places[i] = null;
                occupied[i] = false;
            }
            for (int i = 0; i < unlocked.Length; ++i)
                unlocked[i] = false;
            FreeSlots();
            stock.Clear();
            foreach (List<SlotEntry> list in shopLists)
                list.Clear();
            extraList.Clear();
            offerEntry = null;
            bonusEntry = null;
            screenFlag = false;
            counter = 0;
            offerDiscount = 0;
            page = 1;
        }

        public void Clear()
        {
            Reset();
        }

        // Everything of another bag, as a save read it.
        public void CopyFrom(ItemBag other)
        {
            places = other.places;
            slots = other.slots;
            stock = other.stock;
            shopLists = other.shopLists;
            offerEntry = other.offerEntry;
            bonusEntry = other.bonusEntry;
            extraList = other.extraList;
            occupied = other.occupied;
            unlocked = other.unlocked;
            screenFlag = other.screenFlag;
            offerDiscount = other.offerDiscount;
            counter = other.counter;
            page = other.page;
            restockRemaining = other.restockRemaining;
        }

        // The stock count of an id it holds, else the backpack entries of that id.
        public int CountItems(int itemId)
        {
            StockEntry entry;
            if (stock.TryGetValue((short)itemId, out entry))
                return entry.count;
            int n = 0;
            foreach (SlotEntry slot in slots)
            {
                if (slot != null && slot.itemId == itemId)
                    ++n;
            }
            return n;
        }

        public void RefreshDrops()
        {
        }
    }

    // A counted story item: the entry of its first item and how many are held.
    public class StockEntry
    {
        public SlotEntry entry;
        public int count = 1;

        public StockEntry(SlotEntry entry)
        {
            this.entry = entry;
        }
    }

    // The two float statics of the bag's shop timers that the save keeps: the second timer's
    // remaining seconds and the stored value beside it.
    public static class BagTimerStatics
    {
        public static float secondTimer = 180f;
        public static float storedValue;
    }
}
