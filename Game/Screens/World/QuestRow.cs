using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One quest of the quest log tab: kind and state icons, title and level; a tap shows its
    // details.
    public class QuestRow : MonoBehaviour
    {
        public UiLabel TitleLabel;
        public GameObject KindIcon;
        public GameObject StateIcon;
        public UiLabel LevelLabel;
        public int QuestKey;

        public void SetKindIcon(string spriteName) { WidgetSprites.Set(KindIcon, spriteName, true); }
        public void SetStateIcon(string spriteName) { WidgetSprites.Set(StateIcon, spriteName, true); }

        public void SetTitle(string text)
        {
            if (!string.IsNullOrEmpty(text) && TitleLabel != null)
                TitleLabel.text = text;
        }

        public void SetLevel(string text, Color colour)
        {
            if (string.IsNullOrEmpty(text) || LevelLabel == null)
                return;
            LevelLabel.text = text;
            LevelLabel.color = colour;
        }

        void OnClick()
        {
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            QuestLogPanel panel = screen != null && screen.QuestLogTab != null ? screen.QuestLogTab.GetComponent<QuestLogPanel>() : null;
            if (panel != null)
                panel.ShowQuestDetail(QuestKey);
        }
    }
}
