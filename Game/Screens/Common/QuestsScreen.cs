using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Screen 1 of the menus (world panel 25): the quests the character has taken, each with its
    // progress, over the paused play with the status bar and the close-all button, which leads back.
    public class QuestsScreen : InteractiveElement, IScreenTabsListener
    {
        public const int Screen = 1;

        // The menus' tab strip under the screen, or null; its back tab leaves the menus.
        public ScreenTabs Tabs;

        // One line a quest, in the log's order; quests past the last line are not listed.
        public UiLabel[] Lines = new UiLabel[0];
        // Shown while the log holds no quest.
        public GameObject EmptyLabel;

        protected override void Open()
        {
            base.Open();
            if (Tabs != null)
                Tabs.SetListener(this);
            int listed = Fill();
            FlowLog.Write("screen: Quests opened, " + listed + " quests listed");
        }

        // As the skill tree does: the menus closed, no screen of theirs stays selected.
        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (ScreenTabs.SelectedScreen == Screen || ScreenTabs.SelectedScreen == ScreenTabEvent.BackTab)
                ScreenTabs.ResetSelectedScreen();
            if (Tabs != null)
            {
                Tabs.ClearListener();
                Destroy(Tabs.gameObject);
            }
        }

        // The back tab shown in the strip's expanded view leaves the menus as the close-all button does.
        public void OnTabEvent(ScreenTabEvent e)
        {
            if (e.Position == ScreenTabEvent.BackTab && e.Selects)
            {
                FlowLog.Write("screen: Quests left by the tab strip's back tab");
                GameScreenManager.Instance.CloseAll();
            }
        }

        // The lines from the log; the number of quests listed.
        public int Fill()
        {
            PlayerData data = GameApp.Instance.playerData;
            var active = data != null ? data.questLog.active : null;
            int count = active != null ? System.Math.Min(active.Count, Lines.Length) : 0;
            for (int i = 0; i < Lines.Length; ++i)
            {
                if (Lines[i] == null)
                    continue;
                QuestState state = i < count ? active[i] : null;
                Lines[i].text = state != null && state.quest != null
                    ? RoomQuestRow.FormatTitle(state.quest.id) + "  " + state.GetProgressText() : "";
            }
            if (EmptyLabel != null)
                EmptyLabel.SetActive(count == 0);
            return count;
        }
    }
}
