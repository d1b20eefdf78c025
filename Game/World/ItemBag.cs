using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The player's inventory: the ten equipment places, the backpack slots, the counted story items
    // by id and the merchant's lists. Dealing the offers (shopLists[4]) fills bonusEntry and
    // offerEntry too; a restock empties bonusEntry.
    public class ItemBag
    {
        public const int kPlaces = 10;
        public const int kShopLists = 5;
        public const int kArmourySection = 1;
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
        // Set by a read save until the next level resumes the world's restock countdown from
        // restockRemaining (WorldState.ResumeRestock).
        public bool restockLoaded;
        // The loadout slot of the weapon in hand.
        public byte selectedSlot;
        // While set, the hero's level-based maximum health is scaled by the health-factor table's
        // entry at healthFactorIndex.
        public bool healthFactorSet;
        public byte healthFactorIndex;

        // The sixth equipment place: the close-screen lesson waits for an item to be put there.
        public const int kSixthPlace = 5;

        public bool SixthSlotFilled { get { return occupied[kSixthPlace]; } }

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

        // Copies the open equipment screen: its place widgets (locked places become empty) and its
        // backpack grid. An entry riding the cursor is counted at the slot it came from, so that a
        // save during a drag keeps it.
        public void RefreshEquipment()
        {
            EquipmentScreen screen = EquipmentScreen.current;
            if (screen == null)
                return;
            for (int place = 0; place < kPlaces; ++place)
            {
                EquipmentPlaceSlot widget = screen.Place(place);
                SlotEntry e = widget != null && IsPlaceOpen(place) ? widget.entry : null;
                places[place] = e;
                occupied[place] = e != null;
            }
            if (screen.backpackGrid != null)
            {
                slots.Clear();
                slots.AddRange(screen.backpackGrid.Items());
            }
            SlotEntry held = ItemSlot.held;
            ItemSlot from = ItemSlot.source;
            if (held == null || from == null || Holds(held))
                return;
            var fromPlace = from as EquipmentPlaceSlot;
            int placeIndex = fromPlace == null ? -1 : System.Array.IndexOf(screen.PlaceWidgets, fromPlace);
            if (placeIndex >= 0 && places[placeIndex] == null)
            {
                places[placeIndex] = held;
                occupied[placeIndex] = true;
            }
            var fromSlot = from as BackpackSlot;
            if (fromSlot != null && fromSlot.index >= 0 && fromSlot.index < slots.Count && slots[fromSlot.index] == null)
                slots[fromSlot.index] = held;
        }

        bool Holds(SlotEntry e)
        {
            return System.Array.IndexOf(places, e) >= 0 || slots.Contains(e);
        }

        // -1 for a place that is always open.
        // A plain walk: the generic search goes through the equality comparer, and the stat
        // recomputation asks every frame.
        public static int LockIndex(int place)
        {
            int[] lockable = lockablePlaces;
            for (int i = 0; i < lockable.Length; ++i)
                if (lockable[i] == place)
                    return i;
            return -1;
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
            restockLoaded = false;
            healthFactorSet = false;
            healthFactorIndex = 0;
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
            healthFactorSet = other.healthFactorSet;
            healthFactorIndex = other.healthFactorIndex;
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

        // The items in the backpack and the equipment places.
        public int HeldCount()
        {
            int n = 0;
            foreach (SlotEntry e in slots)
                if (e != null)
                    ++n;
            foreach (bool o in occupied)
                if (o)
                    ++n;
            return n;
        }

        public const int kPotionSection = 5;
        const string kLog = "bag: ";
        const int kPotionAchievement = 16;

        public int FirstFreeSlot()
        {
            for (int i = 0; i < slotCount && i < slots.Count; ++i)
                if (slots[i] == null)
                    return i;
            return -1;
        }

        // Into the first free backpack slot; false when the backpack is full.
        public bool PutInBackpack(SlotEntry entry)
        {
            int slot = FirstFreeSlot();
            if (slot < 0)
                return false;
            slots[slot] = entry;
            return true;
        }

        bool Free(int place)
        {
            return !occupied[place] && IsPlaceOpen(place);
        }

        // The equipment places of a pickup category: 0 places 0-3, 1 place 4, 2 place 5, 3 places 6-9.
        public static int[] PlacesOf(int category)
        {
            switch (category)
            {
                case 0: return new[] { 0, 1, 2, 3 };
                case 1: return new[] { 4 };
                case 2: return new[] { 5 };
                case 3: return new[] { 6, 7, 8, 9 };
            }
            return new int[0];
        }

        // The first open, unoccupied place of the category, else -1.
        public int FreePlace(int category)
        {
            foreach (int place in PlacesOf(category))
                if (Free(place))
                    return place;
            return -1;
        }

        public bool HasFreePlace(int category)
        {
            return FreePlace(category) >= 0;
        }

        public void Wear(int place, SlotEntry entry)
        {
            places[place] = entry;
            occupied[place] = true;
        }

        public bool AllSlotsFilled()
        {
            return FirstFreeSlot() < 0 && slots.Count >= slotCount;
        }

        // The flags only: locked places 2 and 3 count too.
        public bool AnyFirstPlacesOccupied()
        {
            return occupied[0] || occupied[1] || occupied[2] || occupied[3];
        }

        public SlotEntry FindFirstInSection(int section)
        {
            foreach (SlotEntry slot in slots)
                if (slot != null && slot.data != null && slot.data.bagSection == section)
                    return slot;
            return null;
        }

        public bool HasPotion()
        {
            return FindFirstInSection(kPotionSection) != null;
        }

        public bool UsePotion()
        {
            return UseEntry(FindFirstInSection(kPotionSection));
        }

        // Only a usable item (section 5): its slot is freed and the hero healed by its first stat.
        public bool UseEntry(SlotEntry entry)
        {
            if (entry == null || entry.data == null || entry.data.bagSection != kPotionSection)
                return false;
            int slot = slots.IndexOf(entry);
            if (slot < 0)
                return false;
            slots[slot] = null;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null && entry.data.stats.Count > 0)
                hero.HealWithEffect(entry.data.stats[0].value);
            AchievementProgress progress = AchievementProgress.Create(kPotionAchievement, AchievementProgress.kReport);
            progress.amount = 0;
            progress.subject = 1;
            AchievementManager.Instance.AddProgress(progress);
            return true;
        }

        public bool HasItems(int itemId, int n)
        {
            return CountItems(itemId) >= n;
        }

        // Frees up to n backpack slots of the id, then drops the id's whole stock entry.
        public void RemoveItems(int itemId, int n)
        {
            if (!HasItems(itemId, n))
                return;
            for (int i = 0; i < slots.Count && n > 0; ++i)
                if (slots[i] != null && slots[i].itemId == itemId)
                {
                    slots[i] = null;
                    --n;
                }
            stock.Remove((short)itemId);
        }

        public void AddItem(int itemId)
        {
            AddStock(itemId, true);
        }

        // Online, an item of a quest the player does not hold is refused.
        public void AddStock(int itemId, bool checkQuest)
        {
            if (checkQuest && GameApp.Instance.netSession.IsOnline() && !HoldsQuestOf(itemId))
            {
                Debug.Log(kLog + "item " + itemId + " refused: its quest is not held");
                return;
            }
            StockEntry entry;
            if (stock.TryGetValue((short)itemId, out entry))
                ++entry.count;
            else
                stock[(short)itemId] = new StockEntry(new SlotEntry(itemId, new ItemData()));
        }

        // Whether the local quest log counts the item.
        public static bool HoldsQuestOf(int itemId)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            return log != null && log.HasCounter(itemId);
        }

        public void ClearShop()
        {
            for (int i = 0; i < 4; ++i)
                shopLists[i].Clear();
            bonusEntry = null;
        }

        // A new offers period of 1200-2400 s; its end will be announced again.
        public float NewOfferPeriod()
        {
            float period = Random.Range(1200f, 2400f);
            OffersCooldownBadge.OfferPeriod = period;
            WorldState world = GameApp.Instance.worldState;
            if (world != null)
                world.rewardNoticeShown = false;
            return period;
        }

        public const float kRestockSeconds = 600f;

        // Whether the merchant's two rolled sections hold anything.
        public bool HasShopItems()
        {
            foreach (int section in s_RolledSections)
                foreach (SlotEntry entry in shopLists[section])
                    if (entry != null)
                        return true;
            return false;
        }

        static readonly int[] s_RolledSections = { 0, 3 };

        public void RefreshShop()
        {
            // Items are rolled by the drop generator a level makes; a level gained outside one (a
            // test's bare scene) leaves the shop as it is.
            if (GameApp.Instance.dropGenerator == null)
                return;
            ClearShop();
            int level = GameApp.Instance.playerData.record.level;
            GenerateShopItems(0, level, 16);
            GenerateShopItems(3, level, 9);
            // An open shop on a page of the cleared lists would go on showing their old entries.
            ItemShopScreen shop = ItemShopScreen.Instance;
            int page = shop == null ? -1 : shop.state;
            if (page == ItemShopScreen.kMainPage || page == ItemShopScreen.kArmouryPage || page == ItemShopScreen.kAuthoredPage
                || page == ItemShopScreen.kBuyBackPage)
                shop.SetState(page);
            WorldState world = GameApp.Instance.worldState;
            if (world != null)
                world.dropTimer.Start(kRestockSeconds, false);
            GameApp.Instance.SaveAll();
        }

        // The merchant's items of a section: rolled like drops on a carrier object that is then
        // destroyed. Dealing the offers (section 4) deals the two special offers with them.
        public void GenerateShopItems(int section, int level, int count)
        {
            if (section < 0 || section >= kShopLists)
                return;
            if (section == 4)
                shopLists[4].Clear();
            for (int i = 0; i < count; ++i)
            {
                SlotEntry entry = RollShopItem(section, level);
                if (entry != null)
                    shopLists[section].Add(entry);
            }
            if (section == 4)
                DealSpecialOffers(level);
        }

        // The plain offer is one more roll of the offers; the discounted one a coin item whose
        // stored price is already cut by offerDiscount percent (a purchase restores its worth).
        void DealSpecialOffers(int level)
        {
            bonusEntry = RollShopItem(4, level);
            offerEntry = RollShopItem(4, level);
            offerDiscount = 0;
            if (offerEntry == null)
                return;
            offerDiscount = (byte)Random.Range(GameLiterals.ItemScreens.OfferDiscountLeast, GameLiterals.ItemScreens.OfferDiscountMost + 1);
            ItemData data = offerEntry.data;
            data.marked = false;
            data.discount = 0;
            data.SetPrice(data.GetPrice() * (100 - offerDiscount) / 100);
        }

        // One item of a section, null when the drop generator made no pickup.
        SlotEntry RollShopItem(int section, int level)
        {
            DropGenerator drops = GameApp.Instance.dropGenerator;
            var carrier = new GameObject("ShopItem");
            int d = Random.Range(0, 2);
            if (d >= level)
                d = level - 1;
            byte itemLevel = (byte)(level - d);
            int category;
            int kind;
            ShopCategoryAndKind(Random.Range(0, 100), level, out category, out kind);
            if (category == 0)
            {
                kind = Random.Range(1, 9);
                if (level < 9 && kind == 7)
                    kind = Random.Range(1, 7);
                if (kind == 8)
                    category = 1;
            }
            if (section == 3)
            {
                category = 4;
                kind = 11;
            }
            int quality = ShopQuality(section, Random.Range(0, 100));
            string model = "";
            int variant = 1;
            byte ignored = 0;
            drops.MapItemKind(kind, ref model, ref variant, ref ignored);
            if (category >= 4 && category <= 6)
                quality = 1;
            ItemPickup pickup = drops.SpawnDropObject(carrier, itemLevel, kind, (byte)variant, quality, 0);
            SlotEntry entry = null;
            if (pickup != null)
            {
                ItemData data = pickup.data;
                data.SetPrice(data.GetPrice() * (category == 1 || category == 4 ? 10 : 20));
                entry = new SlotEntry(0, data);
                if (section == 4 && Random.Range(0, 100) < (category == 3 ? 100 : 50))
                {
                    data.marked = true;
                    if (Random.Range(0, 2) == 0)
                        data.discount = Random.Range(5, 11);
                }
            }
            Object.Destroy(carrier);
            return entry;
        }

        // The armoury's page: a weapon of each type the merchant's rolls leave out or make only by
        // chance, of its first grade, stocked as the page opens on a list a restock emptied, so that
        // the rolled pages keep their draws. A bought cell stays empty until the next restock.
        public void StockArmoury(int level)
        {
            List<SlotEntry> list = shopLists[kArmourySection];
            DropGenerator drops = GameApp.Instance.dropGenerator;
            if (list.Count != 0 || drops == null)
                return;
            int[,] kinds = GameLiterals.ItemScreens.ArmouryKinds;
            for (int i = 0; i < kinds.GetLength(0); ++i)
            {
                string model = DropGenerator.FirstWeaponRow(kinds[i, 0]);
                if (model == null)
                {
                    Debug.LogError(kLog + "the armoury's weapon type " + kinds[i, 0] + " has no item row");
                    continue;
                }
                var carrier = new GameObject("ArmouryItem");
                ItemPickup pickup = drops.SpawnDropObject(carrier, (byte)level, kinds[i, 1], model, GameLiterals.ItemScreens.ArmouryQuality, 0);
                if (pickup != null)
                {
                    pickup.data.SetPrice(pickup.data.GetPrice() * GameLiterals.ItemScreens.ArmouryPricePercent / 100);
                    list.Add(new SlotEntry(0, pickup.data));
                }
                Object.Destroy(carrier);
            }
            StockArmouryElementWeapon(list, drops, level);
            StockArmouryChip(list, drops, level, ChipPickup.FirstChipKey);
            StockArmouryChip(list, drops, level, GameLiterals.ItemScreens.ArmouryMagazineChip);
        }

        // The pistol of the fixed element prefix. Its roll, which the prefix replaces, draws no
        // number from the generator the fights share, as the magazine chip's.
        static void StockArmouryElementWeapon(List<SlotEntry> list, DropGenerator drops, int level)
        {
            int type = GameLiterals.ItemScreens.ArmouryElementWeapon;
            string model = DropGenerator.FirstWeaponRow(type);
            if (model == null)
            {
                Debug.LogError(kLog + "the armoury's element weapon type " + type + " has no item row");
                return;
            }
            var carrier = new GameObject("ArmouryElementItem");
            GearPickup undrawn = carrier.AddComponent<GearPickup>();
            undrawn.data = new ItemData();
            undrawn.draw = LowestDraw;
            var gear = drops.SpawnDropObject(carrier, (byte)level, type, model, GameLiterals.ItemScreens.ArmouryQuality, 0) as GearPickup;
            if (gear != null && gear.SetOnlyPrefix(GameLiterals.ItemScreens.ArmouryElementPrefix))
            {
                gear.data.SetPrice(gear.data.GetPrice() * GameLiterals.ItemScreens.ArmouryPricePercent / 100);
                list.Add(new SlotEntry(0, gear.data));
            }
            Object.Destroy(carrier);
        }

        // Chips come by chance and only from level 3 in the merchant's rolls; the armoury keeps
        // two of fixed prefixes: the first chip prefix's and the magazine's.
        static void StockArmouryChip(List<SlotEntry> list, DropGenerator drops, int level, short prefix)
        {
            var carrier = new GameObject("ArmouryChip");
            // The magazine chip's roll, which its fixed prefix replaces, draws no number from the
            // generator the fights share: the fights after a visit keep the course they had.
            if (prefix != ChipPickup.FirstChipKey)
            {
                ChipPickup undrawn = carrier.AddComponent<ChipPickup>();
                undrawn.data = new ItemData();
                undrawn.draw = LowestDraw;
            }
            ChipPickup chip = drops.SpawnDropObject(carrier, (byte)level, ItemData.kChipKind, GameLiterals.ItemScreens.ArmouryChip,
                                                    GameLiterals.ItemScreens.ArmouryChipQuality, 0) as ChipPickup;
            if (chip != null)
            {
                if (prefix == ChipPickup.FirstChipKey)
                    chip.SetFirstChipPrefix();
                else
                    chip.SetOnlyChipPrefix(prefix);
                chip.data.SetPrice(chip.data.GetPrice() * GameLiterals.ItemScreens.ArmouryPricePercent / 100);
                list.Add(new SlotEntry(0, chip.data));
            }
            Object.Destroy(carrier);
        }

        static int LowestDraw(int min, int max)
        {
            return min;
        }

        // Category 2 (kind 9) below 12.5, category 3 (kind 10) below 22 from level 3 on, else 0.
        public static void ShopCategoryAndKind(int r, int level, out int category, out int kind)
        {
            category = 0;
            kind = 0;
            if (r < 12.5f)
            {
                category = 2;
                kind = 9;
            }
            else if (r < 22 && level >= 3)
            {
                category = 3;
                kind = 10;
            }
        }

        public static int ShopQuality(int section, int q)
        {
            if (section == 2)
                return q < 5 ? 5 : q < 15 ? 4 : q < 35 ? 3 : q < 90 ? 2 : 1;
            if (section == 4)
                return q < 15 ? 5 : q < 65 ? 4 : 3;
            return q < 3 ? 4 : q < 18 ? 3 : 2;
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
