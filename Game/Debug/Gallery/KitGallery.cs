using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Writes "KitGallery: <object> <message> <argument>" for each widget message its object gets,
    // and keeps the lines for the scenarios.
    public class KitGalleryLog : MonoBehaviour
    {
        public static readonly List<string> Lines = new List<string>();

        void Write(string message, object argument)
        {
            string text = argument is GameObject ? ((GameObject)argument).name : argument != null ? argument.ToString() : "";
            string line = "KitGallery: " + name + " " + message + " " + text;
            Lines.Add(line.TrimEnd());
            TarneLogWriter.WriteStringToTarneLog(line.TrimEnd() + "\n");
        }

        void OnPress(bool pressed) { Write("OnPress", pressed); }
        void OnClick() { Write("OnClick", null); }
        void OnDoubleClick() { Write("OnDoubleClick", null); }
        void OnDrag(Vector2 delta) { Write("OnDrag", Mathf.RoundToInt(delta.magnitude)); }
        void OnDrop(GameObject dropped) { Write("OnDrop", dropped); }
    }

    // The test level KitGallery: the kit's widgets at known canvas places, for the touch and
    // screenshot scenarios.
    public class KitGallery : MonoBehaviour
    {
        public static readonly Color ButtonFill = new Color32(0x3b, 0x6f, 0xb6, 255);
        public static readonly Color BarFill = new Color32(0xc8, 0x40, 0x40, 255);
        public static readonly Color BarBack = new Color32(0x20, 0x24, 0x2c, 255);
        public static readonly Color Lower = new Color32(230, 40, 40, 255);
        public static readonly Color Upper = new Color32(40, 60, 230, 255);
        public static readonly Color Clipped = new Color32(40, 200, 80, 255);
        public static readonly Color Ground = new Color32(30, 34, 51, 255);
        // Canvas rectangles (x, y from the top-left, width, height) of what the screenshot checks.
        public static readonly Rect ClipArea = new Rect(660, 370, 200, 100);
        public static readonly Rect OverlapArea = new Rect(760, 170, 40, 40);

        public static KitGallery Current;
        public UiSprite buttonA, buttonB, bar, chip, slot;
        public UiLabel title;
        public UiPanel clipPanel;

        void Start()
        {
            Current = this;
            KitGalleryLog.Lines.Clear();
            var kit = new KitBuilder("Gallery");
            GameObject gallery = kit.screen;
            UiSprite ground = kit.Sprite(gallery, "Ground", "white", 480, 320, 940, 620, 0);
            ground.color = Ground;
            title = kit.Label(gallery, "Title", kit.boldFont, "Tarne", 480, 60, 2);
            buttonA = Touchable(kit.Button(gallery, "ButtonA", "", 160, 140, 200, 64, 3));
            buttonB = Touchable(kit.Button(gallery, "ButtonB", "", 160, 260, 200, 64, 3));
            kit.Sprite(gallery, "BarBack", "bar_back", 480, 300, 300, 24, 4);
            bar = kit.Sprite(gallery, "BarFill", "white", 480, 300, 300, 24, 5, UiSprite.Type.Filled);
            bar.color = BarFill;
            bar.fillDirection = UiSprite.FillDirection.Horizontal;
            bar.fillAmount = 0.5f;
            chip = Touchable(kit.Sprite(gallery, "Chip", "thumb", 160, 420, 48, 48, 6, UiSprite.Type.Simple));
            WidgetTools.AddWidgetCollider(chip.gameObject);
            slot = Touchable(kit.Sprite(gallery, "Slot", "frame", 480, 480, 96, 96, 6));
            WidgetTools.AddWidgetCollider(slot.gameObject);
            UiSprite lower = kit.Sprite(gallery, "Lower", "white", 760, 180, 80, 80, 8);
            lower.color = Lower;
            UiSprite upper = kit.Sprite(gallery, "Upper", "white", 800, 220, 80, 80, 9);
            upper.color = Upper;

            clipPanel = kit.ClippedPanel(gallery, "ClipPanel", ClipArea);
            GameObject clip = clipPanel.gameObject;
            UiSprite big = kit.Sprite(clip, "Clipped", "white", ClipArea.x + ClipArea.width / 2, ClipArea.y + ClipArea.height / 2, 400, 300, 0);
            big.color = Clipped;
        }

        static UiSprite Touchable(UiSprite widget)
        {
            widget.gameObject.AddComponent<KitGalleryLog>();
            return widget;
        }
    }
}
