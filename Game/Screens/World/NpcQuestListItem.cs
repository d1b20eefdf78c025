using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One quest of a character's offer list: every quest key merged into it, its state and the
    // widgets that show them. A tap selects it on the dialog's offer panel.
    public class NpcQuestListItem : MonoBehaviour
    {
        public UiLabel nameLabel;
        public GameObject stateIcon;
        public GameObject typeIcon;
        public UiLabel levelLabel;

        readonly List<short> questKeys = new List<short>();
        public int state;
        public int questId;

        public void SetQuestId(int id) { questId = id; }
        public int GetQuestId() { return questId; }
        public void SetState(int value) { state = value; }
        public int GetState() { return state; }
        public List<short> GetQuestKeys() { return questKeys; }
        public void ClearKeys() { questKeys.Clear(); }

        // A key merged twice would be accepted and paid twice.
        public void AddKey(short key)
        {
            if (!questKeys.Contains(key))
                questKeys.Add(key);
        }

        public void SetName(string text)
        {
            if (!string.IsNullOrEmpty(text) && nameLabel != null)
                nameLabel.text = text;
        }

        public void SetLevel(string text, Color colour)
        {
            if (string.IsNullOrEmpty(text) || levelLabel == null)
                return;
            levelLabel.text = text;
            levelLabel.color = colour;
        }

        static void SetSprite(GameObject holder, string spriteName)
        {
            UiSprite sprite = holder != null ? holder.GetComponent<UiSprite>() : null;
            if (sprite == null)
                return;
            sprite.spriteName = spriteName;
            sprite.MakePixelPerfect();
        }

        public void SetTypeIcon(string spriteName) { SetSprite(typeIcon, spriteName); }
        public void SetStateIcon(string spriteName) { SetSprite(stateIcon, spriteName); }

        void OnClick()
        {
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            NpcQuestPanel panel = screen != null && screen.OfferPanel != null ? screen.OfferPanel.GetComponent<NpcQuestPanel>() : null;
            if (panel != null)
                panel.SelectQuest(questId, false);
        }
    }
}
