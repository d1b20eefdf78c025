using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The quest line of a room's detail block.
    public class RoomQuestRow : MonoBehaviour
    {
        public UiLabel titleLabel;
        public UiLabel progressLabel;
        public int questId;

        public void Set(int id, string title, string progressText)
        {
            questId = id;
            if (titleLabel != null && !string.IsNullOrEmpty(title))
                titleLabel.text = title;
            if (progressLabel != null && !string.IsNullOrEmpty(progressText))
                progressLabel.text = progressText;
        }

        // The quest's localized title from the local player's quest log; empty for no quest.
        public static string FormatTitle(int questId)
        {
            Quest quest = GameApp.Instance.playerData.questLog.GetQuest(questId);
            return quest != null && !string.IsNullOrEmpty(quest.titleKey) ? LocalizationManager.Instance.GetText(quest.titleKey) : "";
        }

        // The local player's progress on the quest; empty when it is not running.
        public static string FormatProgressText(int questId)
        {
            QuestState state = GameApp.Instance.playerData.questLog.FindActive(questId);
            return state != null && state.quest != null ? state.GetProgressText() : "";
        }
    }
}
