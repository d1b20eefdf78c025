using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // What handing a quest in paid: three numbers and the items; a tap anywhere hides it and lets
    // the offer panel finish the completion.
    public class RewardSummaryPopup : MonoBehaviour
    {
        public UiLabel FirstLabel;
        public UiLabel SecondLabel;
        public UiLabel ThirdLabel;
        public GameObject ItemHolder;

        void Start()
        {
            TapCatcher.CoverScreen(gameObject);
            UiEventListener.Get(gameObject).onClick += OnTap;
        }

        static void Set(UiLabel label, int value)
        {
            if (label != null)
                label.text = value.ToString();
        }

        // The labels read b, a, c in field order.
        public void SetValues(int a, int b, int c)
        {
            Set(FirstLabel, b);
            Set(SecondLabel, a);
            Set(ThirdLabel, c);
        }

        public void AttachItem(GameObject item)
        {
            if (item == null || ItemHolder == null)
                return;
            Transform t = item.transform;
            t.parent = ItemHolder.transform;
            ScreenParts.Place(t, Vector3.zero);
        }

        public void ClearItems()
        {
            if (ItemHolder == null)
                return;
            Transform holder = ItemHolder.transform;
            for (int i = holder.childCount - 1; i >= 0; --i)
                Destroy(holder.GetChild(i).gameObject);
        }

        public void OnTap(GameObject go)
        {
            gameObject.SetActive(false);
            FlowLog.Write("quests: reward closed");
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            NpcQuestPanel panel = screen != null && screen.OfferPanel != null ? screen.OfferPanel.GetComponent<NpcQuestPanel>() : null;
            if (panel != null)
                panel.CompleteQuest();
        }
    }
}
