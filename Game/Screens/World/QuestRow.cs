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

        static void SetSprite(GameObject holder, string spriteName)
        {
            UiSprite sprite = holder != null ? holder.GetComponent<UiSprite>() : null;
            if (sprite == null)
                return;
            sprite.spriteName = spriteName;
            sprite.MakePixelPerfect();
        }

        public void SetKindIcon(string spriteName) { SetSprite(KindIcon, spriteName); }
        public void SetStateIcon(string spriteName) { SetSprite(StateIcon, spriteName); }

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
