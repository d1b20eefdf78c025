using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The NPC dialog's tabs and decorations, and the reward popup's labels.
    public static class NpcDialogScreenTests
    {
        // A tab does not close the others; the offer tab asks for the status bar and the close
        // button, the log tab the extra panel too.
        public static void TabsStayOpenAndAskForTheirDecorations()
        {
            GameScreenManager screens = GameScreenManager.Instance;
            var go = new GameObject("Dialog");
            go.SetActive(false);
            NpcDialogScreen dialog = go.AddComponent<NpcDialogScreen>();
            dialog.OfferPanel = new GameObject("Offer");
            dialog.QuestLogTab = new GameObject("Log");
            dialog.OfferPanel.SetActive(false);
            dialog.QuestLogTab.SetActive(false);
            try
            {
                dialog.ShowOfferTab();
                Assert.True(screens.StatusBarObject != null && screens.CloseButtonObject != null && screens.ExtraPanelObject == null,
                            "the offer tab: status bar and close button");
                dialog.ShowQuestLogTab();
                Assert.True(dialog.OfferPanel.activeSelf && dialog.QuestLogTab.activeSelf, "both tabs open");
                Assert.True(screens.ExtraPanelObject != null, "the log tab: the extra panel as well");
            }
            finally
            {
                screens.DestroyStatusBar();
                screens.DestroyCloseButton();
                screens.DestroyExtraPanel();
                screens.LeaveModal();
                Object.DestroyImmediate(dialog.OfferPanel);
                Object.DestroyImmediate(dialog.QuestLogTab);
                Object.DestroyImmediate(go);
            }
        }

        static UiLabel Label(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            return go.AddComponent<UiLabel>();
        }

        public static void RewardValuesReadInFieldOrder()
        {
            var go = new GameObject("Popup");
            try
            {
                var popup = go.AddComponent<RewardSummaryPopup>();
                popup.FirstLabel = Label(go, "A");
                popup.SecondLabel = Label(go, "B");
                popup.ThirdLabel = Label(go, "C");
                popup.SetValues(10, 20, 30);
                Assert.Equal("20 10 30", popup.FirstLabel.text + " " + popup.SecondLabel.text + " " + popup.ThirdLabel.text, "b, a, c");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
