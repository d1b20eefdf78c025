using TarneEngine;

namespace TarneGame
{
    // The prompt over the pickup the HUD points at: shows the item's details while it is active and
    // takes the pickup on a tap, unless neither the backpack nor a free place of the item's category
    // has room for it (a quest item is taken even then).
    public class PickupPrompt : SlotButtonBase, ItemDetailListener
    {
        // May be null: the item the popup shows.
        [System.NonSerialized] public ItemData shownData;
        public bool canTake = true;

        const int kQuestCategory = 7;

        // The HUD's pointed-at object, when it is a pickup; null otherwise.
        public static ItemPickup NearbyPickup()
        {
            UserStateHUD hud = UserStateHUD.Instance;
            if (hud == null)
                return null;
            return PickupOf(hud.NearbyObject) ?? PickupOf(hud.NearbyComponent);
        }

        static ItemPickup PickupOf(Object o)
        {
            var pickup = o as ItemPickup;
            if (pickup != null)
                return pickup;
            var component = o as Component;
            if (component != null)
                return component.GetComponent<ItemPickup>();
            var go = o as GameObject;
            return go != null ? go.GetComponent<ItemPickup>() : null;
        }

        // The HUD's own popup: a screen over the play view (the bag) has one of its own, which is
        // the instance while it is open, and a prompt shown meanwhile must not fill the screen's.
        static ItemDetailPopup Popup
        {
            get
            {
                GameHudRoot hud = GameHudRoot.Instance;
                return hud != null && hud.ItemDetail != null ? hud.ItemDetail : ItemDetailPopup.Instance;
            }
        }

        void OnEnable()
        {
            ItemPickup p = NearbyPickup();
            // A full backpack does not refuse an item that a free equipment place of its category
            // takes, as the item's own touch takes it there.
            canTake = p == null || p.Category == kQuestCategory || p.CanCollect();
            if (p == null)
                return;
            ItemDetailPopup popup = Popup;
            if (popup != null)
                popup.Open(p.data, false, this);
            shownData = p.data;
        }

        void Update()
        {
            ItemPickup p = NearbyPickup();
            if (p == null || p.data == shownData)
                return;
            ItemDetailPopup popup = Popup;
            if (popup != null)
                popup.Refresh(p.data);
            shownData = p.data;
        }

        void OnDisable()
        {
            ItemDetailPopup popup = Popup;
            if (popup != null)
                popup.Close();
            shownData = null;
        }

        void OnClick()
        {
            Take();
        }

        // The popup's action is the same take.
        public void OnItemAction()
        {
            Take();
        }

        public virtual void Take()
        {
            ItemPickup p = NearbyPickup();
            if (p != null)
            {
                if (canTake)
                {
                    GameApp app = GameApp.Instance;
                    // Only the drops the server handed out carry its number: an item of the item
                    // table that this device's own kill or chest left is taken here, or it could
                    // never be taken online (a touch takes nothing then).
                    DropTakenRequest request = p.Category == kQuestCategory && app.netSession.IsOnline()
                        ? DropTakenRequest.FromDropName(p.gameObject.name) : null;
                    if (request != null)
                        app.netClient.Send(request);
                    else
                    {
                        FlowLog.Write("pickup: " + p.ModelName + " kind " + p.Kind + " taken at the prompt");
                        p.CollectAndDestroy();
                    }
                    UserStateHUD.Instance.ClearNearbyObject();
                }
                else
                    UserStateHUD.Instance.MessageQueue.PostText(LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.BagFullNotice));
            }
            gameObject.SetActive(false);
        }
    }
}
