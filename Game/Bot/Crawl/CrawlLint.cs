using System.Collections.Generic;
using System.Text.RegularExpressions;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // What a player sees wrong on a screen without touching it: interactive widgets that overlap
    // within one layer, a label printed larger than its control, a label that shows nothing or a
    // placeholder, a widget that runs off the canvas. Each finding is a line "lint <rule> <what>".
    public static class CrawlLint
    {
        // Pixels of slack: rounding of the canvas scale and of the fonts' advances.
        const float kSlack = 2f;
        // An overlap smaller than this many square pixels is the edges' rounding.
        const float kOverlapArea = 16f;

        static readonly string[] s_Placeholders = { "new label", "label", "text", "todo", "tbd", "???", "xxx", "placeholder", "lorem ipsum", "button" };
        // A text key shown in place of its text ("title.touchToStart").
        static readonly Regex s_Key = new Regex(@"^[a-z][A-Za-z0-9]*(\.[A-Za-z0-9_]+)+$");

        public static List<string> Check(CrawlView view)
        {
            var found = new List<string>();
            Overlaps(view, found);
            var labelled = new HashSet<UiLabel>();
            foreach (CrawlControl c in view.controls)
            {
                if (c.hidden || c.gameObject == null)
                    continue;
                foreach (UiLabel label in c.gameObject.GetComponentsInChildren<UiLabel>())
                {
                    if (!CrawlSurvey.Shown(label) || !labelled.Add(label))
                        continue;
                    WidgetCamera cam = CrawlSurvey.CameraFor(view.cameras, label.gameObject.layer);
                    Rect rect;
                    string text = label.text;
                    if (string.IsNullOrEmpty(text) || text.Trim().Length == 0)
                        found.Add("lint empty " + c.name + " " + Name(label));
                    else if (cam != null && CrawlSurvey.WidgetRect(label, cam, out rect) &&
                             (rect.width > c.rect.width + kSlack || rect.height > c.rect.height + kSlack))
                        found.Add("lint text-size " + c.name + " " + Name(label));
                }
            }
            var panels = new HashSet<UiPanel>();
            foreach (CrawlControl c in view.controls)
            {
                UiPanel panel = c.gameObject != null ? CrawlSurvey.PanelOf(c.gameObject.transform) : null;
                if (panel != null)
                    panels.Add(panel);
            }
            Rect canvas = Canvas();
            foreach (UiPanel panel in panels)
                foreach (UiWidget w in panel.gameObject.GetComponentsInChildren<UiWidget>())
                {
                    if (!CrawlSurvey.Shown(w) || CrawlSurvey.PanelOf(w.transform) != panel)
                        continue;
                    var label = w as UiLabel;
                    if (label != null && Placeholder(label.text))
                        found.Add("lint placeholder " + Name(w) + " " + CrawlView.Quote(label.text));
                    WidgetCamera cam = CrawlSurvey.CameraFor(view.cameras, w.gameObject.layer);
                    Rect rect;
                    if (cam == null || !cam.cachedCamera.orthographic || !CrawlSurvey.WidgetRect(w, cam, out rect))
                        continue;
                    bool inside = rect.xMin >= canvas.xMin - kSlack && rect.xMax <= canvas.xMax + kSlack &&
                                  rect.yMin >= canvas.yMin - kSlack && rect.yMax <= canvas.yMax + kSlack;
                    bool touches = rect.xMax > canvas.xMin && rect.xMin < canvas.xMax && rect.yMax > canvas.yMin && rect.yMin < canvas.yMax;
                    // A backdrop (a dialog's shade) is made larger than the canvas on purpose, so
                    // that a wider screen shows no edge of it: it does not run off, it covers.
                    bool covers = rect.xMin <= canvas.xMin && rect.xMax >= canvas.xMax && rect.yMin <= canvas.yMin && rect.yMax >= canvas.yMax;
                    if (!inside && touches && !covers)
                        found.Add("lint off-canvas " + Name(w));
                }
            SortUnique(found);
            return found;
        }

        // Findings in order, each once.
        public static void SortUnique(List<string> found)
        {
            found.Sort(System.StringComparer.Ordinal);
            for (int i = found.Count - 1; i > 0; --i)
                if (found[i] == found[i - 1])
                    found.RemoveAt(i);
        }

        // The demo's 960 x 640 canvas on the screen.
        public static Rect Canvas()
        {
            Vector2 bottomLeft = BotInput.Canvas(0, BotInput.CanvasHeight), topRight = BotInput.Canvas(BotInput.CanvasWidth, 0);
            return new Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
        }

        // Two shown controls of one panel whose rectangles share more than the edges' rounding,
        // neither inside the other's object: one hides part of the other from the finger. Controls
        // of different panels are layers, the upper one a modal over the lower.
        static void Overlaps(CrawlView view, List<string> found)
        {
            List<CrawlControl> cs = view.controls;
            for (int i = 0; i < cs.Count; ++i)
                for (int j = i + 1; j < cs.Count; ++j)
                {
                    CrawlControl a = cs[i], b = cs[j];
                    if (a.hidden || b.hidden || a.panel != b.panel || a.panel == "world" || a.gameObject == null)
                        continue;
                    Transform ta = a.gameObject.transform, tb = b.gameObject.transform;
                    if (ta.IsChildOf(tb) || tb.IsChildOf(ta))
                        continue;
                    if (Overlap(a.rect, b.rect))
                    {
                        bool ordered = string.CompareOrdinal(a.name, b.name) < 0;
                        found.Add("lint overlap " + (ordered ? a.name : b.name) + " " + (ordered ? b.name : a.name));
                    }
                }
        }

        // Two rectangles that share more than the edges' rounding.
        public static bool Overlap(Rect a, Rect b)
        {
            float w = Mathf.Min(a.xMax, b.xMax) - Mathf.Max(a.xMin, b.xMin);
            float h = Mathf.Min(a.yMax, b.yMax) - Mathf.Max(a.yMin, b.yMin);
            return w > kSlack && h > kSlack && w * h > kOverlapArea;
        }

        public static bool Placeholder(string text)
        {
            if (text == null)
                return false;
            string t = text.Trim();
            if (t.Length == 0)
                return false;
            return System.Array.IndexOf(s_Placeholders, t.ToLowerInvariant()) >= 0 || s_Key.IsMatch(t) ||
                   (t.StartsWith("{") && t.EndsWith("}"));
        }

        static string Name(UiWidget w)
        {
            return CrawlSurvey.Path(w.transform, null);
        }
    }
}
