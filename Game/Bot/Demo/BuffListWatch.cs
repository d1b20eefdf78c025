using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // Watches the HUD's buff list while the hero's timed effects come and go: each icon that
    // appears is checked to lie clear of every HUD control, and the first of each buff told with
    // its seconds and its atlas (the first photographed), as is its first leaving. An effect that
    // runs a second without its icon, or an icon over a control, is the leg's failure (the
    // returned text).
    public sealed class BuffListWatch
    {
        const float kShowSeconds = 1f;

        readonly string log;
        readonly string shot;
        readonly HashSet<string> showing = new HashSet<string>();
        readonly List<string> gone = new List<string>();
        // The buffs whose showing and whose leaving were told: a buff given again is checked, not told.
        readonly HashSet<string> toldShown = new HashSet<string>();
        readonly HashSet<string> toldGone = new HashSet<string>();
        BuffListPanel panel;
        float missingSince = -1f;
        bool photographed;

        public BuffListWatch(string log, string shot)
        {
            this.log = log;
            this.shot = shot;
        }

        public int Shown { get; private set; }

        // Once a frame; the screenshot to take this frame, or null.
        public string Watch(LocalHero hero, out string failure)
        {
            failure = null;
            if (panel == null)
                panel = Object.FindObjectOfType(typeof(BuffListPanel)) as BuffListPanel;
            if (panel == null || hero == null)
                return null;
            string photo = null;
            foreach (BlinkingCounterIcon entry in panel.entries)
            {
                if (entry == null || !showing.Add(entry.spriteName))
                    continue;
                ++Shown;
                UiAtlas atlas = entry.icon != null ? entry.icon.atlas : null;
                if (toldShown.Add(entry.spriteName))
                    FlowLog.Write(log + "the HUD's buff list shows " + entry.spriteName + " with " + entry.Count + " s left, from the " +
                                  (atlas != null ? atlas.name : "no") + " atlas");
                failure = failure ?? Covering(entry);
                if (!photographed)
                {
                    photographed = true;
                    photo = shot;
                }
            }
            foreach (string key in showing)
                if (!Listed(key))
                    gone.Add(key);
            foreach (string key in gone)
            {
                showing.Remove(key);
                if (toldGone.Add(key))
                    FlowLog.Write(log + "the HUD's buff list dropped " + key + " as its effect ran out");
            }
            gone.Clear();
            bool timed = false;
            foreach (TimedEffect effect in hero.skillSet.timedEffects)
                timed |= effect.duration > 0f && effect.stampTime >= 0f && Time.time - effect.stampTime <= effect.duration;
            if (!timed || panel.entries.Count > 0)
                missingSince = -1f;
            else if (missingSince < 0f)
                missingSince = Time.time;
            else if (Time.time - missingSince > kShowSeconds && failure == null)
                failure = "a timed effect ran " + kShowSeconds + " s with no icon in the HUD's buff list";
            return photo;
        }

        bool Listed(string key)
        {
            foreach (BlinkingCounterIcon entry in panel.entries)
                if (entry != null && entry.spriteName == key)
                    return true;
            return false;
        }

        static string Covering(BlinkingCounterIcon entry)
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud == null)
                return null;
            CrawlView view = CrawlView.Take(false);
            foreach (UiWidget w in entry.GetComponentsInChildren<UiWidget>())
            {
                WidgetCamera cam = CrawlSurvey.CameraFor(view.cameras, w.gameObject.layer);
                Rect rect;
                if (cam == null || !CrawlSurvey.WidgetRect(w, cam, out rect))
                    continue;
                foreach (CrawlControl c in view.controls)
                    if (!c.hidden && c.gameObject != null && c.gameObject.transform.IsChildOf(hud.transform) && CrawlLint.Overlap(c.rect, rect))
                        return "the buff icon " + entry.spriteName + " lies over " + c.name;
            }
            return null;
        }
    }
}
