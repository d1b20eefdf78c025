using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Everything about one item: coloured name, level, price, picture in its quality frame, kind
    // and element marks, description or stat lines, and the quality 4/5 effect. SetItem hands it
    // the item; it redraws on the next frame after the item changed.
    public class ItemInfoPanel : MonoBehaviour
    {
        public UiLabel nameLabel;
        public UiLabel levelLabel;
        public GameObject levelRow;
        public GameObject priceRow;
        public UiLabel kindLabel;
        public UiLabel priceLabel;
        public UiLabel descriptionLabel;
        public Component descriptionBox;
        public UiSprite elementSprite;
        public UiSprite gradeFrameSprite;
        public UiSprite pictureSprite;
        public UiSprite kindSprite;
        public UiSprite currencySprite;
        public UiSprite gradeBackground;
        public GameObject showGroup;
        public ItemShopCell compareCell;
        public UiLabel compareLabel;
        public GameObject elementIconA;
        public GameObject elementIconB;
        public GameObject elementIconC;
        public GameObject noElementIcon;
        public ElementIconHolder statListHolder;
        public GameObject emptyMark;
        public ItemStatList statList;
        [System.NonSerialized] public ItemData item;
        [System.NonSerialized] public GameObject gradeEffect;
        [System.NonSerialized] public ItemData shownItem;
        // Colours the price by whether it can be paid.
        public bool showPrice;

        public static ItemInfoPanel Instance;

        static readonly string[] kKindSprites = { "kind_1", "kind_2", "kind_3", "kind_4", "kind_5", "kind_6", "kind_7", "kind_8" };
        static readonly string[] kElementSprites = { "element_1", "element_2", "element_3", "element_4", "element_5" };
        static readonly Vector3 kEffectScale = new Vector3(103f, 110f, 1f);
        // Nothing drawn yet: differs from every item, null included.
        static readonly ItemData kNothingShown = new ItemData();

        void OnEnable()
        {
            Instance = this;
            shownItem = kNothingShown;
            Clear();
        }

        void OnDisable()
        {
            if (Instance == this)
                Instance = null;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public static string GetKindSpriteName(int kind)
        {
            return kind >= 1 && kind <= 8 ? kKindSprites[kind - 1] : "";
        }

        public static string GetElementSpriteName(int element)
        {
            return element >= 1 && element <= 5 ? kElementSprites[element - 1] : "";
        }

        // The item's quality colour as label markup.
        public static string NameColour(ItemData d)
        {
            Color c = d.GetQualityColor();
            return "[" + Hex(c.r) + Hex(c.g) + Hex(c.b) + "]";
        }

        static string Hex(float channel)
        {
            return Mathf.Clamp(Mathf.RoundToInt(channel * 255f), 0, 255).ToString("x2", CultureInfo.InvariantCulture);
        }

        public static string ColouredName(ItemData d)
        {
            return NameColour(d) + d.GetDisplayName() + GameLiterals.ItemScreens.ColourEnd;
        }

        public void SetItem(ItemData value)
        {
            ItemData previous = item;
            item = value;
            ResetScroll(nameLabel);
            ResetScroll(compareLabel);
            if (value == null || value != previous)
                ShowElementIcons(false, false, false, false);
            if (statList != null)
                statList.Show(value);
        }

        static void ResetScroll(UiLabel label)
        {
            if (label == null)
                return;
            // Back to where the label was placed, not to its parent's origin: a name placed left of
            // it would start out of its window.
            UiLabelScroll scroll = label.GetComponent<UiLabelScroll>();
            if (scroll != null)
                scroll.ResetPosition();
        }

        void ShowElementIcons(bool a, bool b, bool c, bool none)
        {
            SetActive(elementIconA, a);
            SetActive(elementIconB, b);
            SetActive(elementIconC, c);
            SetActive(noElementIcon, none);
        }

        static void SetActive(GameObject go, bool on)
        {
            if (go != null && go.activeSelf != on)
                go.SetActive(on);
        }

        static void SetText(UiLabel label, string text)
        {
            if (label != null)
                label.text = text;
        }

        static void Enable(UiSprite sprite, bool on, string spriteName)
        {
            if (sprite == null)
                return;
            sprite.enabled = on;
            if (on && spriteName != null)
                sprite.SetSpriteName(spriteName);
        }

        static float Stat(ItemData d, int n)
        {
            return n < d.stats.Count ? d.stats[n].value : 0f;
        }

        // An element: for items of sections 1 and 2 the first of stats 11-13 above 0 (1-3).
        static int ElementOf(ItemData d)
        {
            if (d.bagSection != 1 && d.bagSection != 2)
                return 0;
            for (int e = 0; e < 3; ++e)
                if (Stat(d, 11 + e) > 0f)
                    return e + 1;
            return 0;
        }

        void Update()
        {
            if (item == shownItem)
                return;
            shownItem = item;
            if (item == null)
            {
                Clear();
                ShowComparison();
                return;
            }
            ItemData d = item;
            SetActive(levelRow, true);
            SetActive(priceRow, true);
            SetText(nameLabel, ColouredName(d));
            PlayerData player = GameApp.Instance.playerData;
            if (d.kind == ItemData.kChipKind)
            {
                SetText(levelLabel, "");
                SetActive(levelRow, false);
                SetActive(priceRow, false);
            }
            else
            {
                string level = GameLiterals.ItemScreens.LevelPrefix + d.level.ToString(CultureInfo.InvariantCulture);
                if (d.level > player.record.level)
                    level = GameLiterals.ItemScreens.Red + level + GameLiterals.ItemScreens.ColourEnd;
                SetText(levelLabel, level);
            }
            SetText(kindLabel, d.bagSection == 1 ? ((int)Stat(d, 4)).ToString(CultureInfo.InvariantCulture) : GameLiterals.ItemScreens.KindLine);
            if (currencySprite != null)
                currencySprite.SetSpriteName(d.marked ? GameLiterals.ItemScreens.MithrilIcon : GameLiterals.ItemScreens.BalanceIcon);
            SetText(priceLabel, PriceText(d, showPrice, player.GetGold(), GameApp.Instance.profile.GetValue()));
            bool described = d.bagSection < 1 || d.bagSection > 3;
            SetText(descriptionLabel, described ? d.GetStatText() : "");
            if (descriptionBox != null)
                SetActive(descriptionBox.gameObject, described);
            int element = ElementOf(d);
            Enable(elementSprite, element != 0, GetElementSpriteName(element));
            Enable(gradeFrameSprite, true, d.GetQualityFrame());
            SetActive(emptyMark, false);
            if (gradeBackground != null)
            {
                SetActive(gradeBackground.gameObject, true);
                gradeBackground.SetSpriteName(d.GetQualityFrame());
            }
            if (pictureSprite != null)
            {
                UiAtlas atlas = ItemIcons.AtlasOf(d);
                if (atlas != null)
                    pictureSprite.SetAtlas(atlas);
                Enable(pictureSprite, true, d.spriteName);
                pictureSprite.MakePixelPerfect();
            }
            if (showGroup != null)
                WidgetTools.SetActiveState(showGroup, true);
            PlaceKindSprite(d);
            UpdateElementIcons(d);
            if (d.quality != 4 && d.quality != 5 && gradeEffect != null)
            {
                Destroy(gradeEffect);
                gradeEffect = null;
            }
            if (gradeEffect == null && (d.quality == 4 || d.quality == 5))
            {
                gradeEffect = ItemSlot.SpawnQualityEffect(transform, d.quality, gradeFrameSprite != null ? gradeFrameSprite.transform : null);
                if (gradeEffect != null)
                    gradeEffect.transform.localScale = kEffectScale;
            }
            ShowComparison();
        }

        // The price, red when it cannot be paid (only with showPrice): Mithril for a marked item.
        public static string PriceText(ItemData d, bool showPrice, int balance, int mithril)
        {
            if (!showPrice)
                return d.GetPrice().ToString(CultureInfo.InvariantCulture);
            int price = d.marked ? d.GetMithrilPrice() : d.GetPrice();
            bool short_ = d.marked ? mithril < price : price > balance;
            string text = price.ToString(CultureInfo.InvariantCulture);
            return short_ ? GameLiterals.ItemScreens.Red + text + GameLiterals.ItemScreens.ColourEnd : text;
        }

        void PlaceKindSprite(ItemData d)
        {
            if (kindSprite == null)
                return;
            bool shown = d.bagSection == 1 || d.bagSection == 2;
            Enable(kindSprite, shown, GetKindSpriteName(d.kind));
            if (!shown || kindLabel == null)
                return;
            Vector3 p = kindSprite.transform.localPosition;
            float width = kindLabel.relativeSize.x * kindLabel.transform.localScale.x;
            p.x = kindLabel.transform.localPosition.x - width / 2f - kindSprite.transform.localScale.x;
            kindSprite.transform.localPosition = p;
        }

        void UpdateElementIcons(ItemData d)
        {
            if (d.bagSection == 1 || d.bagSection == 2)
            {
                bool none = d.kind == 7 || d.kind == 8;
                bool a = Stat(d, 11) > 0f, b = Stat(d, 12) > 0f, c = Stat(d, 13) > 0f;
                if (a || b || c)
                    none = false;
                ShowElementIcons(a, b, c, none);
            }
            else if (d.bagSection == 3)
                ShowElementIcons(Stat(d, 3) > 0f, Stat(d, 4) > 0f, Stat(d, 5) > 0f, false);
            if (statListHolder != null)
                statListHolder.updated = true;
        }

        void ShowComparison()
        {
            if (compareCell == null || compareLabel == null)
                return;
            SlotEntry e = compareCell.Entry;
            compareLabel.text = e != null && e.data != null ? ColouredName(e.data) : "";
        }

        public void Clear()
        {
            SetText(nameLabel, "");
            SetText(levelLabel, "");
            SetText(kindLabel, "");
            SetText(priceLabel, "");
            SetText(descriptionLabel, "");
            SetActive(levelRow, false);
            SetActive(priceRow, false);
            if (descriptionBox != null)
                SetActive(descriptionBox.gameObject, false);
            Enable(elementSprite, false, null);
            Enable(gradeFrameSprite, false, null);
            Enable(pictureSprite, false, null);
            Enable(kindSprite, false, null);
            if (showGroup != null)
                WidgetTools.SetActiveState(showGroup, false);
            SetActive(emptyMark, true);
            if (gradeBackground != null)
                SetActive(gradeBackground.gameObject, false);
            ShowElementIcons(false, false, false, false);
            if (gradeEffect != null)
                Destroy(gradeEffect);
            gradeEffect = null;
        }
    }

    // The container of the element icons: told when they were updated.
    public class ElementIconHolder : MonoBehaviour
    {
        public bool updated;
    }
}
