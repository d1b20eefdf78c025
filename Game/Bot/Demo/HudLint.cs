using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The crawl's lint over the HUD of a play mode (solo, co-op, versus, team), and what a HUD
    // adds to it: the crawl takes its panels for layers, but the HUD's sections all lie on the one
    // view, so a section's widget over a control or one text over another is a finding too ("hud
    // layout"). Each finding is a flow line; the caller fails its leg on any.
    public static class HudLint
    {
        const int kSettleFrames = 180;

        // Waits until no passing effect (a flash the effect library puts on the HUD for a moment,
        // gone with its lifetime, or the word a locked control says) is up, or for at most
        // kSettleFrames: the lint is of the layout, not of a burst over it.
        public static IEnumerator Settle()
        {
            for (int i = 0; i < kSettleFrames && !Settled(); ++i)
                yield return null;
        }

        public static bool Settled()
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud == null)
                return true;
            HudControlPanel panel = hud.ControlPanel;
            return hud.GetComponentsInChildren<TimedDestroy>().Length == 0 && (panel == null || panel.Refusal == null || !panel.Refusal.gameObject.activeSelf);
        }

        public static List<string> Check(string mode)
        {
            CrawlView view = CrawlView.Take(false);
            List<string> found = CrawlLint.Check(view);
            GameHudRoot hud = GameHudRoot.Instance;
            var layout = new List<string>();
            if (hud != null)
                Covers(view, hud.transform, layout);
            string kind = hud != null ? hud.ModeKind.ToString() : "none";
            if (found.Count == 0 && layout.Count == 0)
                FlowLog.Write("hud lint: " + mode + " (HUD mode " + kind + "): " + view.controls.Count + " controls, nothing found");
            foreach (string finding in found)
                FlowLog.Write("hud lint: " + mode + " (HUD mode " + kind + "): " + finding);
            foreach (string finding in layout)
                FlowLog.Write("hud layout: " + mode + " (HUD mode " + kind + "): " + finding);
            found.AddRange(layout);
            return found;
        }

        // A shown widget of the HUD over a control it is not part of ("lint covered"), and a text
        // over another section's text ("lint text-over").
        static void Covers(CrawlView view, Transform root, List<string> found)
        {
            var widgets = new List<UiWidget>();
            var rects = new List<Rect>();
            foreach (UiWidget w in root.GetComponentsInChildren<UiWidget>())
            {
                WidgetCamera cam = CrawlSurvey.CameraFor(view.cameras, w.gameObject.layer);
                Rect rect;
                if (CrawlSurvey.Shown(w) && cam != null && CrawlSurvey.WidgetRect(w, cam, out rect))
                {
                    widgets.Add(w);
                    rects.Add(rect);
                }
            }
            foreach (CrawlControl c in view.controls)
            {
                if (c.hidden || c.gameObject == null || !c.gameObject.transform.IsChildOf(root))
                    continue;
                Transform tc = c.gameObject.transform;
                for (int i = 0; i < widgets.Count; ++i)
                {
                    Transform tw = widgets[i].transform;
                    if (tw.IsChildOf(tc) || tc.IsChildOf(tw) || !CrawlLint.Overlap(c.rect, rects[i]))
                        continue;
                    // A widget that belongs to another control is that control's overlap, told once;
                    // one of the control's own section lies where its section put it (the chat's line
                    // on the chat's back); a smaller one centred on it is its badge or icon.
                    if (OfControl(view, tw) || Section(tw, root) == Section(tc, root) || Badge(rects[i], c.rect))
                        continue;
                    found.Add("lint covered " + c.name + " " + CrawlSurvey.Path(tw, null));
                }
            }
            for (int i = 0; i < widgets.Count; ++i)
            {
                if (!(widgets[i] is UiLabel) || string.IsNullOrEmpty(((UiLabel)widgets[i]).text))
                    continue;
                for (int j = i + 1; j < widgets.Count; ++j)
                {
                    var other = widgets[j] as UiLabel;
                    if (other == null || string.IsNullOrEmpty(other.text) || !CrawlLint.Overlap(rects[i], rects[j]))
                        continue;
                    Transform a = widgets[i].transform.parent, b = other.transform.parent;
                    // Lines of one list or one block share their section.
                    if (a == b || (a != null && b != null && a.parent == b.parent))
                        continue;
                    string na = CrawlSurvey.Path(widgets[i].transform, null), nb = CrawlSurvey.Path(other.transform, null);
                    bool ordered = string.CompareOrdinal(na, nb) < 0;
                    found.Add("lint text-over " + (ordered ? na : nb) + " " + (ordered ? nb : na));
                }
            }
            CrawlLint.SortUnique(found);
        }

        // The HUD's part a transform is in: the root's child above it.
        static Transform Section(Transform t, Transform root)
        {
            while (t != null && t.parent != root)
                t = t.parent;
            return t;
        }

        static bool Badge(Rect widget, Rect control)
        {
            return widget.width * widget.height < control.width * control.height && control.Contains(new Vector2(widget.x + widget.width / 2, widget.y + widget.height / 2));
        }

        static bool OfControl(CrawlView view, Transform t)
        {
            foreach (CrawlControl c in view.controls)
                if (!c.hidden && c.gameObject != null && t.IsChildOf(c.gameObject.transform))
                    return true;
            return false;
        }
    }
}
