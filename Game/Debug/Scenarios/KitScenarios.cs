using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Tests/Game/Scenarios/KitTouch.input plays on the KitGallery level: a tap on button A, a
    // double tap on button B, the chip dragged onto the slot, and a slide off button A.
    [Scenario("KitTouch")]
    public sealed class KitTouchScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("KitGallery");
            yield return driver.WaitFor(() => KitGallery.Current != null, 5, "the KitGallery level");
            List<string> lines = KitGalleryLog.Lines;
            yield return driver.WaitFor(() => lines.Contains("KitGallery: ButtonA OnPress False") &&
                                              lines.FindAll(l => l == "KitGallery: ButtonA OnPress False").Count == 2, 10,
                                        "the slide off button A to end");
            string log = string.Join("\n", lines.ToArray());
            Action<string> has = line => driver.Check(lines.Contains(line), "the log has \"" + line + "\":\n" + log);
            has("KitGallery: ButtonA OnPress True");
            has("KitGallery: ButtonA OnClick");
            has("KitGallery: ButtonB OnClick");
            has("KitGallery: ButtonB OnDoubleClick");
            driver.Check(lines.Exists(l => l.StartsWith("KitGallery: Chip OnDrag ")), "the chip was dragged:\n" + log);
            has("KitGallery: Slot OnDrop Chip");
            driver.Check(lines.FindAll(l => l == "KitGallery: ButtonA OnClick").Count == 1, "no click after the slide:\n" + log);
            driver.Check(!lines.Exists(l => l.StartsWith("KitGallery: ButtonA OnDrop")), "nothing dropped on A:\n" + log);
        }
    }

    // The gallery at frame 30, checked by its colours and widget rectangles.
    [Scenario("KitGallery")]
    public sealed class KitGalleryScenario : Scenario
    {
        static bool Near(Color a, Color b)
        {
            return Math.Abs(a.r - b.r) <= 8 / 255f && Math.Abs(a.g - b.g) <= 8 / 255f && Math.Abs(a.b - b.b) <= 8 / 255f;
        }

        static Rect Inset(Rect r, float by)
        {
            return new Rect(r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("KitGallery");
            yield return driver.WaitFor(() => KitGallery.Current != null, 5, "the KitGallery level");
            yield return driver.WaitFor(() => Time.frameCount >= 30, 5, "frame 30");
            KitGallery gallery = KitGallery.Current;
            ScreenshotCheck shot = driver.Shot("kit-gallery.png");
            yield return shot;

            Rect button = shot.ScreenRect(gallery.buttonA);
            Color centre = shot.MeanColour(new Rect(button.x + button.width / 2 - 2, button.y + button.height / 2 - 2, 4, 4));
            driver.Check(Near(centre, KitGallery.ButtonFill), "the button's centre " + centre + " is its fill " + KitGallery.ButtonFill);

            Rect title = shot.ScreenRect(gallery.title);
            float glyphs = shot.GlyphShare(gallery.title);
            driver.Check(glyphs >= 0.15f, "the title's box is text for 15 % or more: " + glyphs);
            Color ground = shot.DominantColour(title);
            var margin = new Rect(title.x - 4, title.y - 4, title.width + 8, title.height + 8);
            float around = shot.Share(margin, ground, 8) * margin.width * margin.height - shot.Share(title, ground, 8) * title.width * title.height;
            float ring = margin.width * margin.height - title.width * title.height;
            driver.Check(around >= ring - 1, "no text in the title's 4-pixel margin: " + (ring - around) + " pixels");

            Rect bar = shot.ScreenRect(gallery.bar);
            Rect left = Inset(new Rect(bar.x, bar.y, bar.width / 4, bar.height), 3);
            Rect right = Inset(new Rect(bar.xMax - bar.width / 4, bar.y, bar.width / 4, bar.height), 3);
            driver.Check(shot.Share(left, KitGallery.BarFill, 8) > 0.95f, "the bar's left quarter is filled: " + shot.MeanColour(left));
            driver.Check(shot.Share(right, KitGallery.BarBack, 12) > 0.9f, "the bar's right quarter is its back: " + shot.MeanColour(right));

            Camera ui = WidgetCamera.FindCameraForLayer(5).cachedCamera;
            Transform clip = gallery.clipPanel.transform;
            Rect area = KitGallery.ClipArea;
            Rect clipRect = shot.ScreenRect(ui, new[] {
                clip.TransformPoint(new Vector3(-area.width / 2, -area.height / 2, 0)),
                clip.TransformPoint(new Vector3(area.width / 2, area.height / 2, 0)) });
            driver.Check(shot.Share(Inset(clipRect, 2), KitGallery.Clipped, 8) > 0.95f, "the clipped sprite fills its rectangle");
            var outside = new Rect(clipRect.x - 40, clipRect.y - 40, clipRect.width + 80, clipRect.height + 80);
            float inside = shot.Share(clipRect, KitGallery.Clipped, 8) * clipRect.width * clipRect.height;
            float total = shot.Share(outside, KitGallery.Clipped, 8) * outside.width * outside.height;
            driver.Check(total - inside < clipRect.width + clipRect.height, "nothing of it outside the rectangle: " + (total - inside));

            // Lower spans canvas 720..800 x 140..220, Upper 760..840 x 180..260: both cover 760..800 x 180..220.
            Transform root = gallery.buttonA.transform.parent;
            Rect overlap = shot.ScreenRect(ui, new[] {
                root.TransformPoint(new Vector3(765 - 480, 320 - 185, 0)), root.TransformPoint(new Vector3(795 - 480, 320 - 215, 0)) });
            driver.Check(shot.Share(overlap, KitGallery.Upper, 8) > 0.95f, "the higher-depth sprite on top: " + shot.MeanColour(overlap));
        }
    }
}

namespace TarneGame
{
    // Tests/Game/Scenarios/TitleCardStart.input taps the title card's "Sound" checkbox and start
    // button on the test level TitleCardGallery: the menu has slid into place, the sound is off,
    // and the button the card built gets the click.
    [Scenario("TitleCardStart")]
    public sealed class TitleCardStartScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("TitleCardGallery");
            TitleCard card = null;
            yield return driver.WaitFor(() => (card = (TitleCard)TarneEngine.Object.FindObjectOfType(typeof(TitleCard))) != null &&
                                               card.startButton != null, 5, "the title card");
            bool clicked = false;
            UiEventListener.Get(card.startButton.gameObject).onClick += go => clicked = true;
            yield return driver.WaitFor(() => clicked, 5, "a click on the start button");
            UiLabel title = GameObject.Find("Title").GetComponent<UiLabel>();
            driver.Check(title.font != null && title.font.size == 32, "the title in the 32-pixel bold font");
            driver.Check(card.startButton.type == UiSprite.Type.Sliced, "a 9-slice start button");
            driver.Check(card.menu.transform.localPosition == Vector3.zero, "the menu slid into place: " + card.menu.transform.localPosition);
            driver.Check(!card.soundCheckbox.isChecked && WidgetTools.soundVolume == 0f, "the sound tapped off");
        }
    }

    // A panel pair over the KitGallery level, both drawn with the kit's atlas and font (file
    // assets): closing one screen with the real unloads leaves the other drawing its sprite and
    // its text, so the kit's shared materials are neither unloaded nor lost.
    [Scenario("KitGalleryDisposal")]
    public sealed class KitGalleryDisposalScenario : Scenario
    {
        static readonly Color Badge = new Color32(240, 200, 40, 255);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("KitGallery");
            yield return driver.WaitFor(() => KitGallery.Current != null, 5, "the KitGallery level");
            var closing = new KitBuilder("DisposalA");
            closing.Sprite(closing.screen, "Back", "white", 240, 560, 200, 80, 20).color = Color.gray;
            closing.Label(closing.screen, "Caption", closing.font, "Close", 240, 560, 21);
            var staying = new KitBuilder("DisposalB");
            UiSprite badge = staying.Sprite(staying.screen, "Badge", "white", 720, 560, 200, 80, 20);
            badge.color = Badge;
            UiLabel caption = staying.Label(staying.screen, "Caption", staying.font, "Stay", 720, 560, 21);
            // Both over the gallery's own panel.
            closing.screen.GetComponent<UiPanel>().depth = 5;
            staying.screen.GetComponent<UiPanel>().depth = 5;
            yield return null;
            yield return null;

            GameObject screen = closing.screen;
            SceneUtil.DestroyTree(screen);
            for (int i = 0; i < 5; ++i)
                yield return null;
            driver.Check(screen == null, "the closed screen is gone");
            Material kit = staying.atlas.material;
            driver.Check(kit != null && kit.mainTexture != null, "the kit's atlas keeps its material and page");
            driver.Check(staying.font.material != null && staying.font.material.mainTexture != null, "the font keeps its page");
            ScreenshotCheck shot = driver.Shot("kit-disposal.png");
            yield return shot;
            Rect drawn = shot.ScreenRect(badge);
            var inner = new Rect(drawn.x + 6, drawn.y + 6, drawn.width - 12, drawn.height - 12);
            driver.Check(shot.Share(inner, Badge, 8) > 0.5f, "the other panel still draws its sprite: " + shot.MeanColour(inner));
            float glyphs = shot.GlyphShare(caption);
            driver.Check(glyphs >= 0.1f, "and its text: " + glyphs);
            TarneEngine.Object.Destroy(staying.root);
            TarneEngine.Object.Destroy(closing.root);
        }
    }
}
