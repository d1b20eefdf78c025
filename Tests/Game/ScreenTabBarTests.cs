using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Counts the strip's expand messages to its own object.
    public class TabsExpandCounter : MonoBehaviour
    {
        public int heard;
        void OnTabsExpand() { ++heard; }
    }

    // Records the events the strip passes on.
    public sealed class TabEvents : IScreenTabsListener
    {
        public readonly List<string> heard = new List<string>();
        public void OnTabEvent(ScreenTabEvent e) { heard.Add(e.Position + ":" + e.Kind); }
    }

    // A strip of six slots over looks named n<screen> and s<screen>, started by a frame.
    public static class ScreenTabBarTests
    {
        static ScreenTabLook[] Looks(string prefix)
        {
            var looks = new ScreenTabLook[6];
            for (int i = 0; i < 6; ++i)
                looks[i] = new ScreenTabLook { normalName = prefix + i, pressedName = prefix + i + "p", disabledName = prefix + i + "d" };
            return looks;
        }

        static ScreenTabs Strip(List<Object> made, int selected)
        {
            ScreenTabs.SelectedScreen = selected;
            var go = new GameObject("Tabs");
            made.Add(go);
            go.SetActive(false);
            ScreenTabs tabs = go.AddComponent<ScreenTabs>();
            go.AddComponent<TabsExpandCounter>();
            tabs.NormalLooks = Looks("n");
            tabs.SelectedLooks = Looks("s");
            tabs.Slots = new ScreenTabLook[6];
            for (int i = 0; i < 6; ++i)
                tabs.Slots[i] = new ScreenTabLook();
            tabs.Icons = new[] { "i0", "i1", "i2", "i3", "i4", "i5" };
            go.SetActive(true);
            EngineHost.RunFrame(0.1f);
            return tabs;
        }

        static string Shown(ScreenTabs tabs)
        {
            var names = new List<string>();
            foreach (ScreenTabLook slot in tabs.Slots)
                names.Add(slot.normalName);
            return string.Join(",", names.ToArray());
        }

        static void Run(System.Action<List<Object>, SceneRecord> test)
        {
            ScreenState.Reset();
            var made = new List<Object>();
            using (var record = new SceneRecord())
            {
                try
                {
                    test(made, record);
                }
                finally
                {
                    foreach (Object o in made)
                        if (o != null)
                            Object.DestroyImmediate(o);
                    ScreenState.Reset();
                }
            }
        }

        public static void SlotsShowTheOtherScreensAndATapSwitches()
        {
            Run((made, record) =>
            {
                ScreenTabs tabs = Strip(made, 2);
                Assert.Equal(6, ScreenTabs.SlotCount, "six slots");
                Assert.Equal("s2,n0,n1,n3,n4,n5", Shown(tabs), "current 2: the others ascending");
                var events = new TabEvents();
                tabs.SetListener(events);
                tabs.OnTabEvent(new ScreenTabEvent(2, 0));
                Assert.Equal(1, ScreenTabs.SelectedScreen, "slot 2 below the current: screen 1");
                Assert.Equal("25,False,False,True", record.Take(), "switched to its scene");
                Assert.Equal("s1,n0,n2,n3,n4,n5", Shown(tabs), "laid out again");
                tabs.OnTabEvent(new ScreenTabEvent(1, 4));
                Assert.Equal(0, ScreenTabs.SelectedScreen, "slot 1 below the current: screen 0");

                tabs.SetBlockedTabs(new[] { 2 });
                GameScreenManager.Instance.InputLocked = true;
                tabs.OnTabEvent(new ScreenTabEvent(2, 0));
                Assert.Equal(0, ScreenTabs.SelectedScreen, "a blocked slot does nothing");
                tabs.OnTabEvent(new ScreenTabEvent(4, 0));
                Assert.Equal(4, ScreenTabs.SelectedScreen, "with a block list the lock does not decide");
                tabs.ClearBlockedTabs();
                tabs.OnTabEvent(new ScreenTabEvent(1, 0));
                Assert.Equal(4, ScreenTabs.SelectedScreen, "an empty list: the lock decides");
                GameScreenManager.Instance.InputLocked = false;
                Assert.Equal("2:0,1:4,4:0", string.Join(",", events.heard.ToArray()), "the listener hears the accepted events");
            });
        }

        public static void ExpandToggleAndTheBackTabThenANewStrip()
        {
            Run((made, record) =>
            {
                ScreenTabs tabs = Strip(made, 1);
                TabsExpandCounter counter = tabs.GetComponent<TabsExpandCounter>();
                tabs.OnTabEvent(new ScreenTabEvent(0, 1));
                tabs.OnTabEvent(new ScreenTabEvent(0, 1));
                Assert.True(tabs.Expanded && counter.heard == 1, "press on slot 0: expanded, one message");
                tabs.OnTabEvent(new ScreenTabEvent(0, 3));
                Assert.True(!tabs.Expanded && counter.heard == 2, "release: collapsed, one more");

                tabs.BackTabScreen = 4;
                tabs.OnTabEvent(new ScreenTabEvent(99, 0));
                Assert.Equal(1, ScreenTabs.SelectedScreen, "the back tab acts only while expanded");
                tabs.OnTabEvent(new ScreenTabEvent(0, 1));
                tabs.OnTabEvent(new ScreenTabEvent(99, 0));
                Assert.True(!tabs.Expanded && ScreenTabs.SelectedScreen == 99, "back: collapsed, the stored selection 99");
                Assert.Equal("s4,n0,n1,n2,n3,n5", Shown(tabs), "laid out for the back-tab screen");

                ScreenTabs next = Strip(made, ScreenTabs.SelectedScreen);
                Assert.Equal("s0,n1,n2,n3,n4,n5", Shown(next), "a new strip lays 99 out as screen 0");
                Assert.Equal(99, ScreenTabs.SelectedScreen, "and keeps the stored value");
            });
        }
        // The content's strip: started on screen 2, slot 0 shows the selected look, the others the
        // normal one with the icons of screens 0, 1, 3, 4 and 5; the expanded view starts hidden.
        public static void TheContentStripLaysOutItsSlotsAndIcons()
        {
            Run((made, record) =>
            {
                ScreenTabs tabs = ContentStrip(made, 2);
                GameObject go = tabs.gameObject;
                Assert.Equal(6, ScreenTabs.SlotCount, "six slots");
                var names = new List<string>();
                foreach (ScreenTabLook slot in tabs.Slots)
                    names.Add(slot.sprite.spriteName);
                // Of screens 0, 1, 3, 4 and 5 the game opens 1 through its flow and 0 (the character's
                // equipment) and 3 (the skill tree) by their own panels.
                Assert.Equal("tab_active,tab_idle,tab_idle,tab_idle,button_disabled,button_disabled", string.Join(",", names.ToArray()),
                             "the slots' looks");
                var taps = new List<string>();
                foreach (ScreenTabLook slot in tabs.Slots)
                    taps.Add(slot.sprite.GetComponent<Collider>().enabled ? "1" : "0");
                Assert.Equal("1,1,1,1,0,0", string.Join(",", taps.ToArray()), "only the tabs of screens that open take taps");
                var icons = new List<string>();
                foreach (UiSprite icon in tabs.SlotIcons)
                    icons.Add(icon.spriteName);
                string expected = string.Join(",", new[] { tabs.Icons[0], tabs.Icons[1], tabs.Icons[3], tabs.Icons[4], tabs.Icons[5] });
                Assert.Equal(expected, string.Join(",", icons.ToArray()), "the other screens' icons");
                Assert.True(tabs.ExpandedView != null && !tabs.IsExpandedViewShown(), "the expanded view, hidden");
                Assert.True(go.transform.Find("Expanded/BackTab").GetComponent<Collider>() != null, "a back tab in the expanded view");
            });
        }

        static ScreenTabs ContentStrip(List<Object> made, int selected)
        {
            ScreenTabs.SelectedScreen = selected;
            var go = (GameObject)Object.Instantiate(Resources.Load(GameLiterals.ResourcePaths.ScreenTabs));
            made.Add(go);
            EngineHost.RunFrame(0.1f);
            return go.GetComponent<ScreenTabs>();
        }

        static void Click(ScreenTabs tabs, string path)
        {
            tabs.transform.Find(path).gameObject.SendMessage("OnClick", SendMessageOptions.RequireReceiver);
        }

        // The content's tabs deliver their taps: slot 0 opens the expanded view and a second tap
        // shuts it; the back tab, shown in it, selects; the skill tree's tab, a screen outside the
        // world's flow, closes the menus with their armed return and opens the tree over the play.
        public static void TheContentTabsDeliverTheirTaps()
        {
            Run((made, record) =>
            {
                ScreenTabs tabs = ContentStrip(made, 1);
                var events = new TabEvents();
                tabs.SetListener(events);
                Click(tabs, "Slot0");
                Assert.True(tabs.Expanded && tabs.IsExpandedViewShown(), "a tap on slot 0 expands the strip");
                Click(tabs, "Slot0");
                Assert.True(!tabs.Expanded && !tabs.IsExpandedViewShown(), "a second tap collapses it");
                Click(tabs, "Slot0");
                Click(tabs, "Expanded/BackTab");
                Assert.True(!tabs.Expanded && !tabs.IsExpandedViewShown() && ScreenTabs.SelectedScreen == 99, "the back tab: collapsed, screen 99");
                Assert.Equal("0:1,0:3,0:1,99:0", string.Join(",", events.heard.ToArray()), "the taps' events");

                ScreenTabs.SelectedScreen = 1;
                tabs.Layout(1);
                GameScreenManager.Instance.ArmReturn();
                Click(tabs, "Slot3");
                try
                {
                    Assert.Equal("6,False,False,True", record.Take(), "the menus' return carried out");
                    Assert.True(SkillTreePanel.instance != null && ScreenTabs.SelectedScreen == 3, "the tree opened as screen 3");
                }
                finally
                {
                    if (SkillTreePanel.instance != null)
                        Object.DestroyImmediate(SkillTreePanel.instance.gameObject);
                }
            });
        }

        // The skill tree shows the menus' strip over the play, outside any menu scene: its quests tab
        // closes the tree and asks for the quests as the HUD's Log does, the return to the play
        // armed; its back tab closes the tree and no screen stays selected.
        public static void TheSkillTreesStripLeavesTheTree()
        {
            Run((made, record) =>
            {
                try
                {
                    foreach (int slot in new[] { 2, ScreenTabEvent.BackTab })
                    {
                        ScreenTabs.SelectedScreen = GameLiterals.Buttons.SkillTreeScreen;
                        SkillTreePanel tree = SkillTreePanel.OpenPanel();
                        EngineHost.RunFrame(0.1f);
                        EngineHost.RunFrame(0.1f);
                        ScreenTabs tabs = tree.tabs;
                        Assert.True(tabs != null && ScreenTabs.Instance == tabs && tabs.Listener as SkillTreePanel == tree, "the tree's strip, the tree listening");
                        made.Add(tabs.gameObject);
                        Assert.True(tabs.Slots[3].sprite.GetComponent<Collider>().enabled, "slot 3 shows screen 2 and takes taps");
                        if (slot == ScreenTabEvent.BackTab)
                            Click(tabs, "Slot0");
                        Click(tabs, slot == 2 ? "Slot2" : "Expanded/BackTab");
                        EngineHost.RunFrame(0.1f);
                        Assert.True(SkillTreePanel.instance == null && ScreenTabs.Instance == null, "slot " + slot + ": the tree closed with its strip");
                        if (slot == 2)
                        {
                            Assert.Equal(1, ScreenTabs.SelectedScreen, "the quests selected");
                            Assert.Equal("25,False,True,True", record.Take(), "the quests asked for as the Log asks");
                            Assert.True(GameScreenManager.Instance.ReturnPending, "the return to the play armed");
                        }
                        else
                        {
                            Assert.True(ScreenTabs.SelectedScreen == 0 && record.Take() == "", "the back tab: no screen selected, no scene asked for");
                        }
                    }
                }
                finally
                {
                    if (SkillTreePanel.instance != null)
                        Object.DestroyImmediate(SkillTreePanel.instance.gameObject);
                }
            });
        }
    }
}
