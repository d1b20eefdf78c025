using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The game's shop, over whatever is on screen: tab 0 its own content, tab 1 Mithril exchanged for
    // the character's balance at six offers. One at a time, loaded by a static call and destroyed on
    // closing.
    public class ShopPanel : TouchHandlerBase
    {
        // The panel's width; the side blockers cover the screen beside it.
        public const int kPanelWidth = 750;
        const int kSideHeight = 400;
        const string kLog = "shop panel: ";

        public GameObject CloseButton;
        public BoxCollider Blocker;
        public UiCheckbox TabToggleA;
        public UiCheckbox TabToggleB;
        public GameObject TabMarkA;
        public GameObject TabMarkB;
        public GameObject[] FirstTabButtons = new GameObject[0];
        public GameObject[] ExchangeButtons = new GameObject[0];
        public UiLabel[] ExchangeAmountLabels = new UiLabel[0];
        public GameObject FirstTabContent;
        public GameObject ExchangeContent;
        public GameObject ExchangeExtra;
        public BoxCollider SideBlockerLeft;
        public BoxCollider SideBlockerRight;
        public int CurrentTab;

        // The modal root the shop took over (an open box's), given back as it closes.
        Transform mModalBefore;

        public static GameObject OpenPanel;
        public static byte StartTab;
        public static bool PauseGame;
        public static bool HideTabs;

        public static void Refresh(int tab)
        {
            OpenShop(tab, false);
        }

        public static void OpenShop(int tab, bool pauseGame)
        {
            OpenShopEx(tab, pauseGame, false);
        }

        // A second request while the shop is open is ignored, whatever its tab.
        public static void OpenShopEx(int tab, bool pauseGame, bool hideTabs)
        {
            if (OpenPanel != null)
                return;
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.ShopPanel.Folder, GameLiterals.ShopPanel.Prefab);
            if (prefab == null)
            {
                Debug.LogError(kLog + "no prefab " + GameLiterals.ShopPanel.Folder + GameLiterals.ShopPanel.Prefab);
                return;
            }
            Open(prefab, tab, pauseGame, hideTabs);
        }

        // The shop made of a given prefab or object tree; the tests build one by hand.
        public static void Open(GameObject prefab, int tab, bool pauseGame, bool hideTabs)
        {
            if (OpenPanel != null)
                return;
            StartTab = (byte)tab;
            PauseGame = pauseGame;
            HideTabs = hideTabs;
            OpenPanel = (GameObject)Object.Instantiate(prefab);
            AssetUnloader.AddRequests(1);
            // Taps on the shop must not reach the world's prop behind it.
            if (InteractiveProp.Current != null)
                InteractiveProp.Current.SetCollidersEnabled(true);
        }

        public static void CloseShop()
        {
            if (OpenPanel == null)
                return;
            SceneUtil.DestroyObject(OpenPanel, false);
            OpenPanel = null;
            GameApp.Instance.SaveAll();
            AssetUnloader.UnloadIfDue();
            if (InteractiveProp.Current != null)
                InteractiveProp.Current.SetCollidersEnabled(false);
        }

        // The blockers' x and width beside a panel on a screen of the given width; a screen narrower
        // than the panel leaves no room beside it.
        public static void SideLayout(int screenWidth, out int offset, out int width)
        {
            int room = System.Math.Max(0, screenWidth - kPanelWidth);
            offset = room / 4 + kPanelWidth / 2;
            width = room / 2;
        }

        // Balance received for an offer at the player's level; 0 without player data.
        public static int OfferAmount(ExchangeOffer offer)
        {
            PlayerData data = GameApp.Instance.playerData;
            return data == null ? 0 : offer.Amount(data.record.level);
        }

        void Awake()
        {
            // One group: checking a tab unchecks the other.
            if (TabToggleA != null)
            {
                TabToggleA.radioButtonRoot = transform;
                TabToggleA.onStateChange += ShowFirstTab;
            }
            if (TabToggleB != null)
            {
                TabToggleB.radioButtonRoot = transform;
                TabToggleB.onStateChange += ShowExchangeTab;
            }
            AddListeners(CloseButton);
            foreach (GameObject b in FirstTabButtons)
                AddListeners(b);
            foreach (GameObject b in ExchangeButtons)
                AddListeners(b);
        }

        void Start()
        {
            FlowLog.Write("shop: open at tab " + StartTab);
            Fill();
            if (Blocker != null)
                WidgetTools.SizeBlocker(Blocker, Screen.width, Screen.height);
            LayoutSides(Screen.width);
            if (PauseGame)
                SetLevelPaused(true);
            // Over the title or the HUD, whose widgets outrank its blocker by depth: taps meant
            // for what lies beneath stay with the shop until it closes.
            mModalBefore = WidgetCamera.modalRoot;
            WidgetCamera.modalRoot = transform;
        }

        void OnDestroy()
        {
            if (WidgetCamera.modalRoot == transform)
                WidgetCamera.modalRoot = mModalBefore;
            if (PauseGame)
                SetLevelPaused(false);
            if (OpenPanel == gameObject)
                OpenPanel = null;
        }

        static void SetLevelPaused(bool paused)
        {
            LevelContext level = GameApp.Instance.LevelContext;
            if (level != null)
                level.SetPaused(paused);
        }

        // The starting tab's toggle is checked and the tab shown at once: a toggle that has not
        // started yet reports its state only at its own start, which hidden tabs never reach.
        void Fill()
        {
            if (StartTab == 0)
            {
                SetToggle(TabToggleB, false);
                SetToggle(TabToggleA, true);
                ShowFirstTab(true);
            }
            else if (StartTab == 1)
            {
                SetToggle(TabToggleA, false);
                SetToggle(TabToggleB, true);
                ShowExchangeTab(true);
            }
            ExchangeOffer[] offers = ExchangeOffer.Offers;
            for (int i = 0; i < offers.Length && i < ExchangeAmountLabels.Length; ++i)
            {
                if (ExchangeAmountLabels[i] != null)
                    ExchangeAmountLabels[i].text = OfferAmount(offers[i]).ToString();
            }
            WidgetTools.SetActiveState(TabMarkA, false);
            WidgetTools.SetActiveState(TabMarkB, false);
        }

        static void SetToggle(UiCheckbox toggle, bool on)
        {
            if (toggle != null)
                toggle.SetChecked(on);
        }

        public void LayoutSides(int screenWidth)
        {
            int offset, width;
            SideLayout(screenWidth, out offset, out width);
            PlaceSide(SideBlockerLeft, -offset, width);
            PlaceSide(SideBlockerRight, offset, width);
        }

        static void PlaceSide(BoxCollider side, int x, int width)
        {
            if (side == null)
                return;
            // A screen no wider than the panel leaves no margin to block: a box of no width is not
            // a legal collider, so the side stays off.
            side.enabled = width > 0;
            if (width <= 0)
                return;
            side.transform.localPosition = new Vector3(x, 0f, 0f);
            side.size = new Vector3(width, kSideHeight, WidgetTools.HitDepth);
        }

        public void ShowFirstTab(bool on)
        {
            ShowTab(on, 0);
        }

        public void ShowExchangeTab(bool on)
        {
            ShowTab(!on, 1);
        }

        // firstShown: the first tab's content and mark, else the exchange's three.
        void ShowTab(bool firstShown, int tab)
        {
            WidgetTools.SetActiveState(FirstTabContent, firstShown);
            WidgetTools.SetActiveState(TabMarkA, firstShown);
            WidgetTools.SetActiveState(ExchangeContent, !firstShown);
            WidgetTools.SetActiveState(TabMarkB, !firstShown);
            if (ExchangeExtra != null)
                ExchangeExtra.SetActive(!firstShown);
            int shown = CurrentTab;
            if (firstShown == (tab == 0))
                CurrentTab = tab;
            if (CurrentTab != shown)
                FlowLog.Write("shop: tab " + CurrentTab + " shown");
            if (HideTabs)
            {
                if (TabToggleA != null)
                    TabToggleA.gameObject.SetActive(false);
                if (TabToggleB != null)
                    TabToggleB.gameObject.SetActive(false);
            }
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == CloseButton)
                CloseShop();
            else
                OnOfferButton(button);
        }

        // A button that is no exchange offer's exchanges nothing.
        void OnOfferButton(GameObject button)
        {
            if (CurrentTab != 1)
                return;
            int index = System.Array.IndexOf(ExchangeButtons, button);
            Debug.Log(kLog + "offer button " + index);
            if (index < 0)
                return;
            PlayerData data = GameApp.Instance.playerData;
            if (data == null)
                return;
            int before = data.GetGold();
            data.ExchangeMithril(index);
            int gained = data.GetGold() - before;
            FlowLog.Write("shop: offer " + index + (gained > 0 ? " exchanged for " + gained : " not exchanged"));
        }
    }
}
