using TarneEngine;

namespace TarneGame.Bot
{
    // How the crawl operates a control: what a player would do to it. Walk, Look and Hold are the
    // play view's touch areas (the movement stick, the view, the attack zone), which no widget
    // carries.
    public enum CrawlGesture { Tap, Slide, Type, Spin, Walk, Look, Hold }

    // One control as a survey of the screen found it: where a finger reaches it and how.
    public sealed class CrawlControl
    {
        // The path from its panel (or "world/" for a prop under a scene camera), unique on the screen.
        public string name;
        public GameObject gameObject;
        public Collider collider;
        public CrawlGesture gesture;
        // Screen pixels, origin bottom-left; the collider's extent as its camera shows it.
        public Rect rect;
        // A point of the rectangle where the control is the topmost hit.
        public Vector2 point;
        // The nearest panel's path, or "world".
        public string panel;
        // The panel and the first object below it that holds the control (the title's cover or
        // its menu, the HUD's sticks or its buttons): what the screen's signature is made of.
        public string group;
        // No widget of it is drawn (transparent, clipped away or none at all), yet a touch reaches it.
        public bool hidden;
        // Named like a control that leaves the screen (close, back, ...): tried after the others.
        public bool backLike;
        // Its panel's depth: a box over a menu is above it. Props of the scene are lowest.
        public int layer;

        // The upper layer first (a player answers the box before the menu under it), the ways
        // back last, and within that top to bottom, left to right, then by name: the order the
        // crawl tries them in.
        public static int Order(CrawlControl a, CrawlControl b)
        {
            if (a.backLike != b.backLike)
                return a.backLike ? 1 : -1;
            if (a.layer != b.layer)
                return b.layer.CompareTo(a.layer);
            float ay = Mathf.Round(-(a.rect.y + a.rect.height * 0.5f) / 8f), by = Mathf.Round(-(b.rect.y + b.rect.height * 0.5f) / 8f);
            if (ay != by)
                return ay.CompareTo(by);
            float ax = Mathf.Round(a.rect.x / 8f), bx = Mathf.Round(b.rect.x / 8f);
            if (ax != bx)
                return ax.CompareTo(bx);
            return string.CompareOrdinal(a.name, b.name);
        }
    }
}
