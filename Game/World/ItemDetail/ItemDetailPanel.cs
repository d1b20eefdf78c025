using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One view of the item detail popup: fills its widgets from an item and passes its action on.
    public abstract class ItemDetailPanel : MonoBehaviour
    {
        const string kNeutralCode = "[ffffff]";
        const string kCloseCode = "[-]";
        // Qualities 2 to 5; the neutral code for any other.
        static readonly string[] s_QualityCodes = { "[40ee70]", "[40b8ee]", "[c640ee]", "[e87828]" };
        // The comparison pairs: A when the item falls short of the reference, B when it beats it
        // (the flag turns which side of the comparison is the better one).
        const string kPairAOpen = "[ff5a4f]";
        const string kPairBOpen = "[50e060]";
        static readonly Color s_LevelTooHigh = new Color(1f, 0f, 0f, 1f);
        static readonly Color s_LevelReached = new Color(0f, 0f, 0f, 1f);

        public ItemDetailListener listener;
        // The item last shown.
        protected ItemData shown;

        public ItemData Shown { get { return shown; } }

        public abstract void Fill(ItemData item);

        public void ShowItem(ItemData item)
        {
            shown = item;
            Fill(item);
        }

        public void SetListener(ItemDetailListener value)
        {
            listener = value;
        }

        public void NotifyListener()
        {
            if (listener != null)
                listener.OnItemAction();
        }

        public static string ColouredName(ItemData item, string text)
        {
            int q = item == null ? 0 : item.quality;
            string open = q >= 2 && q <= 5 ? s_QualityCodes[q - 2] : kNeutralCode;
            return open + text + kCloseCode;
        }

        // Equal values and not-a-number give the neutral pair whatever the flag.
        public static string CompareText(string text, double reference, double value, bool flag)
        {
            string open = kNeutralCode;
            if (reference < value)
                open = flag ? kPairAOpen : kPairBOpen;
            else if (reference > value)
                open = flag ? kPairBOpen : kPairAOpen;
            return open + text + kCloseCode;
        }

        // Red while the player is below the item's level.
        public static Color LevelColour(int level)
        {
            PlayerData data = GameApp.Instance.playerData;
            return data != null && data.record.level < level ? s_LevelTooHigh : s_LevelReached;
        }

        public static string QualityFrameOf(ItemData item)
        {
            return item.GetQualityFrame();
        }

        protected static string Decimal(int value)
        {
            return value.ToString(CultureInfo.InvariantCulture);
        }

        protected static void SetText(UiLabel label, string text)
        {
            if (label != null)
                label.SetText(text);
        }

        protected static void Hide(GameObject go)
        {
            if (go != null)
                go.SetActive(false);
        }
    }

    // The panels with the common item summary: name, level, price, the quality frame and icon, the
    // sub-kind sprite and the backpack switch (its second object shown when every slot is filled).
    public abstract class ItemSummaryPanel : ItemDetailPanel
    {
        const string kLevelText = "Lv ";
        const string kAtlasFolder = "Atlases";
        const string kAtlasName = "Items";
        // Sub-kinds 1 to 5.
        static readonly string[] s_SubKindSprites = { "subkind_1", "subkind_2", "subkind_3", "subkind_4", "subkind_5" };

        public UiLabel nameLabel;
        public UiLabel levelLabel;
        public UiLabel priceLabel;
        public UiSprite frameSprite;
        public UiSprite iconSprite;
        public UiSprite subKindSprite;
        public GameObject bagRoom;
        public GameObject bagFull;

        public static string SubKindSprite(int subKind)
        {
            return subKind >= 1 && subKind <= s_SubKindSprites.Length ? s_SubKindSprites[subKind - 1] : "";
        }

        protected virtual void Start()
        {
            Hide(bagRoom);
            Hide(bagFull);
        }

        public override void Fill(ItemData item)
        {
            SetText(nameLabel, ColouredName(item, item.GetDisplayName()));
            if (levelLabel != null)
            {
                levelLabel.SetText(kLevelText + Decimal(item.level));
                levelLabel.SetColor(LevelColour(item.level));
            }
            SetText(priceLabel, Decimal(item.GetPrice()));
            var atlasObject = ResourceLoader.LoadLocalizedOfType(kAtlasFolder, kAtlasName, typeof(GameObject)) as GameObject;
            UiAtlas atlas = atlasObject == null ? null : atlasObject.GetComponent<UiAtlas>();
            SetSprite(frameSprite, atlas, QualityFrameOf(item));
            SetSprite(iconSprite, atlas, item.iconName);
            if (subKindSprite != null)
                subKindSprite.SetSpriteName(SubKindSprite(item.subKind));
            bool full = GameApp.Instance.playerData.itemBag.AllSlotsFilled();
            if (bagRoom != null)
                bagRoom.SetActive(!full);
            if (bagFull != null)
                bagFull.SetActive(full);
        }

        static void SetSprite(UiSprite sprite, UiAtlas atlas, string name)
        {
            if (sprite == null)
                return;
            if (atlas != null)
                sprite.SetAtlas(atlas);
            sprite.SetSpriteName(name);
        }

        // Shows each indicator whose stat is above 0, and their holder with the first shown.
        protected void ShowIndicators(ItemData item, GameObject holder, GameObject[] indicators, int firstStat)
        {
            for (int i = 0; i < indicators.Length; ++i)
            {
                int position = firstStat + i;
                if (indicators[i] == null || position >= item.stats.Count || !(item.stats[position].value > 0f))
                    continue;
                indicators[i].SetActive(true);
                if (holder != null && !holder.activeSelf)
                    holder.SetActive(true);
            }
        }

        protected void HideIndicators(GameObject[] indicators)
        {
            foreach (GameObject go in indicators)
                Hide(go);
        }
    }

    // Only the coloured name: the quest items.
    public class NameDetailPanel : ItemDetailPanel
    {
        public UiLabel nameLabel;

        public override void Fill(ItemData item)
        {
            SetText(nameLabel, ColouredName(item, item.GetDisplayName()));
        }
    }

    // The summary and the stat description: chips.
    public class StatTextDetailPanel : ItemSummaryPanel
    {
        public UiLabel statLabel;

        public override void Fill(ItemData item)
        {
            base.Fill(item);
            SetText(statLabel, item.GetStatText());
        }
    }

    // The summary and the stat description: the usable items.
    public class TypedDetailPanel : ItemSummaryPanel
    {
        public UiLabel statLabel;

        public override void Fill(ItemData item)
        {
            base.Fill(item);
            SetText(statLabel, item.GetStatText());
        }
    }

    // Gear: the indicators of stats 3 to 5 and its stats 0 to 2 against the weapon in hand.
    public class GearDetailPanel : ItemSummaryPanel
    {
        public GameObject indicatorHolder;
        public GameObject[] indicators = new GameObject[3];
        public UiLabel[] compareLabels = new UiLabel[3];

        protected override void Start()
        {
            base.Start();
            HideIndicators(indicators);
        }

        public override void Fill(ItemData item)
        {
            base.Fill(item);
            HideIndicators(indicators);
            ShowIndicators(item, indicatorHolder, indicators, 3);
            CompareStats();
        }

        public void CompareStats()
        {
            if (shown == null)
                return;
            double[] references = WeaponDetailPanel.HeldWeaponValues();
            for (int i = 0; i < compareLabels.Length && i < shown.stats.Count; ++i)
            {
                float value = shown.stats[i].value;
                SetText(compareLabels[i], CompareText(Decimal((int)value), references[i], value, i == 2));
            }
        }
    }

    // A weapon: the indicators of stats 11 to 13, its stats against the weapon in hand, and how many
    // of its kind the player holds.
    public class WeaponDetailPanel : ItemSummaryPanel
    {
        const string kIntervalFormat = "0.00";
        const float kNoWeaponInterval = 10000f;

        public GameObject indicatorHolder;
        public GameObject[] indicators = new GameObject[3];
        public UiLabel[] compareLabels = new UiLabel[3];
        public UiLabel countLabel;

        // Damage, clip size and fire interval of the local player's weapon; 0, 0 and 10000 without one.
        public static double[] HeldWeaponValues()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            Weapon weapon = hero == null ? null : hero.currentWeapon;
            if (weapon == null)
                return new double[] { 0, 0, kNoWeaponInterval };
            return new double[] { (int)weapon.Damage, weapon.ClipSize, weapon.FireInterval };
        }

        protected override void Start()
        {
            base.Start();
            HideIndicators(indicators);
        }

        public override void Fill(ItemData item)
        {
            base.Fill(item);
            HideIndicators(indicators);
            ShowIndicators(item, indicatorHolder, indicators, 11);
            CompareWithWeapon();
            if (countLabel != null)
            {
                PlayerData data = GameApp.Instance.playerData;
                int kind = item.kind;
                int held = kind >= 1 && kind <= CharacterRecord.kKinds ? data.record.stock[kind - 1] : 0;
                WorldState world = GameApp.Instance.worldState;
                LocalHero hero = world == null ? null : world.LocalPlayer;
                if (hero != null)
                    held += hero.SumListedOfKind(kind);
                countLabel.SetText(Decimal(held));
            }
        }

        public void CompareWithWeapon()
        {
            if (shown == null || shown.stats.Count < 3)
                return;
            double[] references = HeldWeaponValues();
            for (int i = 0; i < 2 && i < compareLabels.Length; ++i)
            {
                int value = (int)shown.stats[i].value;
                SetText(compareLabels[i], CompareText(Decimal(value), (int)references[i], value, false));
            }
            if (compareLabels.Length > 2)
            {
                double reciprocal = 1.0 / shown.stats[2].value;
                SetText(compareLabels[2], CompareText(reciprocal.ToString(kIntervalFormat, CultureInfo.InvariantCulture), 1.0 / references[2], reciprocal, false));
            }
        }
    }
}
