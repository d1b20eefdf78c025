using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The options panel's widgets: two tabs over two pages (switches A and B and the two-position
    // sliders C and D; the sliders E, F and G with the two cloud buttons), a back and a close
    // button, and the wait indicator of the cloud restore.
    public class OptionsLayout : KitPanel
    {
        public const float SlideSeconds = 0.3f;
        const float kControlX = 640;
        const float kCaptionX = 330;
        // A slider's value, between its caption and its bar.
        const float kValueX = 540;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 320, 800, 580, 1);
            Caption(kit, body, "Heading", GameLiterals.TextKeys.OptionsTitle, 480, 70, 3);
            UiSprite firstTab = Button(kit, body, "Tab1", GameLiterals.TextKeys.OptionsFirstTab, 370, 130, 200, 48, 3);
            UiSprite secondTab = Button(kit, body, "Tab2", GameLiterals.TextKeys.OptionsSecondTab, 590, 130, 200, 48, 3);
            UiSprite back = Button(kit, body, "Back", GameLiterals.TextKeys.OptionsBack, 480, 560, 220, 56, 3);
            UiSprite close = kit.Button(body, "Close", null, 840, 70, 48, 48, 3);
            kit.Sprite(body, "CloseMark", "close", 840, 70, 28, 28, 4, UiSprite.Type.Simple);

            var first = new List<GameObject>();
            UiImageButton switchA = Switch(kit, body, "SwitchA", GameLiterals.TextKeys.OptionsA, 210, first);
            UiImageButton switchB = Switch(kit, body, "SwitchB", GameLiterals.TextKeys.OptionsB, 280, first);
            UiSlider sliderC = Slider(kit, body, "SliderC", GameLiterals.TextKeys.OptionsC, 350, first, 160);
            UiSlider sliderD = Slider(kit, body, "SliderD", GameLiterals.TextKeys.OptionsD, 420, first, 160);
            var second = new List<GameObject>();
            UiSlider sliderE = Slider(kit, body, "SliderE", GameLiterals.TextKeys.OptionsE, 210, second, 300);
            UiSlider sliderF = Slider(kit, body, "SliderF", GameLiterals.TextKeys.OptionsF, 280, second, 300);
            UiSlider sliderG = Slider(kit, body, "SliderG", GameLiterals.TextKeys.OptionsG, 350, second, 300);
            UiSprite cloudLoad = Button(kit, body, "CloudLoad", GameLiterals.TextKeys.OptionsCloudLoad, 350, 450, 240, 56, 3);
            UiSprite cloudRestore = Button(kit, body, "CloudRestore", GameLiterals.TextKeys.OptionsCloudRestore, 610, 450, 240, 56, 3);
            second.Add(cloudLoad.gameObject);
            second.Add(cloudLoad.transform.parent.Find("CloudLoadCaption").gameObject);
            second.Add(cloudRestore.gameObject);
            second.Add(cloudRestore.transform.parent.Find("CloudRestoreCaption").gameObject);
            SlideIn(body, new Vector3(0f, -GameLiterals.Ui.CanvasHeight, 0f), SlideSeconds);
            BuildWait(kit, screen);

            TweenPlayer player = host.AddComponent<TweenPlayer>();
            player.tweenTarget = body;
            OptionsScreen options = host.AddComponent<OptionsScreen>();
            options.firstPage = first.ToArray();
            options.secondPage = second.ToArray();
            options.switchA = switchA;
            options.switchB = switchB;
            options.toggleA = switchA.gameObject;
            options.toggleB = switchB.gameObject;
            options.sliderC = sliderC;
            options.sliderD = sliderD;
            options.sliderE = sliderE;
            options.sliderF = sliderF;
            options.sliderG = sliderG;
            options.firstTabButton = firstTab.gameObject;
            options.secondTabButton = secondTab.gameObject;
            options.closeButton = close.gameObject;
            options.backButton = back.gameObject;
            options.cloudLoadButton = cloudLoad.gameObject;
            options.cloudRestoreButton = cloudRestore.gameObject;
            foreach (UiSlider slider in new[] { sliderC, sliderD, sliderE, sliderF, sliderG })
            {
                slider.eventReceiver = host;
                slider.functionName = "On" + slider.name;
            }
            options.labelC = ValueLabel(body, sliderC);
            options.labelD = ValueLabel(body, sliderD);
            options.labelE = ValueLabel(body, sliderE);
            options.labelF = ValueLabel(body, sliderF);
            options.labelG = ValueLabel(body, sliderG);
        }

        // A caption and a switch whose sprites show the option; the switch is its own button.
        static UiImageButton Switch(KitBuilder kit, GameObject parent, string name, string key, float y, List<GameObject> page)
        {
            page.Add(Caption(kit, parent, name + "Caption", key, kCaptionX, y, 3).gameObject);
            UiSprite sprite = kit.Sprite(parent, name, GameLiterals.ScreenTexts.SwitchOn, kControlX, y, 96, 44, 3);
            WidgetTools.AddWidgetCollider(sprite.gameObject);
            UiImageButton button = sprite.gameObject.AddComponent<UiImageButton>();
            button.target = sprite;
            page.Add(sprite.gameObject);
            return button;
        }

        // A caption and a bar of the given width starting at the control column, with its thumb.
        static UiSlider Slider(KitBuilder kit, GameObject parent, string name, string key, float y, List<GameObject> page, float width)
        {
            page.Add(Caption(kit, parent, name + "Caption", key, kCaptionX, y, 3).gameObject);
            // Filled by the screen as the value moves.
            page.Add(kit.Label(parent, name + "Value", kit.font, "", kValueX, y, 3).gameObject);
            float centre = kControlX - 50 + width / 2;
            GameObject go = kit.Place(parent, name, centre, y);
            UiSprite back = kit.Sprite(go, name + "Back", "bar_back", centre, y, width, 20, 3);
            UiSprite fill = kit.Sprite(go, name + "Fill", "bar_fill", centre, y, width, 20, 4, UiSprite.Type.Filled);
            fill.fillDirection = UiSprite.FillDirection.Horizontal;
            UiSprite thumb = kit.Sprite(go, name + "Thumb", "thumb", centre - width / 2, y, 36, 36, 6, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(thumb.gameObject);
            WidgetTools.AddSliderCollider(go, back.cachedTransform, thumb.cachedTransform, true);
            UiSlider slider = go.AddComponent<UiSlider>();
            slider.foreground = fill.cachedTransform;
            slider.thumb = thumb.cachedTransform;
            page.Add(go);
            return slider;
        }

        static UiLabel ValueLabel(GameObject body, UiSlider slider)
        {
            Transform t = body.transform.Find(slider.name + "Value");
            return t != null ? t.GetComponent<UiLabel>() : null;
        }

        // Hidden by its own wake-up; a screen-wide blocker with a turning icon.
        static void BuildWait(KitBuilder kit, GameObject screen)
        {
            GameObject go = kit.Place(screen, "Wait", 480, 320);
            go.transform.localPosition += new Vector3(0f, 0f, -1f);
            go.AddComponent(typeof(BoxCollider));
            // As large as the screen in pixels, which is at least the UI's size of it: the canvas
            // alone leaves the sides of a wider screen bare.
            UiSprite shade = kit.Sprite(go, "Shade", "white", 480, 320, GameLiterals.Ui.CanvasWidth, GameLiterals.Ui.CanvasHeight, 40);
            shade.color = new Color(0f, 0f, 0f, 0.5f);
            shade.gameObject.AddComponent<ScreenSizeScaler>();
            GameObject icon = kit.Place(go, "Icon", 480, 320);
            kit.Sprite(icon, "Spinner", "arrow_up", 480, 280, 48, 48, 41, UiSprite.Type.Simple);
            go.SetActive(false);
            WaitIndicator wait = go.AddComponent<WaitIndicator>();
            wait.IconRoot = icon.transform;
            wait.Blocker = go.transform;
            go.SetActive(true);
        }
    }
}
