using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The item shop: six pages (0 main, 1 the armoury, 2 authored page, 3 buy-back, 4 second shop page,
    // 5 special offers), the item cells and the detail panel of the selected cell. Closing saves.
    // The offers cooldown runs while the player is off page 5.
    public class ItemShopScreen : SavingElement, IMessageBoxHandler
    {
        public static ItemShopScreen Instance;

        public GameObject mainPage;
        public GameObject pageOne;
        public GameObject pageTwo;
        public GameObject buyBackPage;
        public GameObject cellFrame;
        public GameObject shopPage;
        public GameObject offersPage;
        public GameObject spareObject;
        public GameObject detailHolder;
        public GameObject mainTab;
        public GameObject shopTab;
        public GameObject offersTab;
        [System.NonSerialized] public string mainTabName;
        [System.NonSerialized] public string shopTabName;
        [System.NonSerialized] public string offersTabName;
        public GameObject lockTargetA;
        public GameObject refreshButtonObject;
        public GameObject lockTargetC;
        public GameObject lockTargetD;
        public GameObject lockTargetE;
        [System.NonSerialized] public ItemShopCell selectedCell;
        public bool lockA, lockB, lockC, lockD, lockE;
        [SerializeField] int mState;

        public const int kMainPage = 0;
        public const int kArmouryPage = 1;
        public const int kAuthoredPage = 2;
        public const int kBuyBackPage = 3;
        public const int kShopPage = 4;
        public const int kOffersPage = 5;
        const byte kNoticeBox = 2;
        const int kOffersSection = 4;
        const int kMarkKind = 1;
        const float kMarkDepth = -11f;
        const string kLog = "item shop: ";
        const string kTabBackground = "Background";
        const string kTabIcon = "Icon";
        // Selected, then unselected.
        static readonly string[] kTabBackgrounds = { "tab_active", "tab_idle" };
        static readonly string[] kMainTabIcons = { "quest_main", "quest_open" };
        static readonly string[] kShopTabIcons = { "currency_gold", "check_off" };

        public int state { get { return mState; } set { mState = value; } }
        public bool IsNotOnShopPage { get { return mState != kShopPage; } }

        protected override void Open()
        {
            base.Open();
            Instance = this;
            mState = kMainPage;
            // Every page's cells are made now, before the tutorial can lock the screen: a page first
            // shown under a lock would clone its cells from the locked template, and no cell of it
            // could take the tap the lesson asks for.
            foreach (ItemGridBuilder grid in GetComponentsInChildren<ItemGridBuilder>(true))
                if (!grid.Built)
                    grid.Rebuild();
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(0, 0));
            RegisterButton(mainTab, out mainTabName);
            RegisterButton(shopTab, out shopTabName);
            RegisterButton(offersTab, out offersTabName);
            HoldTabColliders();
        }

        // A tab takes taps only on the pages where its tap leads somewhere: the main tab on the
        // stock and offers pages, the others off their own page. A tutorial lock holds the
        // colliders as it set them.
        void HoldTabColliders()
        {
            if (Locked || mAllLocked)
                return;
            SetCollider(mainTab, mState == kShopPage || mState == kOffersPage);
            SetCollider(shopTab, mState != kShopPage);
            SetCollider(offersTab, mState != kOffersPage);
        }

        static void SetCollider(GameObject go, bool on)
        {
            Collider c = go == null ? null : go.GetComponent<Collider>();
            if (c != null && c.enabled != on)
                c.enabled = on;
        }

        // Over the play view nothing else takes the screen down: a close request (which saves)
        // destroys it, and its destroy step closes it.
        public override void RequestClose()
        {
            base.RequestClose();
            Destroy(gameObject);
        }

        static WorldState World { get { return GameApp.Instance.worldState; } }
        static ItemBag Bag { get { return GameApp.Instance.playerData.itemBag; } }

        public void SelectCell(ItemShopCell cell)
        {
            if (selectedCell != null)
                UIPrefabSpawner.Instance.DestroyChildren(selectedCell.gameObject);
            selectedCell = cell;
            ItemInfoPanel panel = detailHolder == null ? null : detailHolder.GetComponent<ItemInfoPanel>();
            if (panel == null)
                return;
            ItemData item = cell != null && cell.entry != null ? cell.entry.data : null;
            if (item != null)
                UIPrefabSpawner.Instance.Spawn(cell.gameObject, Vector2.zero, kMarkDepth, kMarkKind);
            // The worn item the selected one would replace, as its stat lines compare them; the
            // comparison shows a worn item only beside another one, not beside itself.
            if (panel.compareCell != null)
            {
                SlotEntry worn = ItemStatList.CompareEntryFor(item);
                panel.compareCell.Entry = worn != null && worn.data != item ? worn : null;
            }
            panel.SetItem(item);
        }

        // The server granted Mithril: the selected item's price line is shown against the new
        // balance.
        public void OnCurrencyGranted(int amount)
        {
            Debug.Log(kLog + amount + " Mithril granted");
            ItemInfoPanel panel = detailHolder == null ? null : detailHolder.GetComponent<ItemInfoPanel>();
            if (panel != null && selectedCell != null && selectedCell.entry != null)
                panel.SetItem(selectedCell.entry.data);
        }

        static void Show(GameObject go, bool on)
        {
            if (go != null && go.activeSelf != on)
                go.SetActive(on);
        }

        static void StartOffersCooldown()
        {
            if (World != null)
                World.rewardTimer.Start(Bag.NewOfferPeriod(), false);
        }

        RefreshOffersButton RefreshButton
        {
            get { return refreshButtonObject == null ? null : refreshButtonObject.GetComponent<RefreshOffersButton>(); }
        }

        void SetRefreshCost(int cost)
        {
            RefreshOffersButton button = RefreshButton;
            if (button != null)
                button.cost = cost;
        }

        // Newest first on the page: the oldest beyond the kept count go, the rest are reversed.
        public static void EnterBuyBack(List<SlotEntry> list)
        {
            while (list.Count > GameLiterals.ItemScreens.BuyBackKept)
                list.RemoveAt(0);
            list.Reverse();
        }

        public void SetState(int newState)
        {
            if (selectedCell != null)
                UIPrefabSpawner.Instance.DestroyChildren(selectedCell.gameObject);
            int old = mState;
            switch (old)
            {
                case 0: Show(mainPage, false); break;
                case 1: Show(pageOne, false); break;
                case 2: Show(pageTwo, false); break;
                case 3:
                    if (newState != old)
                        Bag.extraList.Reverse();
                    Show(buyBackPage, false);
                    Show(refreshButtonObject, true);
                    break;
                case 4: Show(shopPage, false); break;
                case 5:
                    Show(offersPage, false);
                    StartOffersCooldown();
                    SetRefreshCost(GameLiterals.ItemScreens.RefreshCost);
                    break;
            }
            switch (newState)
            {
                case 0:
                    Show(mainPage, true); Show(cellFrame, true); Show(detailHolder, true);
                    mState = 0;
                    break;
                case 1:
                    Bag.StockArmoury(GameApp.Instance.playerData.record.level & 0xff);
                    Show(pageOne, true); Show(cellFrame, true); Show(detailHolder, true);
                    mState = 1;
                    break;
                case 2:
                    Show(pageTwo, true); Show(cellFrame, true); Show(detailHolder, true);
                    mState = 2;
                    break;
                case 3:
                    if (old != 3)
                        EnterBuyBack(Bag.extraList);
                    Show(buyBackPage, true); Show(cellFrame, true); Show(detailHolder, true);
                    Show(refreshButtonObject, false);
                    mState = 3;
                    break;
                case 4:
                    Show(shopPage, true); Show(cellFrame, false); Show(detailHolder, true);
                    mState = 4;
                    break;
                case 5:
                    Bag.GenerateShopItems(kOffersSection, GameApp.Instance.playerData.record.level & 0xff, GameLiterals.ItemScreens.OffersGenerated);
                    if (World != null)
                        World.rewardTimer.Pause();
                    Show(offersPage, true); Show(cellFrame, true); Show(detailHolder, true);
                    SetRefreshCost(GameLiterals.ItemScreens.EarlyRefreshMaximum);
                    mState = 5;
                    ShowTab(mainTab, false);
                    ShowTab(shopTab, false);
                    break;
            }
            HoldTabColliders();
            SelectCell(null);
            foreach (ItemShopCell cell in GetComponentsInChildren<ItemShopCell>(true))
                cell.Bind();
        }

        void ShowTab(GameObject tab, bool selected)
        {
            if (tab == null)
                return;
            Transform background = tab.transform.Find(kTabBackground);
            UiSprite sprite = background == null ? null : background.GetComponent<UiSprite>();
            if (sprite != null)
                sprite.SetSpriteName(kTabBackgrounds[selected ? 0 : 1]);
            Transform icon = tab.transform.Find(kTabIcon);
            UiSprite iconSprite = icon == null ? null : icon.GetComponent<UiSprite>();
            if (iconSprite != null)
                iconSprite.SetSpriteName((tab == mainTab ? kMainTabIcons : kShopTabIcons)[selected ? 0 : 1]);
        }

        public override void OnButtonClick(GameObject button)
        {
            string n = button == null ? null : button.name;
            if (n == null)
                return;
            if (n == mainTabName)
            {
                if (mState == kShopPage || mState == kOffersPage)
                {
                    ShowTab(mainTab, true);
                    ShowTab(shopTab, false);
                    SetState(kMainPage);
                }
            }
            else if (n == shopTabName)
            {
                if (mState != kShopPage)
                {
                    ShowTab(shopTab, true);
                    ShowTab(mainTab, false);
                    SetState(kShopPage);
                }
            }
            else if (n == offersTabName && mState != kOffersPage)
            {
                if (World == null || World.rewardTimer.IsReady())
                    SetState(kOffersPage);
                else if (GameApp.Instance.profile.TrySpend(OffersCooldownBadge.EarlyRefreshPrice()))
                    SetState(kOffersPage);
                else
                    ShowNotEnoughPremium();
            }
        }

        protected override void CloseIfPending()
        {
            if (mState == kBuyBackPage)
                Bag.extraList.Reverse();
            if (mState == kOffersPage)
                StartOffersCooldown();
            if (AchievementManager.Instance != null)
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(0, 1));
            if (GameApp.Instance != null)
                GameApp.Instance.SaveAll();
            base.CloseIfPending();
            if (Instance == this)
                Instance = null;
        }

        void ShowBox(string key, MessageId id)
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(key), kNoticeBox, id);
        }

        // A tap on Buy or Sell with no item chosen: the detail panel's empty mark says what to do.
        public void ShowChooseFirst(string key)
        {
            ItemInfoPanel panel = detailHolder == null ? null : detailHolder.GetComponent<ItemInfoPanel>();
            UiLabel mark = panel == null || panel.emptyMark == null ? null : panel.emptyMark.GetComponent<UiLabel>();
            if (mark != null && mark.gameObject.activeInHierarchy)
                mark.text = LocalizationManager.Instance.GetText(key);
        }

        public void ShowNotEnoughGold() { ShowBox(GameLiterals.ItemScreens.BalanceShort, MessageId.NotEnoughGold); }
        public void ShowNotEnoughPremium() { ShowBox(GameLiterals.ItemScreens.MithrilShort, MessageId.NotEnoughPremium); }
        public void ShowBagFullNotice() { ShowBox(GameLiterals.ItemScreens.BagFull, MessageId.ItemBagFull); }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (value != 0 || panel == null || MessageBox.Instance == null)
                return;
            switch (panel.MessageId)
            {
                case MessageId.NotEnoughPremium:
                    MessageBox.Instance.Hide();
                    ShopOpener.OpenTab(0);
                    break;
                case MessageId.NotEnoughGold:
                    MessageBox.Instance.Hide();
                    ShopOpener.OpenTab(1);
                    break;
                case MessageId.ItemBagFull:
                case MessageId.StatusNotice:
                    MessageBox.Instance.Hide();
                    break;
            }
        }

        // The tutorial's locks: every collider of the screen but the one to touch.
        public void LockAllColliders(bool locked)
        {
            mAllLocked = locked;
            foreach (Collider c in GetComponentsInChildren<Collider>(true))
                c.enabled = !locked;
            HoldTabColliders();
        }

        // Every collider switched off by a lesson, which then turns on the few it points at: the
        // tabs are left as it set them until a lock lets go.
        bool mAllLocked;

        static void EnableCollider(GameObject go)
        {
            Collider c = go == null ? null : go.GetComponent<Collider>();
            if (c != null)
                c.enabled = true;
        }

        void EnableFirstCellOf(int source)
        {
            foreach (ItemShopCell cell in GetComponentsInChildren<ItemShopCell>(true))
                if (cell.source == source && cell.index == 0)
                {
                    Debug.Log(kLog + "tutorial cell of source " + source);
                    EnableCollider(cell.gameObject);
                }
        }

        public void SetLockA(bool v) { lockA = v; LockAllColliders(v); EnableFirstCellOf(0); EnableCollider(lockTargetA); }
        public void SetLockB(bool v) { lockB = v; LockAllColliders(v); EnableCollider(refreshButtonObject); }
        public void SetLockC(bool v) { lockC = v; LockAllColliders(v); EnableCollider(lockTargetC); }
        public void SetLockD(bool v) { lockD = v; LockAllColliders(v); EnableFirstCellOf(ItemShopCell.kBackpack); EnableCollider(lockTargetE); }
        public void SetLockE(bool v) { lockE = v; LockAllColliders(v); EnableFirstCellOf(ItemShopCell.kBuyBack); EnableCollider(lockTargetA); }

        // The tutorial's page buttons, found by their authored names.
        public void EnableNamedChildColliders() { EnableCollidersNamed(GameLiterals.ItemScreens.TutorialPageButton); }

        public void EnableMainTabAndNamedChildren()
        {
            EnableCollider(mainTab);
            EnableCollidersNamed(GameLiterals.ItemScreens.TutorialSecondPageButton);
        }

        void EnableCollidersNamed(string name)
        {
            foreach (Collider c in GetComponentsInChildren<Collider>(true))
                if (c.gameObject.name == name)
                    c.enabled = true;
        }

        public void EnableShopTabCollider() { EnableCollider(shopTab); }
        public void EnableMainTabCollider() { EnableCollider(mainTab); }

        public void LockForCloseButton()
        {
            Collider c = lockTargetC == null ? null : lockTargetC.GetComponent<Collider>();
            if (c != null)
                c.enabled = false;
            EnableCollider(lockTargetD);
        }

        public bool LockA { get { return lockA; } }
        // A tutorial lock holds the open screen's colliders as it set them.
        public static bool Locked
        {
            get
            {
                ItemShopScreen s = Instance;
                return s != null && (s.lockA || s.lockB || s.lockC || s.lockD || s.lockE);
            }
        }
        public bool LockB { get { return lockB; } }
        public bool LockC { get { return lockC; } }
        public bool LockD { get { return lockD; } }
        public bool LockE { get { return lockE; } }
        public ItemShopCell SelectedCell { get { return selectedCell; } }
    }
}
