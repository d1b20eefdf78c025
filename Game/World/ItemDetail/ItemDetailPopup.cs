using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The object a detail panel tells when its action is chosen.
    public interface ItemDetailListener
    {
        void OnItemAction();
    }

    // One popup per scene showing an item's details: the panel of the item's view, the options when
    // the opener asks for them. An open popup ignores further opens; Refresh switches its item.
    public class ItemDetailPopup : MonoBehaviour
    {
        public const int kViews = 6;
        const string kLog = "item detail: ";

        public static ItemDetailPopup Instance;

        // By view 1 to 6.
        public ItemDetailPanel[] panels = new ItemDetailPanel[kViews];
        public GameObject optionsObject;
        public ItemDetailListener listener;
        public ItemDetailPanel currentPanel;
        public bool showOptions;
        public bool isOpen;

        public bool IsOpen { get { return isOpen; } }

        // The popup that woke before this one (the HUD's, under a screen's own): the instance again
        // once this one goes, so the HUD's prompt keeps its popup after the screen closes.
        ItemDetailPopup mPrevious;

        // 0 for the kinds with no view: 12, 13, 15, 16 and anything unknown.
        public static int ViewForKind(int kind)
        {
            if (kind >= 1 && kind <= 7)
                return 1;
            switch (kind)
            {
                case 9: return 2;
                case 11: return 3;
                case 8: return 4;
                case 14: return 5;
                case 10: return 6;
            }
            return 0;
        }

        void Awake()
        {
            isOpen = false;
            mPrevious = Instance;
            Instance = this;
            HidePanels();
            gameObject.SetActive(false);
        }

        void OnDestroy()
        {
            ReleaseInstance();
        }

        // Hands the instance back to the popup before this one. Its owner calls it before it goes:
        // a popup destroyed while inactive (as it waits closed) is told nothing.
        public void ReleaseInstance()
        {
            if (Instance == this)
                Instance = mPrevious != null ? mPrevious : null;
        }

        void HidePanels()
        {
            foreach (ItemDetailPanel panel in panels)
                if (panel != null)
                    WidgetTools.SetActiveState(panel.gameObject, false);
            WidgetTools.SetActiveState(optionsObject, false);
        }

        public void OpenSimple(ItemData item, bool options)
        {
            Open(item, options, null);
        }

        public void Open(ItemData item, bool options, ItemDetailListener opener)
        {
            int view = item == null ? 0 : ViewForKind(item.Kind);
            if (isOpen || view == 0)
                return;
            isOpen = true;
            showOptions = options;
            listener = opener;
            Show(view, item);
        }

        public void Refresh(ItemData item)
        {
            Debug.Log(kLog + "refresh to kind " + (item == null ? "none" : item.kind.ToString(System.Globalization.CultureInfo.InvariantCulture)));
            int view = item == null ? 0 : ViewForKind(item.Kind);
            if (!isOpen || view == 0)
                return;
            if (currentPanel != null)
                currentPanel.gameObject.SetActive(false);
            Show(view, item);
        }

        void Show(int view, ItemData item)
        {
            gameObject.SetActive(true);
            currentPanel = panels[view - 1];
            if (currentPanel == null)
                Debug.LogError(kLog + "no panel for view " + view);
            else
            {
                currentPanel.gameObject.SetActiveRecursively(true);
                currentPanel.ShowItem(item);
                currentPanel.SetListener(listener);
            }
            if (optionsObject != null)
                optionsObject.SetActive(showOptions);
        }

        public void Close()
        {
            if (!isOpen)
                return;
            listener = null;
            isOpen = false;
            HidePanels();
            gameObject.SetActive(false);
        }
    }

    // The screen-sized touch area behind the popup: a touch closes it.
    public class ItemDetailBackdrop : MonoBehaviour
    {
        // A box without depth is never hit by the widget camera's ray.
        public const float kDepth = 1f;

        void Start()
        {
            var box = GetComponent<BoxCollider>();
            if (box != null)
                box.size = new Vector3(Screen.width, Screen.height, kDepth);
        }

        void OnClick()
        {
            ItemDetailPopup popup = ItemDetailPopup.Instance;
            if (popup != null)
                popup.Close();
        }
    }
}
