using TarneEngine;

namespace TarneGame
{
    // The small icon objects of the item screens, made from one prefab.
    public partial class DropGenerator
    {
        const string kIconFolder = "Ui";
        const string kIconPrefab = "ItemIcon";
        const string kIconLayer = "UI";
        const string kCurrencyIcon = "icon_currency";
        // Qualities 2 to 5; any other the default frame.
        static readonly string[] s_IconFrames = { "frame_green", "frame_blue", "frame_purple", "frame_orange" };
        const string kDefaultIconFrame = "frame_white";
        const int kTierOneKindA = 9;
        const int kTierOneKindB = 10;

        // Null when the prefab is missing.
        static ItemIcon InstantiateIcon(string itemName)
        {
            GameObject prefab = ResourceLoader.LoadLocalized(kIconFolder, kIconPrefab);
            if (prefab == null)
            {
                Debug.LogError(kLog + "no item icon prefab");
                return null;
            }
            var go = (GameObject)Object.Instantiate(prefab);
            ItemIcon icon = go.GetComponent<ItemIcon>();
            if (icon == null)
            {
                Debug.LogError(kLog + "the item icon prefab has no icon component");
                Object.Destroy(go);
                return null;
            }
            icon.SetName(itemName);
            // No layer bears the name in a project that leaves the built-in layers unnamed: the
            // prefab's own widget layer stays.
            int layer = LayerMask.NameToLayer(kIconLayer);
            if (layer >= 0)
                go.layer = layer;
            return icon;
        }

        static void SetFrame(ItemIcon icon, string frame)
        {
            if (icon.frameSprite != null)
                icon.frameSprite.SetSpriteName(frame);
        }

        public static string IconFrameFor(int quality)
        {
            return quality >= 2 && quality <= 5 ? s_IconFrames[quality - 2] : kDefaultIconFrame;
        }

        // With a pickup the icon shows its item and that item's frame; without, the quality's frame.
        public GameObject BuildItemIcon(int quality, string itemName, ItemPickup pickup)
        {
            ItemIcon icon = InstantiateIcon(itemName);
            if (icon == null)
                return null;
            if (pickup != null)
            {
                icon.SetItem(pickup.data);
                icon.ShowPicture(pickup.data.iconName);
                SetFrame(icon, pickup.data.GetQualityFrame());
            }
            else
            {
                icon.SetItem(null);
                SetFrame(icon, IconFrameFor(quality));
            }
            return icon.gameObject;
        }

        // A lottery card's face: the grade's frame with the card's label. A card is a picture on
        // the machine's ring or the board's carousel, with no item to detail: it takes no touch, so
        // that a finger on it reaches the ring or the carousel beneath.
        public GameObject CreatePrizeModel(int grade, string label)
        {
            return AsPicture(BuildItemIcon(grade, label, null));
        }

        public GameObject CreateBonusModel()
        {
            GameObject model = AsPicture(BuildItemIcon(5, GameLiterals.ScreenTexts.LotteryBonusLabel, null));
            if (model != null)
                SetFrame(model.GetComponent<ItemIcon>(), GameLiterals.Lottery.BonusFrame);
            return model;
        }

        static GameObject AsPicture(GameObject icon)
        {
            if (icon != null)
                foreach (Collider c in icon.GetComponentsInChildren<Collider>(true))
                    c.enabled = false;
            return icon;
        }

        public GameObject CreateItemIcon(int quality, string itemName)
        {
            return BuildItemIcon(quality, itemName, null);
        }

        public GameObject CreatePickupIcon(ItemPickup pickup)
        {
            return BuildItemIcon(pickup.quality, pickup.data.iconName, pickup);
        }

        // Null for an item the item table lacks, logged.
        public GameObject CreateItemIconById(short itemId, int tier)
        {
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError(kLog + "no item " + itemId + ", no icon");
                return null;
            }
            if (item.value3 == kTierOneKindA || item.value3 == kTierOneKindB)
                tier = 1;
            return BuildItemIcon(item.value6, item.name + tier.ToString(System.Globalization.CultureInfo.InvariantCulture), null);
        }

        public GameObject CreateCurrencyIcon()
        {
            ItemIcon icon = InstantiateIcon(kCurrencyIcon);
            if (icon == null)
                return null;
            SetFrame(icon, kCurrencyIcon);
            return icon.gameObject;
        }
    }
}
