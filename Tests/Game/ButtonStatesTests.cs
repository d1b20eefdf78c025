using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Buttons over the widget camera with the scripts running, at time scale 0: the colours move
    // on the real clock.
    public static class ButtonStatesTests
    {
        static readonly Color Rest = new Color(1f, 1f, 1f, 1f);
        static readonly Color Hover = new Color(0f, 1f, 0f, 1f);
        static readonly Color Pressed = new Color(0f, 0f, 1f, 1f);
        static readonly Color Disabled = new Color(0.5f, 0.5f, 0.5f, 1f);

        static void Near(Color expected, Color actual, string what)
        {
            float d = Mathf.Abs(expected.r - actual.r) + Mathf.Abs(expected.g - actual.g) + Mathf.Abs(expected.b - actual.b);
            Assert.True(d < 0.02f, what + ": " + actual + ", not " + expected);
        }

        public static void ColoursFollowHoverPressAndDisabling()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                Time.timeScale = 0;
                GameObject go = rig.Box("Button", 60, 20, 100, 20);
                UiSprite sprite = go.AddComponent<UiSprite>();
                sprite.color = Rest;
                UiButton button = go.AddComponent<UiButton>();
                button.hover = Hover;
                button.pressed = Pressed;
                button.disabledColor = Disabled;
                rig.Steps(2);

                rig.Down(20, 20);
                rig.Wait(0.1f);
                Color half = sprite.color;
                Assert.True(half.r > 0.2f && half.r < 0.8f && half.b > 0.99f, "half way to the pressed colour after 0.1 s: " + half);
                rig.Wait(0.15f);
                Near(Pressed, sprite.color, "pressed after 0.2 s");
                rig.Up(20, 20);
                rig.Wait(0.25f);
                Near(Rest, sprite.color, "released");
                go.SendMessage("OnHover", true);
                rig.Wait(0.25f);
                Near(Hover, sprite.color, "hovered");
                rig.Down(20, 20);
                rig.Wait(0.25f);
                rig.Up(20, 20);
                rig.Wait(0.25f);
                Near(Hover, sprite.color, "still hovered after the press");
                go.SendMessage("OnHover", false);
                WidgetRig.TakeLog();

                button.isEnabled = false;
                Assert.True(!go.GetComponent<Collider>().enabled, "the collider off");
                rig.Wait(0.25f);
                Near(Disabled, sprite.color, "the disabled colour");
                rig.Tap(20, 20);
                rig.Wait(0.25f);
                Assert.Equal("Button:Select(False)", WidgetRig.TakeLog(), "a tap reaches nothing (the selection it had goes)");
                Near(Disabled, sprite.color, "still disabled");
                go.SendMessage("OnPress", true);
                rig.Wait(0.25f);
                Near(Disabled, sprite.color, "a press sent to it is ignored");
                button.isEnabled = true;
                rig.Wait(0.25f);
                Near(Rest, sprite.color, "enabled again");
                rig.Tap(20, 20);
                Assert.True(WidgetRig.TakeLog().Contains("Button:Click"), "taps reach it again");
            }
        }

        public static void ImageButtonsSwapSprites()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                GameObject go = rig.Box("Switch", 60, 20, 100, 20);
                UiSprite sprite = go.AddComponent<UiSprite>();
                UiImageButton image = go.AddComponent<UiImageButton>();
                image.target = sprite;
                image.normalSprite = "off";
                image.hoverSprite = "off_hover";
                image.pressedSprite = "off_down";
                image.enabled = false;
                image.enabled = true;
                Assert.Equal("off", sprite.spriteName, "the normal sprite");
                go.SendMessage("OnHover", true);
                Assert.Equal("off_hover", sprite.spriteName, "hovered");
                rig.Down(20, 20);
                Assert.Equal("off_down", sprite.spriteName, "pressed");
                rig.Up(20, 20);
                Assert.Equal("off_hover", sprite.spriteName, "released while hovered");
                image.normalSprite = "on";
                image.hoverSprite = "on_hover";
                go.SendMessage("OnHover", false);
                Assert.Equal("on", sprite.spriteName, "redrawn with the names just set");
            }
        }

        public static void ButtonMessagesFollowTheirTrigger()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                GameObject receiver = rig.Box("Receiver", 300, 300, 4, 4);
                string[] triggers = { "OnClick", "OnPress", "OnRelease", "OnDoubleClick" };
                for (int i = 0; i < triggers.Length; ++i)
                {
                    GameObject go = rig.Box("B" + i, 20 + 40 * i, 20, 30, 20);
                    UiButtonMessage message = go.AddComponent<UiButtonMessage>();
                    message.target = receiver;
                    message.functionName = "OnDrop";
                    message.trigger = (UiButtonMessage.Trigger)i;
                }
                rig.Steps(2);
                for (int i = 0; i < triggers.Length; ++i)
                {
                    WidgetRig.TakeLog();
                    rig.Tap(20 + 40 * i, 20);
                    rig.Tap(20 + 40 * i, 20);
                    string log = WidgetRig.TakeLog();
                    int sent = log.Split(new[] { "Receiver:Drop(B" + i + ")" }, System.StringSplitOptions.None).Length - 1;
                    Assert.Equal(i == 3 ? 1 : 2, sent, triggers[i] + " in: " + log);
                }
            }
        }
    }
}
