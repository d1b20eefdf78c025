using TarneEngine;

namespace TarneGame
{
    // One tab of the menus' strip: a tap is delivered to the strip's object as its tab event. Slot 0
    // toggles the expanded view, so a tap on it presses the tab while the view is shut and releases
    // it while the view shows; the other tabs and the back tab select.
    public class ScreenTabButton : MonoBehaviour
    {
        // 0 the current screen's slot, 1 to 5 the others, ScreenTabEvent.BackTab the back tab.
        public int Position;

        void OnClick()
        {
            ScreenTabs strip = Strip();
            if (strip == null)
                return;
            int kind = ScreenTabEvent.Tap;
            if (Position == 0)
                kind = strip.Expanded ? ScreenTabEvent.Released : ScreenTabEvent.Pressed;
            strip.gameObject.SendMessage(GameLiterals.TabEventMessage, new ScreenTabEvent(Position, kind), SendMessageOptions.DontRequireReceiver);
        }

        // The strip above this tab; the back tab sits in the expanded view, one level further down.
        ScreenTabs Strip()
        {
            for (Transform t = transform.parent; t != null; t = t.parent)
            {
                ScreenTabs strip = t.GetComponent<ScreenTabs>();
                if (strip != null)
                    return strip;
            }
            return null;
        }
    }
}
