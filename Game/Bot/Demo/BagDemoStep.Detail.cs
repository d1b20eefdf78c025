using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // In the open bag a finger held still on a slot opens its item's detail popup (Bag-detail.png):
    // the weapon panel when she carries a kind 9 weapon, else the first item's own panel. A tap
    // beside the panel, on the popup's backdrop, closes it.
    public sealed partial class BagDemoStep
    {
        public const string DetailShot = "Bag-detail.png";
        // Longer than the icon's 200 ms, as a finger rests on the item.
        internal const float kHoldSeconds = 0.5f;
        // The kind the popup shows in its weapon panel (view 2).
        const int kWeaponPanelKind = 9;
        // A canvas point beside the popup's panels (440 wide in its middle): on its backdrop only.
        internal static readonly Vector2 kBesidePopup = new Vector2(60f, 320f);

        static ItemSlot DetailSlot(EquipmentScreen screen)
        {
            ItemSlot first = null;
            foreach (ItemSlot slot in screen.GetComponentsInChildren<ItemSlot>())
            {
                SlotEntry e = slot.entry;
                if (e == null || e.data == null || ItemDetailPopup.ViewForKind(e.data.kind) == 0)
                    continue;
                if (e.data.kind == kWeaponPanelKind)
                    return slot;
                if (first == null)
                    first = slot;
            }
            return first;
        }

        IEnumerator HoldForDetail()
        {
            EquipmentScreen screen = EquipmentScreen.current;
            ItemSlot slot = screen == null ? null : DetailSlot(screen);
            Vector2 at;
            if (slot == null || !BotScreen.CentreOf(slot.gameObject, out at))
            {
                Fail("no item in the bag that the detail popup shows");
                yield break;
            }
            ItemData item = slot.entry.data;
            yield return StartCoroutine(BotGestures.Hold(at, kHoldSeconds));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            ItemDetailPopup popup = screen.detailPopup;
            if (popup == null || !popup.IsOpen || popup.currentPanel == null)
            {
                Fail("a finger held on " + slot.name + " opened no detail popup");
                yield break;
            }
            Application.CaptureScreenshot(DetailShot);
            Say("a finger held on " + slot.name + " opens the details of " + item.modelName + " (kind " + item.kind + ") in the " +
                popup.currentPanel.GetType().Name + " (" + DetailShot + ")");
            yield return StartCoroutine(EquipDemoStep.TapCanvas(kBesidePopup));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            if (popup.IsOpen)
            {
                Fail("a tap on the backdrop left the detail popup open");
                yield break;
            }
            Say("a tap beside it, on the backdrop, closes it");
        }
    }
}
