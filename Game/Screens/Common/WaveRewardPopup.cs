using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The reward pop-up of a won or ended wave battle: three amounts and the dropped item, shown
    // until one of its buttons is clicked: OK closes it and tells the one who opened it, once;
    // Again restarts the battle instead. At most
    // one exists: a second Show while one is up is dropped. Its statics fill it at its start.
    public class WaveRewardPopup : InteractiveElement
    {
        const string kLog = "WaveRewardPopup: ";
        public static GameObject Shown;
        public static int AmountA, AmountB, AmountC;
        public static GameObject ItemObject;
        public static IPopupClosedListener Listener;
        // The prefab's name in its folder; a test names a missing one.
        public static string PrefabName = GameLiterals.Waves.PopupName;

        public UiLabel amountLabelA;
        public UiLabel amountLabelB;
        public UiLabel amountLabelC;
        public GameObject itemFrame;
        public GameObject itemAnchor;
        public GameObject closeButton;
        // Play again: the battle that opened the pop-up starts anew instead of being left.
        public GameObject againButton;

        public static void Show(int amountA, int amountB, int amountC, GameObject item, IPopupClosedListener listener)
        {
            if (Shown != null)
            {
                if (item != null)
                    Object.Destroy(item);
                return;
            }
            AmountA = amountA;
            AmountB = amountB;
            AmountC = amountC;
            ItemObject = item;
            Listener = listener;
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Waves.PopupFolder, PrefabName);
            Shown = prefab != null ? Object.Instantiate(prefab, prefab.transform.position, Quaternion.identity) as GameObject : null;
            if (Shown != null)
            {
                Shown.name = prefab.name;
                return;
            }
            // Without the pop-up nobody could close it: the battle goes on at once.
            Debug.LogError(kLog + "no pop-up at " + GameLiterals.Waves.PopupFolder + "/" + PrefabName);
            if (item != null)
                Object.Destroy(item);
            ItemObject = null;
            Listener = null;
            if (listener != null)
                listener.OnPopupClosed();
        }

        protected override void Open()
        {
            base.Open();
            AddListeners(closeButton);
            AddListeners(againButton);
            SetAmount(amountLabelA, AmountA);
            SetAmount(amountLabelB, AmountB);
            SetAmount(amountLabelC, AmountC);
            if (ItemObject == null)
                WidgetTools.SetActiveState(itemFrame, false);
            else if (itemAnchor != null)
            {
                Transform t = ItemObject.transform;
                t.parent = itemAnchor.transform;
                ScreenParts.Place(t, Vector3.zero);
                // Made before the pop-up, the item's widgets woke in a panel of their own, drawn
                // under the pop-up's: they join the pop-up's instead.
                UiPanel own = ItemObject.GetComponent<UiPanel>();
                if (own != null)
                {
                    own.enabled = false;
                    Object.Destroy(own);
                }
            }
            AutoClose = true;
        }

        static void SetAmount(UiLabel label, int amount)
        {
            if (label != null)
                label.SetText(amount.ToString());
        }

        public static void Hide()
        {
            if (Shown == null)
                return;
            SceneUtil.DestroyTree(Shown);
            Shown = null;
            ItemObject = null;
            IPopupClosedListener listener = Listener;
            Listener = null;
            if (listener != null)
                listener.OnPopupClosed();
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button != null && button == againButton)
                PlayAgain();
            else
                Hide();
        }

        // Only a battle's pop-up plays again; its listener is not told of a closing.
        static void PlayAgain()
        {
            var battle = Listener as BattleWaveManager;
            if (battle == null)
            {
                Hide();
                return;
            }
            Listener = null;
            Hide();
            FlowLog.Write("waves: the battle starts again");
            battle.RestartBattle();
        }

        public override void RequestClose()
        {
            ClosePending = true;
            Hide();
        }
    }
}
