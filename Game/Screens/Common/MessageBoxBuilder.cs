using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Builds the message box on a kit screen's root: seven panels over a full-screen blocker each
    // (kind 2, and 1, 5, 6 alike: one "OK" button of value 0; kind 3: "Yes" 0 and "No" 1; kind 4:
    // none; kind 7: "OK" with a countdown that answers it), in a panel of its own above the screen.
    public static class MessageBoxBuilder
    {
        public const int PanelCount = 7;
        public const int TimedKind = 7;
        public const float BoxWidth = 520f, BoxHeight = 260f;
        public static readonly Vector2 Centre = new Vector2(480f, 320f);
        public static readonly Vector2 OkAt = new Vector2(480f, 400f);
        public static readonly Vector2 YesAt = new Vector2(390f, 400f);
        public static readonly Vector2 NoAt = new Vector2(570f, 400f);
        public static readonly Color PanelColour = new Color32(28, 34, 51, 255);

        public static MessageBox Build(KitBuilder kit)
        {
            GameObject go = kit.Place(kit.screen, "MessageBox", GameLiterals.Ui.CanvasWidth / 2f, GameLiterals.Ui.CanvasHeight / 2f);
            // Nearer the camera than the screen, so that the blockers win the touches the screen's
            // colliders would tie with.
            go.transform.localPosition += new Vector3(0f, 0f, -1f);
            UiPanel panel = go.AddComponent<UiPanel>();
            panel.depth = 20;
            // Built active, so that the buttons' colliders take their widgets' size.
            var panels = new MessageBoxPanel[PanelCount];
            for (int kind = 1; kind <= PanelCount; ++kind)
                panels[kind - 1] = BuildPanel(kit, go, kind);
            go.SetActive(false);
            MessageBox box = go.AddComponent<MessageBox>();
            box.Panels = panels;
            go.SetActive(true);
            return box;
        }

        static MessageBoxPanel BuildPanel(KitBuilder kit, GameObject box, int kind)
        {
            GameObject go = kit.Place(box, "Panel" + kind, Centre.x, Centre.y);
            // The blocker: the panel object's own collider, sized to the screen when it starts.
            go.AddComponent(typeof(BoxCollider));
            UiSprite back = kit.Sprite(go, "Back", "white", Centre.x, Centre.y, BoxWidth, BoxHeight, 30);
            back.color = PanelColour;
            kit.Sprite(go, "Frame", "frame", Centre.x, Centre.y, BoxWidth, BoxHeight, 31);
            UiLabel label = kit.Label(go, "Text", kit.font, "", Centre.x, Centre.y - 40f, 33);
            MessageBoxPanel panel = go.AddComponent<MessageBoxPanel>();
            panel.Label = label;
            if (kind == 3)
            {
                Button(kit, go, panel, "Yes", YesAt, 0);
                Button(kit, go, panel, "No", NoAt, 1);
            }
            else if (kind != 4)
            {
                GameObject ok = Button(kit, go, panel, "OK", OkAt, 0);
                if (kind == TimedKind)
                {
                    UiSprite fill = kit.Sprite(go, "Countdown", "bar_fill", Centre.x, Centre.y + 70f, 400f, 12f, 32, UiSprite.Type.Filled);
                    fill.fillDirection = UiSprite.FillDirection.Horizontal;
                    MessageBoxTimer timer = go.AddComponent<MessageBoxTimer>();
                    timer.FillSprite = fill;
                    timer.Target = ok;
                    timer.MessageName = "OnClick";
                }
            }
            return panel;
        }

        static GameObject Button(KitBuilder kit, GameObject parent, MessageBoxPanel panel, string caption, Vector2 at, int value)
        {
            UiSprite sprite = kit.Button(parent, caption, caption, at.x, at.y, 140f, 56f, 34);
            MessageBoxButton button = sprite.gameObject.AddComponent<MessageBoxButton>();
            button.Panel = panel;
            button.Value = value;
            return sprite.gameObject;
        }
    }
}
