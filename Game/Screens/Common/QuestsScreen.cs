using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Screen 1 of the menus (world panel 25): the quests the character has taken, each with its
    // progress, over the paused play with the status bar and the close-all button, which leads back.
    public class QuestsScreen : InteractiveElement
    {
        public const int Screen = 1;

        // One line a quest, in the log's order; quests past the last line are not listed.
        public UiLabel[] Lines = new UiLabel[0];
        // Shown while the log holds no quest.
        public GameObject EmptyLabel;

        protected override void Open()
        {
            base.Open();
            int listed = Fill();
            FlowLog.Write("screen: Quests opened, " + listed + " quests listed");
        }

        // As the skill tree does: the menus closed, no screen of theirs stays selected.
        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (ScreenTabs.SelectedScreen == Screen)
                ScreenTabs.ResetSelectedScreen();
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
