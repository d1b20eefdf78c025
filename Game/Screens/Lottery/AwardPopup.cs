using TarneEngine;

namespace TarneGame
{
    // Shows a won item in the detail panel of its layout (kinds 8, 9 and 10 have their own, every
    // other kind the default one) inside a frame. Panels shown by earlier awards stay as they are:
    // the owner hides the popup's object when the award is closed.
    public class AwardPopup : MonoBehaviour
    {
        public ItemDetailPanel PanelDefault;
        public ItemDetailPanel PanelKind9;
        public ItemDetailPanel PanelKind8;
        public ItemDetailPanel PanelKind10;
        public GameObject Frame;

        bool mShown;

        // A popup first woken by its first Show (its object made hidden) keeps what it shows.
        void Start()
        {
            if (mShown)
                return;
            SetShown(PanelDefault, false);
            SetShown(PanelKind9, false);
            SetShown(PanelKind8, false);
            SetShown(PanelKind10, false);
            if (Frame != null)
                Frame.SetActiveRecursively(false);
        }

        public ItemDetailPanel PanelFor(int kind)
        {
            switch (kind)
            {
                case 9: return PanelKind9;
                case 8: return PanelKind8;
                case 10: return PanelKind10;
                default: return PanelDefault;
            }
        }

        // A layout the prefab leaves unset shows nothing but the frame.
        public void Show(ItemData record, ItemDetailListener owner)
        {
            mShown = true;
            ItemDetailPanel panel = PanelFor(record != null ? record.kind : 0);
            if (panel != null)
            {
                SetShown(panel, true);
                panel.ShowItem(record);
                panel.SetListener(owner);
            }
            if (Frame != null)
                Frame.SetActiveRecursively(true);
        }

        static void SetShown(ItemDetailPanel panel, bool shown)
        {
            if (panel != null)
                panel.gameObject.SetActiveRecursively(shown);
        }
    }
}
