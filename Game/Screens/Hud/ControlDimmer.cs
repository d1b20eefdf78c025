using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A control that cannot act now (locked, or with nothing to act on) looks it: its widgets are
    // dimmed, and given back as they were. It still takes its taps: TellWhy shows the player why
    // nothing happens.
    public sealed class ControlDimmer
    {
        // A dimmed control's colour goes this share of the way to a mid grey: greyed out, not
        // darkened, so that it never passes for the dark panels drawn over the HUD.
        public const float kShade = 0.65f;
        static readonly Color kGrey = new Color(0.35f, 0.35f, 0.35f, 1f);

        public static Color Dim(Color c)
        {
            return new Color(c.r + (kGrey.r - c.r) * kShade, c.g + (kGrey.g - c.g) * kShade, c.b + (kGrey.b - c.b) * kShade, c.a);
        }

        // The control's own widgets (not those of a control nested in it) with their colours as
        // they were when the dimming came; empty while not dimmed.
        readonly List<UiWidget> mWidgets = new List<UiWidget>();
        readonly List<Color> mColours = new List<Color>();
        bool mDimmed;

        public void Set(GameObject control, bool dimmed)
        {
            if (dimmed == mDimmed || control == null)
                return;
            mDimmed = dimmed;
            if (!dimmed)
            {
                for (int i = 0; i < mWidgets.Count; ++i)
                    if (mWidgets[i] != null)
                        mWidgets[i].color = mColours[i];
                mWidgets.Clear();
                mColours.Clear();
                return;
            }
            foreach (UiWidget w in control.GetComponentsInChildren<UiWidget>(true))
            {
                if (OwnerOf(w.transform, control.transform) != control.transform)
                    continue;
                Color c = w.color;
                mWidgets.Add(w);
                mColours.Add(c);
                w.color = Dim(c);
            }
        }

        // The caption of the control (not of a control nested in it), or null.
        public static UiLabel CaptionOf(GameObject control)
        {
            if (control == null)
                return null;
            foreach (UiLabel label in control.GetComponentsInChildren<UiLabel>(true))
                if (OwnerOf(label.transform, control.transform) == control.transform)
                    return label;
            return null;
        }

        // A tap on a control that cannot act: the control panel's refusal line says why, naming
        // the control by its caption, the text key's {0}.
        public static void TellWhy(GameObject control, string key)
        {
            GameHudRoot root = GameHudRoot.Instance;
            HudControlPanel panel = root != null ? root.ControlPanel : null;
            if (panel == null)
                return;
            UiLabel caption = CaptionOf(control);
            string name = caption != null ? caption.text : control != null ? control.name : "";
            panel.Refuse(LocalizationManager.Instance.GetText(key).Replace(GameLiterals.Hud.NamePlaceholder, name));
        }

        // The nearest object up from t, to the control at most, that takes touches of its own.
        static Transform OwnerOf(Transform t, Transform control)
        {
            for (Transform up = t; up != null; up = up.parent)
                if (up == control || up.GetComponent<Collider>() != null)
                    return up;
            return null;
        }
    }
}
