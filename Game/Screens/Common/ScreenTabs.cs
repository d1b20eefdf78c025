using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The menus' tab strip: slot 0 the screen shown (it opens and closes the expanded view), slots
    // 1 to 5 the other screens in ascending order (a tap switches to one), and a back tab.
    public class ScreenTabs : MonoBehaviour
    {
        public const int ScreenCount = 6;

        public static ScreenTabs Instance;
        public static int SlotCount;
        public static int SelectedScreen;

        public ScreenTabLook[] NormalLooks = new ScreenTabLook[0];
        public ScreenTabLook[] SelectedLooks = new ScreenTabLook[0];
        public string[] Icons = new string[0];
        public ScreenTabLook[] Slots = new ScreenTabLook[0];
        public UiSprite[] SlotIcons = new UiSprite[0];
        public GameObject ExpandedView;
        public GameObject ExpandedExtra;
        public int[] BlockedTabs = new int[0];
        [NonSerialized] public IScreenTabsListener Listener;
        public bool Expanded;
        public int BackTabScreen;

        public static void ResetSelectedScreen()
        {
            SelectedScreen = 0;
        }

        void Start()
        {
            Instance = this;
            SlotCount = Slots.Length;
            Layout(SelectedScreen);
            BlockedTabs = new int[0];
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public void CollapseViews()
        {
            WidgetTools.SetActiveState(ExpandedView, false);
            WidgetTools.SetActiveState(ExpandedExtra, false);
        }

        public bool IsExpandedViewShown()
        {
            return ExpandedView != null && ExpandedView.activeSelf;
        }

        public void SetBlockedTabs(int[] tabs) { BlockedTabs = tabs ?? new int[0]; }
        public void ClearBlockedTabs() { BlockedTabs = new int[0]; }
        public void SetListener(IScreenTabsListener listener) { Listener = listener; }
        public void ClearListener() { Listener = null; }

        // The screen a slot shows with current in slot 0: the others in ascending order.
        public static int ScreenOfSlot(int current, int slot)
        {
            int screen = -1;
            for (int s = 1; s <= slot; ++s)
            {
                ++screen;
                if (screen == current)
                    ++screen;
            }
            return slot == 0 ? current : screen;
        }

        // A screen outside the strip's (the back tab's 99, say) is laid out as screen 0; the stored
        // selection keeps its value for the callers.
        public void Layout(int current)
        {
            if (current < 0 || current >= ScreenCount)
                current = 0;
            int count = Math.Min(SlotCount, Slots.Length);
            for (int s = 0; s < count; ++s)
            {
                ScreenTabLook slot = Slots[s];
                if (slot == null)
                    continue;
                bool opens = true;
                if (s == 0)
                {
                    if (current < SelectedLooks.Length && SelectedLooks[current] != null)
                        slot.CopyNamesFrom(SelectedLooks[current]);
                }
                else
                {
                    int screen = ScreenOfSlot(current, s);
                    opens = GameScreenManager.CanOpen(screen);
                    if (screen < NormalLooks.Length && NormalLooks[screen] != null)
                        slot.CopyNamesFrom(NormalLooks[screen]);
                    if (s - 1 < SlotIcons.Length && SlotIcons[s - 1] != null && screen < Icons.Length)
                    {
                        SlotIcons[s - 1].spriteName = Icons[screen];
                        SlotIcons[s - 1].MakePixelPerfect();
                    }
                }
                // A tab of a screen the game cannot open shows its disabled look and takes no tap:
                // its switch would hold the flow in a screen with nothing on it.
                if (slot.sprite != null)
                {
                    slot.sprite.spriteName = opens ? slot.normalName : slot.disabledName;
                    slot.sprite.MakePixelPerfect();
                    Collider hit = slot.sprite.GetComponent<Collider>();
                    if (hit != null)
                        hit.enabled = opens;
                }
            }
        }

        void ToggleExpanded(bool expanded)
        {
            gameObject.SendMessage(GameLiterals.TabsExpandMessage, SendMessageOptions.DontRequireReceiver);
            Expanded = expanded;
        }

        static int SelectedAfter(int position)
        {
            return SelectedScreen < position ? position : position - 1;
        }

        public void OnTabEvent(ScreenTabEvent e)
        {
            if (BlockedTabs.Length > 0)
            {
                if (Array.IndexOf(BlockedTabs, e.Position) >= 0)
                    return;
            }
            else if (GameScreenManager.Instance.InputLocked)
            {
                return;
            }
            if (e.Position == 0)
            {
                if (e.Kind == ScreenTabEvent.Pressed && !Expanded)
                    ToggleExpanded(true);
                else if (e.Kind == ScreenTabEvent.Released && Expanded)
                    ToggleExpanded(false);
            }
            else if (e.Position >= 1 && e.Position <= 5 && e.Selects)
            {
                if (Expanded)
                    ToggleExpanded(false);
                SelectedScreen = SelectedAfter(e.Position);
                GameScreenManager.Instance.SwitchFromTabs(SelectedScreen);
                Layout(SelectedScreen);
            }
            else if (e.Position == ScreenTabEvent.BackTab && e.Selects && Expanded)
            {
                ToggleExpanded(false);
                SelectedScreen = SelectedAfter(e.Position);
                ItemShopScreen shop = ItemShopScreen.Instance;
                if (shop != null)
                    shop.SetState(shop.IsNotOnShopPage ? 4 : 0);
                Layout(BackTabScreen);
            }
            if (Listener != null)
                Listener.OnTabEvent(e);
        }
    }
}
