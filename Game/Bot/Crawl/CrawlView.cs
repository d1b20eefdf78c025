using System.Collections.Generic;
using System.Text;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // What a player can tell of the game at one frame: which screen it is (the level, the flow's
    // state, the panels that hold controls), the controls, and the things a control may change
    // (texts and pictures shown, the flow lines, the stored balances and options).
    public sealed class CrawlView
    {
        public string level;
        public string flow;
        public List<CrawlControl> controls;
        public List<WidgetCamera> cameras;
        public string signature;
        // Path to text of every shown label and sprite of the kit, and to where each shown
        // slider's thumb stands.
        public readonly Dictionary<string, string> shown = new Dictionary<string, string>();
        public int flowLines;
        public int gold;
        public int mithril;
        public string options;
        // Where the hero stands (whole units) and the view's heading (tens of degrees).
        public string hero;
        public bool boxShown;

        // whole: with what it shows and the stored values too, not only the screen and its controls.
        public static CrawlView Take(bool whole)
        {
            var view = new CrawlView();
            view.level = Application.loadedLevelName ?? "";
            GameApp app = GameApp.Instance;
            SceneChangeRequest flow = app.mainController;
            view.flow = flow != null ? flow.GetType().Name + " " + flow.Current : "none";
            view.cameras = CrawlSurvey.Cameras();
            view.controls = CrawlSurvey.Controls(view.cameras);
            var panels = new SortedDictionary<string, bool>(System.StringComparer.Ordinal);
            // What shows makes the screen: a control that no widget draws may be touched, but
            // does not tell screens apart.
            foreach (CrawlControl c in view.controls)
                if (!c.hidden && c.panel != CrawlSurvey.TouchPanel)
                    panels[c.group] = true;
            var sig = new StringBuilder();
            sig.Append(view.level).Append(" | ").Append(view.flow).Append(" |");
            foreach (string panel in panels.Keys)
                sig.Append(' ').Append(panel);
            view.signature = sig.ToString();
            if (!whole)
                return view;
            foreach (TarneEngine.Object o in CrawlSurvey.Objects(typeof(UiWidget)))
            {
                var w = (UiWidget)o;
                if (w == null || !CrawlSurvey.Shown(w))
                    continue;
                var label = w as UiLabel;
                var sprite = w as UiSprite;
                string what = label != null ? label.text : sprite != null ? sprite.spriteName : null;
                if (what == null)
                    continue;
                // A turned picture looks another way (a header's arrow flipped by its tap): its
                // turn to the degree, which a slow spin shows as noise.
                int turn = Mathf.RoundToInt(w.transform.eulerAngles.z) % 360;
                if (sprite != null && turn != 0)
                    what += " turned " + turn;
                string key = CrawlSurvey.Path(w.transform, null) + "#" + w.GetInstanceID();
                view.shown[key] = what;
                string at = Place(w, view.cameras);
                if (at != null)
                    view.shown[key + PlaceMark] = at;
            }
            // A slider's thumb stands where its value is: a zoom or a volume that moves it shows.
            foreach (TarneEngine.Object o in CrawlSurvey.Objects(typeof(UiSlider)))
            {
                var slider = (UiSlider)o;
                UiWidget thumb = slider != null && slider.thumb != null ? slider.thumb.GetComponent<UiWidget>() : null;
                if (thumb != null && CrawlSurvey.Shown(thumb))
                    view.shown[SliderKey(slider)] = SliderAt + slider.sliderValue.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture);
            }
            view.flowLines = FlowLog.Written;
            PlayerData data = app.playerData;
            view.gold = data != null && data.record != null ? data.GetGold() : 0;
            PlayerProfile profile = app.profile;
            if (profile != null)
            {
                view.mithril = profile.GetValue();
                view.options = profile.musicOn + " " + profile.soundOn + " " + profile.musicVolume.ToString("0.00") + " " +
                               profile.soundVolume.ToString("0.00") + " " + profile.switch1 + profile.switch2 + profile.switch3 +
                               profile.switch4 + " " + profile.sliderValue.ToString("0.00") + " " + profile.saveNames.Count;
            }
            WorldState world = app.worldState;
            LocalHero player = world != null ? world.LocalPlayer : null;
            Camera main = Camera.main;
            view.hero = (player != null ? Mathf.Round(player.Position.x) + "," + Mathf.Round(player.Position.z) : "none") + " " +
                        (main != null ? Mathf.Round(main.transform.eulerAngles.y / 10f) * 10f : 0f);
            MessageBox box = MessageBox.Instance;
            view.boxShown = box != null && box.Current != null;
            return view;
        }

        // The mark of a shown entry that tells where a widget of the interface stands, and the
        // grid (screen pixels) it is told on: a panel slid aside shows the same texts elsewhere.
        public const string PlaceMark = "@";
        const float kPlaceGrid = 16f;

        // Where on the screen an interface widget's centre stands, on the grid; null for one no
        // orthographic widget camera draws (the scene's labels move with the view, which the hero's
        // place and heading tell).
        static string Place(UiWidget w, List<WidgetCamera> cams)
        {
            WidgetCamera cam = CrawlSurvey.CameraFor(cams, w.gameObject.layer);
            Rect r;
            if (cam == null || !cam.cachedCamera.orthographic || !CrawlSurvey.WidgetRect(w, cam, out r))
                return null;
            return Mathf.Round((r.x + r.width * 0.5f) / kPlaceGrid) * kPlaceGrid + "," + Mathf.Round((r.y + r.height * 0.5f) / kPlaceGrid) * kPlaceGrid;
        }

        // What a shown slider's entry of shown starts with, before its value.
        public const string SliderAt = "at ";

        public static string SliderKey(UiSlider slider)
        {
            return CrawlSurvey.Path(slider.transform, null) + "#" + slider.GetInstanceID();
        }

        // The readable name of the screen: its level, flow state and the panels shown, the upper
        // layers first.
        public string Title()
        {
            var layers = new Dictionary<string, int>();
            foreach (CrawlControl c in controls)
            {
                int layer;
                if (c.hidden || c.panel == CrawlSurvey.TouchPanel || (layers.TryGetValue(c.panel, out layer) && layer >= c.layer))
                    continue;
                layers[c.panel] = c.layer;
            }
            var panels = new List<string>();
            // A panel inside another shown one (an icon's own panel) is part of it.
            foreach (string p in layers.Keys)
            {
                bool inner = false;
                foreach (string q in layers.Keys)
                    inner |= p.Length > q.Length && p.StartsWith(q + "/", System.StringComparison.Ordinal);
                if (!inner)
                    panels.Add(p);
            }
            panels.Sort((a, b) => layers[a] != layers[b] ? layers[b].CompareTo(layers[a]) : string.CompareOrdinal(a, b));
            return level + " " + flow + ": " + (panels.Count > 0 ? string.Join(" + ", panels.ToArray()) : "nothing");
        }

        // What changed from before to this view, in words; texts that change by themselves
        // (noise) do not count.
        public List<string> ChangesFrom(CrawlView before, HashSet<string> noise)
        {
            var changes = new List<string>();
            if (signature != before.signature)
                changes.Add("screen");
            if (level != before.level)
                changes.Add("level " + level);
            if (flow != before.flow)
                changes.Add("flow " + flow);
            if (flowLines != before.flowLines)
            {
                List<string> recent = FlowLog.Recent;
                int n = System.Math.Min(flowLines - before.flowLines, recent.Count);
                for (int i = recent.Count - n; i < recent.Count; ++i)
                    changes.Add("flow line: " + recent[i]);
            }
            if (gold != before.gold)
                changes.Add("gold " + before.gold + " -> " + gold);
            if (mithril != before.mithril)
                changes.Add("mithril " + before.mithril + " -> " + mithril);
            if (options != before.options)
                changes.Add("options " + options);
            if (hero != before.hero)
                changes.Add("hero " + hero);
            if (boxShown != before.boxShown)
                changes.Add(boxShown ? "box shown" : "box closed");
            int shownCount = 0, hiddenCount = 0;
            int movedCount = 0;
            foreach (KeyValuePair<string, string> kv in shown)
            {
                string was = null;
                if (noise.Contains(kv.Key) || (before.shown.TryGetValue(kv.Key, out was) && was == kv.Value))
                    continue;
                // A widget that came or went is told by its text; one that stayed, by its move.
                if (kv.Key.EndsWith(PlaceMark, System.StringComparison.Ordinal))
                {
                    if (was != null && ++movedCount <= 3)
                        changes.Add("moves " + Short(kv.Key) + " to " + kv.Value);
                }
                else if (++shownCount <= 3)
                    changes.Add("shows " + Short(kv.Key) + " = " + Quote(kv.Value));
            }
            foreach (string key in before.shown.Keys)
                if (!shown.ContainsKey(key) && !noise.Contains(key) && !key.EndsWith(PlaceMark, System.StringComparison.Ordinal) && ++hiddenCount <= 3)
                    changes.Add("hides " + Short(key));
            if (movedCount > 3)
                changes.Add((movedCount - 3) + " more moved");
            if (shownCount > 3)
                changes.Add((shownCount - 3) + " more shown");
            if (hiddenCount > 3)
                changes.Add((hiddenCount - 3) + " more hidden");
            return changes;
        }

        // Texts that differ between two views of one screen that nothing operated in between.
        public void AddNoise(CrawlView earlier, HashSet<string> noise)
        {
            foreach (KeyValuePair<string, string> kv in shown)
            {
                string was;
                if (!earlier.shown.TryGetValue(kv.Key, out was) || was != kv.Value)
                    noise.Add(kv.Key);
            }
            foreach (string key in earlier.shown.Keys)
                if (!shown.ContainsKey(key))
                    noise.Add(key);
        }

        static string Short(string key)
        {
            int hash = key.LastIndexOf('#');
            return hash >= 0 ? key.Substring(0, hash) : key;
        }

        public static string Quote(string text)
        {
            if (text.Length > 40)
                text = text.Substring(0, 40) + "...";
            return "\"" + text.Replace("\n", " ").Replace("\"", "'") + "\"";
        }
    }
}
