using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One quest of the journal: title, icons, level, and the party's markers shown while selected.
    public class QuestJournalItem : MonoBehaviour
    {
        public UiLabel nameLabel;
        public GameObject markerRoot;
        public GameObject typeIcon;
        public GameObject stateIcon;
        public UiLabel levelLabel;
        public int questId;

        public void SetName(string text)
        {
            if (!string.IsNullOrEmpty(text) && nameLabel != null)
                nameLabel.text = text;
        }

        public void SetTypeIcon(string spriteName) { WidgetSprites.Set(typeIcon, spriteName, true); }
        public void SetStateIcon(string spriteName) { WidgetSprites.Set(stateIcon, spriteName, true); }

        public void SetLevel(string text, Color colour)
        {
            if (string.IsNullOrEmpty(text) || levelLabel == null)
                return;
            levelLabel.text = text;
            levelLabel.color = colour;
        }

        public void ClearMarkers()
        {
            if (markerRoot == null)
                return;
            Transform root = markerRoot.transform;
            for (int i = root.childCount - 1; i >= 0; --i)
                Destroy(root.GetChild(i).gameObject);
        }

        public void AddMarker(GameObject marker)
        {
            if (marker == null || markerRoot == null)
                return;
            Vector3 at = marker.transform.localPosition;
            marker.transform.parent = markerRoot.transform;
            marker.transform.localPosition = at;
            marker.transform.localRotation = Quaternion.identity;
            marker.transform.localScale = Vector3.one;
        }

        void OnClick()
        {
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            QuestJournalPanel panel = screen != null && screen.ThirdPanel != null ? screen.ThirdPanel.GetComponent<QuestJournalPanel>() : null;
            if (panel != null)
                panel.Select(questId);
        }
    }
}
