using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The four weapon-slot icons, current weapon first; refreshed at most every 0.2 s of game time
    // and only the sprites whose name changed are touched.
    public class WeaponSlotStrip : MonoBehaviour
    {
        const float kRefreshSeconds = 0.2f;
        // Item icons are drawn large in their atlas: they show at about half their pixel size.
        const float kIconShrink = 0.52f;

        // The HUD's strip, or null without a HUD.
        public static WeaponSlotStrip Current;

        public UiSprite[] slots = new UiSprite[0];
        public string[] shownNames = { "", "", "", "" };
        public float lastRefresh = float.NegativeInfinity;

        void OnEnable()
        {
            Current = this;
        }

        void OnDisable()
        {
            if (Current == this)
                Current = null;
        }

        void Update()
        {
            if (Time.time - lastRefresh < kRefreshSeconds)
                return;
            Refresh();
        }

        // At once, not at the next period: a rebuilt loadout shows in the frame it was made.
        public void Refresh()
        {
            lastRefresh = Time.time;
            string[] names = UserStateHUD.Instance.BuildWeaponSlotSprites();
            for (int i = 0; i < names.Length && i < shownNames.Length; ++i)
            {
                if (names[i] == shownNames[i])
                    continue;
                shownNames[i] = names[i];
                if (i < slots.Length && slots[i] != null)
                    SetIcon(slots[i], names[i]);
            }
        }

        // The empty and locked places and the kind marks keep their pixel size; an item's icon,
        // drawn large, is shrunk.
        public static void SetIcon(UiSprite sprite, string name)
        {
            bool item = IsItemIcon(name);
            UiAtlas atlas = AtlasFor(name);
            if (atlas != null)
                sprite.SetAtlas(atlas);
            sprite.spriteName = name;
            sprite.MakePixelPerfect();
            if (item)
                sprite.transform.localScale *= kIconShrink;
        }

        public static bool IsItemIcon(string name)
        {
            return name != null && name.StartsWith(GameLiterals.Hud.ItemIconPrefix);
        }

        // The items' atlas for an item's icon, the HUD's for the rest; null when it cannot load.
        public static UiAtlas AtlasFor(string name)
        {
            var carrier = (IsItemIcon(name) ? ItemIcons.LoadAtlas() : Resources.Load(GameLiterals.ResourcePaths.GameAtlas)) as GameObject;
            return carrier != null ? carrier.GetComponent<UiAtlas>() : null;
        }
    }
}
