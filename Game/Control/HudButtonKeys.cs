using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The desktop's keys for the HUD's control buttons that the locked cursor cannot click: each
    // sends its button's control event to the control panel, as a touch of the button sends it, and
    // only while the button shows with its collider on (Hold, Leave and Board online, Help in
    // co-operative play), and a locked one says so. Hold and Help act while held: the key's press is the
    // button's press and its release the button's release, sent even if the view stopped being
    // steered meanwhile (Hold itself frees the cursor while down). A focused text field takes the
    // keys: no press is sent while one is typed into.
    public static class HudButtonKeys
    {
        struct Binding
        {
            public string button;
            public int control;
            public bool held;
        }

        static readonly Binding[] s_Bindings = {
            new Binding { button = GameLiterals.Buttons.Retry, control = 1 },
            new Binding { button = GameLiterals.Buttons.QuestSummary, control = 19 },
            new Binding { button = GameLiterals.Buttons.QuickUse, control = 22 },
            new Binding { button = GameLiterals.Buttons.HoldView, control = 15, held = true },
            new Binding { button = GameLiterals.Buttons.HelpUp, control = 14, held = true },
            new Binding { button = GameLiterals.Buttons.Board, control = 21 },
            new Binding { button = GameLiterals.Buttons.Leave, control = 20 },
        };

        // The held buttons whose press was sent and whose release is owed.
        static readonly bool[] s_Down = new bool[s_Bindings.Length];

        // The play view's panel, null while no HUD shows.
        public static void Update(HudControlPanel panel, bool viewControlled)
        {
            for (int i = 0; i < s_Bindings.Length; ++i)
            {
                Binding b = s_Bindings[i];
                if (s_Down[i] && (!Input.GetButton(b.button) || panel == null))
                {
                    s_Down[i] = false;
                    if (panel != null)
                        panel.OnControl(new HudControlEvent(b.control, HudControlEvent.Release));
                    continue;
                }
                if (!viewControlled || panel == null || UiInput.KeyboardTaken || !Input.GetButtonDown(b.button) || !Shown(panel.GetControlObject(b.control)))
                    continue;
                if (b.held)
                {
                    s_Down[i] = true;
                    panel.OnControl(new HudControlEvent(b.control, HudControlEvent.Press));
                }
                else
                    panel.OnControl(new HudControlEvent(b.control, HudControlEvent.Tap));
            }
        }

        // Where a touch could land on it.
        public static bool Shown(GameObject button)
        {
            if (button == null || !button.activeInHierarchy)
                return false;
            Collider collider = button.GetComponent<Collider>();
            return collider == null || collider.enabled;
        }
    }
}
