using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One item cell of the shop: bound to a position of one of the bag's lists, it shows the item
    // there and buys or sells it. A purchase is paid first: a refused payment changes nothing.
    public class ItemShopCell : MonoBehaviour, IMessageBoxHandler
    {
        public UiSprite itemSprite;
        public UiSprite gradeSprite;
        [System.NonSerialized] public GameObject gradeEffect;
        [System.NonSerialized] public SlotEntry entry;
        public bool keepEntry;
        public int index;
        // 0-4 the shop lists, 5 the plain offer, 6 the discounted offer, 7 the buy-back list, 8 the
        // backpack; another value (with keepEntry) is no list: its owner sets the entry, as the
        // item detail's comparison does.
        public int source;

        public const int kPlainOffer = 5;
        public const int kDiscountOffer = 6;
        public const int kBuyBack = 7;
        public const int kBackpack = 8;
        const byte kQuestionBox = 3;
        // The purchase statistics: coin prices by kind, Mithril prices at kind + 10, counts at kind + 33.
        const int kPremiumStats = 10;
        const int kCountStats = 33;
        const float kResale = 0.05f;
        const float kSupplyResale = 0.1f;

        public SlotEntry Entry { get { return entry; } set { entry = value; } }

        static ItemBag Bag { get { return GameApp.Instance.playerData.itemBag; } }

        void Start()
        {
            Bind();
        }

        // The entry at (source, index), null when the list is shorter.
        public static SlotEntry EntryAt(ItemBag bag, int source, int index)
        {
            List<SlotEntry> list = null;
            if (source >= 0 && source < ItemBag.kShopLists)
                list = bag.shopLists[source];
            else if (source == kPlainOffer)
                return bag.bonusEntry;
            else if (source == kDiscountOffer)
                return bag.offerEntry;
            else if (source == kBuyBack)
                list = bag.extraList;
            else if (source == kBackpack)
                list = bag.slots;
            return list != null && index >= 0 && index < list.Count ? list[index] : null;
        }

        public void Bind()
        {
            mDrawn = false;
            entry = null;
            if (gradeEffect != null)
                Destroy(gradeEffect);
            gradeEffect = null;
            if (!keepEntry)
                entry = EntryAt(Bag, source, index);
            bool premium = entry != null && entry.data != null && entry.data.marked;
            ShowTags(entry != null && entry.data != null, premium);
        }

        void ShowTags(bool any, bool premium)
        {
            Transform mithril = transform.Find(GameLiterals.ItemScreens.MithrilTag);
            Transform coin = transform.Find(GameLiterals.ItemScreens.CoinTag);
            if (mithril != null)
                mithril.gameObject.SetActive(any && premium);
            if (coin != null)
                coin.gameObject.SetActive(any && !premium);
        }

        // What the sprites show now: redrawn when the item, its picture or its quality changes.
        ItemData mShownItem;
        UiAtlas mShownAtlas;
        object mShownAtlasSource;
        string mShownSprite;
        int mShownQuality = -1;
        bool mDrawn;

        void Update()
        {
            Refresh();
        }

        // The engine's update of a cell on its own; the grid that built a cell turns the cell's own
        // update off and calls this for all of its cells from one update.
        public void Refresh()
        {
            ItemData item = entry == null ? null : entry.data;
            // An idle frame ends here on reference compares alone.
            if (mDrawn && (object)item == mShownItem && (item == null
                    || ((object)item.iconAtlas == mShownAtlasSource && (object)item.spriteName == (object)mShownSprite
                        && item.quality == mShownQuality && ((object)mShownAtlas == null || mShownAtlas))))
                return;
            if (itemSprite == null)
                return;
            UiAtlas atlas = ItemIcons.AtlasOf(item);
            string spriteName = item == null ? null : item.spriteName;
            int quality = item == null ? -1 : item.quality;
            if (mDrawn && item == mShownItem && atlas == mShownAtlas && spriteName == mShownSprite && quality == mShownQuality)
            {
                mShownAtlasSource = item == null ? null : item.iconAtlas;
                return;
            }
            mDrawn = true;
            mShownItem = item;
            mShownAtlas = atlas;
            mShownAtlasSource = item == null ? null : item.iconAtlas;
            mShownSprite = spriteName;
            mShownQuality = quality;
            if (atlas == null)
            {
                itemSprite.gameObject.SetActive(false);
                if (gradeSprite != null)
                    gradeSprite.gameObject.SetActive(false);
                ShowTags(false, false);
            }
            else
            {
                itemSprite.SetAtlas(atlas);
                itemSprite.SetSpriteName(item.spriteName);
                itemSprite.gameObject.SetActive(true);
                if (gradeSprite != null)
                {
                    gradeSprite.SetAtlas(atlas);
                    gradeSprite.SetSpriteName(item.GetQualityFrame());
                    gradeSprite.gameObject.SetActive(true);
                }
            }
            bool glows = item != null && (item.quality == 4 || item.quality == 5);
            if (!glows && gradeEffect != null)
            {
                Destroy(gradeEffect);
                gradeEffect = null;
            }
            if (glows && gradeEffect == null)
                gradeEffect = ItemSlot.SpawnQualityEffect(transform, item.quality, transform.Find(GameLiterals.ItemScreens.CellBackground));
        }

        public void OnClick()
        {
            OnTapped();
        }

        public void OnTapped()
        {
            if (ItemShopScreen.Instance != null)
                ItemShopScreen.Instance.SelectCell(this);
        }

        static int BaseId(ItemData d)
        {
            return d.prefixIds.Count == 0 ? -1 : d.prefixIds[0] % 100;
        }

        static bool SameChip(SlotEntry e, int baseId)
        {
            return e != null && e.data != null && e.data.kind == ItemData.kChipKind && BaseId(e.data) == baseId;
        }

        // Whether the hero already has a chip of the same base id (chip places or backpack).
        static bool OwnsChipLike(ItemData d)
        {
            ItemBag bag = Bag;
            int baseId = BaseId(d);
            for (int place = 6; place < ItemBag.kPlaces; ++place)
                if (SameChip(bag.places[place], baseId))
                    return true;
            foreach (SlotEntry e in bag.slots)
                if (SameChip(e, baseId))
                    return true;
            return false;
        }

        public bool CanBuy()
        {
            if (entry == null || entry.data == null)
                return false;
            ItemData d = entry.data;
            ItemShopScreen screen = ItemShopScreen.Instance;
            if (d.marked)
            {
                if (GameApp.Instance.profile.GetValue() < d.GetMithrilPrice())
                {
                    if (screen != null)
                        screen.ShowNotEnoughPremium();
                    return false;
                }
            }
            else if (GameApp.Instance.playerData.GetGold() < d.GetPrice())
            {
                if (screen != null)
                    screen.ShowNotEnoughGold();
                return false;
            }
            if (d.kind == ItemData.kChipKind && OwnsChipLike(d))
            {
                AskBuyDuplicate();
                return false;
            }
            return true;
        }

        // The discounted offer's stored price is its discounted one; bought, it resells as the
        // full price would. The percent is read within 0..99 so that it never divides by zero.
        public static int UndiscountedPrice(int price, int discountPercent)
        {
            int percent = Mathf.Clamp(discountPercent, 0, 99);
            return (int)(price / ((100 - percent) / 100f));
        }

        public void Buy(bool bagFull)
        {
            if (entry == null || entry.data == null)
                return;
            ItemData d = entry.data;
            PlayerData player = GameApp.Instance.playerData;
            bool counted = source != kBuyBack && d.kind != ItemData.kSupplyKind;
            int coinPrice = d.GetPrice();
            if (d.marked)
            {
                int price = d.GetMithrilPrice();
                if (!GameApp.Instance.profile.TrySpend(price))
                {
                    RefuseSpend(true);
                    return;
                }
                if (counted)
                    player.statList.AddTo(d.kind + kPremiumStats, price);
            }
            else
            {
                if (!player.TrySpendGold(coinPrice))
                {
                    RefuseSpend(false);
                    return;
                }
                if (counted)
                    player.statList.AddTo(d.kind, coinPrice);
            }
            AchievementProgress progress = source == kBuyBack ? AchievementProgress.Create(2, 3).SetAmount(1) : AchievementProgress.Create(0, 3).SetAmount(coinPrice);
            AchievementManager.Instance.AddProgress(progress);
            if (counted)
                player.statList.AddTo(d.kind + kCountStats, 1);
            d.marked = false;
            if (source != kBuyBack)
                d.SetPrice((int)(coinPrice * (d.kind == ItemData.kSupplyKind ? kSupplyResale : kResale)));
            ItemBag bag = player.itemBag;
            // A full bag (or no free slot after all) drops the item at the hero's feet.
            if (bagFull || !bag.PutInBackpack(entry))
            {
                if (ItemShopScreen.Instance != null)
                    ItemShopScreen.Instance.ShowBagFullNotice();
                if (GameApp.Instance.dropGenerator != null)
                    GameApp.Instance.dropGenerator.DropBesideHero(d);
            }
            RemoveFromSource(bag, d);
            if (ItemShopScreen.Instance != null)
                ItemShopScreen.Instance.SelectCell(null);
            entry = null;
        }

        static void RefuseSpend(bool premium)
        {
            Debug.Log("shop: the payment was refused; nothing bought");
            ItemShopScreen screen = ItemShopScreen.Instance;
            if (screen == null)
                return;
            if (premium)
                screen.ShowNotEnoughPremium();
            else
                screen.ShowNotEnoughGold();
        }

        void RemoveFromSource(ItemBag bag, ItemData d)
        {
            if (source >= 0 && source < ItemBag.kShopLists)
            {
                List<SlotEntry> list = bag.shopLists[source];
                if (index >= 0 && index < list.Count)
                    list[index] = null;
            }
            else if (source == kPlainOffer)
                bag.bonusEntry = null;
            else if (source == kDiscountOffer)
            {
                bag.offerEntry = null;
                d.SetPrice(UndiscountedPrice(d.GetPrice(), bag.offerDiscount));
            }
            else if (source == kBuyBack)
                bag.extraList.Remove(entry);
        }

        public void Sell()
        {
            if (entry == null || entry.data == null)
                return;
            ItemBag bag = Bag;
            // The shop's pages share their source numbers with the equipment group's: a cell showing
            // its shop list's own entry holds the merchant's item, not one of the player's to sell.
            if (source >= 0 && source < ItemBag.kShopLists && bag.shopLists[source].Contains(entry))
                return;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            switch (source)
            {
                case 0:
                {
                    if (index < 1 || index > 5)
                        return;
                    if (index != 5 && hero != null && !hero.HasWeaponChoice(this))
                        return;
                    bag.places[index - 1] = null;
                    bag.occupied[index - 1] = false;
                    // A sold gun leaves her hand now, not at the next level.
                    if (hero != null)
                        hero.OnWeaponEquipped();
                    break;
                }
                case 1:
                    bag.places[5] = null;
                    bag.occupied[5] = false;
                    if (hero != null)
                        hero.OnWeaponEquipped();
                    break;
                case 2:
                    if (index < 1 || index > 4)
                        return;
                    bag.places[5 + index] = null;
                    bag.occupied[5 + index] = false;
                    break;
                case kBackpack:
                    if (index >= 0 && index < bag.slots.Count)
                        bag.slots[index] = null;
                    break;
                default:
                    return;
            }
            bag.extraList.Add(entry);
            GameApp.Instance.playerData.AddRecordValue(entry.data.GetPrice());
            if (ItemShopScreen.Instance != null)
                ItemShopScreen.Instance.SelectCell(null);
            entry = null;
        }

        public void AskBuyDuplicate()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.BuyDuplicate), kQuestionBox, MessageId.BuyDuplicate);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (value == 0)
            {
                if (MessageBox.Instance != null)
                    MessageBox.Instance.Hide();
                if (panel != null && panel.MessageId == MessageId.BuyDuplicate && entry != null)
                    Buy(Bag.AllSlotsFilled());
            }
            else if (value == 1 && MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }
    }
}
