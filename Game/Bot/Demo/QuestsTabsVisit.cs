using System.Collections;
using System.Text;
using TarneEngine;

namespace TarneGame.Bot
{
    // The menus' tab strip on the quests screen, as a player uses it: the HUD's Log opens the
    // screen; a tap on the current screen's tab opens the strip's expanded view (shot) and a tap on
    // its back tab leaves the menus; the Log again, and the skill tree's tab switches to the tree,
    // whose close button shuts it. A step runs it inside its own coroutine; it logs why it could
    // not go on, under the step's own prefix.
    public static class QuestsTabsVisit
    {
        // The skill tree panel's close action.
        const int kTreeClose = 3;
        const int kSettleFrames = 20;

        // The live strip's tab of the position, shown, or null.
        public static GameObject Tab(int position)
        {
            ScreenTabs strip = ScreenTabs.Instance;
            if (strip == null)
                return null;
            foreach (ScreenTabButton tab in strip.GetComponentsInChildren<ScreenTabButton>())
                if (tab.Position == position && tab.gameObject.activeInHierarchy)
                    return tab.gameObject;
            return null;
        }

        static GameObject TreeClose()
        {
            SkillTreePanel tree = SkillTreePanel.instance;
            if (tree == null)
                return null;
            foreach (SkillTreePanelButton button in tree.GetComponentsInChildren<SkillTreePanelButton>())
                if (button.action == kTreeClose)
                    return button.gameObject;
            return null;
        }

        // The screen a slot 1 to 5 shows: the others in ascending order, the current one left out.
        static int SlotScreen(int slot)
        {
            return slot - 1 < ScreenTabs.SelectedScreen ? slot - 1 : slot;
        }

        // What the strip's slots 1 to 5 show: each one's screen, "-" after one that takes no tap.
        static string SlotScreens(ScreenTabs strip)
        {
            var b = new StringBuilder();
            for (int s = 1; s < ScreenTabs.SlotCount; ++s)
            {
                int screen = SlotScreen(s);
                Collider hit = strip.Slots[s].sprite != null ? strip.Slots[s].sprite.GetComponent<Collider>() : null;
                b.Append(b.Length == 0 ? "" : " ").Append(screen).Append(hit != null && hit.enabled ? "" : "-");
            }
            return b.ToString();
        }

        public static IEnumerator Run(string log, string shot)
        {
            IEnumerator step = OpenQuests(log);
            while (step.MoveNext())
                yield return step.Current;
            if (QuestsScreenLook.Shown() == null || ScreenTabs.Instance == null)
                yield break;
            ScreenTabs strip = ScreenTabs.Instance;
            FlowLog.Write(log + "the quests screen's tab strip on screen " + ScreenTabs.SelectedScreen + ", its slots show " + SlotScreens(strip));
            step = TapUntil(Tab(0), () => strip != null && strip.Expanded && strip.ExpandedView != null && strip.ExpandedView.activeSelf, log, "the current screen's tab");
            while (step.MoveNext())
                yield return step.Current;
            if (strip == null || !strip.Expanded)
                yield break;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(shot);
            FlowLog.Write(log + "the tab strip expanded (" + shot + ")");
            step = TapUntil(Tab(ScreenTabEvent.BackTab), () => QuestsScreenLook.Shown() == null, log, "the back tab");
            while (step.MoveNext())
                yield return step.Current;
            if (QuestsScreenLook.Shown() != null)
                yield break;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            FlowLog.Write(log + "the back tab left the menus, back in scene " + GameApp.Instance.mainController.Current + ", screen " + ScreenTabs.SelectedScreen);

            step = OpenQuests(log);
            while (step.MoveNext())
                yield return step.Current;
            if (QuestsScreenLook.Shown() == null)
                yield break;
            int treeSlot = -1;
            for (int s = 1; s < ScreenTabs.SlotCount && treeSlot < 0; ++s)
                if (SlotScreen(s) == GameLiterals.Buttons.SkillTreeScreen)
                    treeSlot = s;
            step = TapUntil(Tab(treeSlot), () => SkillTreePanel.instance != null && QuestsScreenLook.Shown() == null, log, "the skill tree's tab");
            while (step.MoveNext())
                yield return step.Current;
            if (SkillTreePanel.instance == null)
                yield break;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            FlowLog.Write(log + "the skill tree's tab switched to the tree, screen " + ScreenTabs.SelectedScreen);
            step = TapUntil(TreeClose(), () => SkillTreePanel.instance == null, log, "the skill tree's close button");
            while (step.MoveNext())
                yield return step.Current;
            if (SkillTreePanel.instance == null)
                FlowLog.Write(log + "the skill tree closed");
        }

        static IEnumerator OpenQuests(string log)
        {
            float since = Time.realtimeSinceStartup;
            Vector2 at;
            while (!BotScreen.CentreOf(QuestsScreenLook.LogButton(), out at))
            {
                if (QuestsScreenLook.Late(since, log, "no Log on the HUD"))
                    yield break;
                yield return null;
            }
            IEnumerator step = TapUntil(QuestsScreenLook.LogButton(), () => QuestsScreenLook.Shown() != null && ScreenTabs.Instance != null, log, "Log");
            while (step.MoveNext())
                yield return step.Current;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
        }

        // One tap on the control's centre, then the wait for what it should do.
        static IEnumerator TapUntil(GameObject control, System.Func<bool> done, string log, string what)
        {
            Vector2 at;
            if (!BotScreen.CentreOf(control, out at))
            {
                FlowLog.Write(log + "failed: no " + what + " to tap");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            float since = Time.realtimeSinceStartup;
            while (!done())
            {
                if (QuestsScreenLook.Late(since, log, what + " did nothing"))
                    yield break;
                yield return null;
            }
        }
    }
}
