using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The demo's round of the item shop's top row and the title's achievements (setting
    // demo.shops, scripts/play's shops leg): in Area1 the finger opens the shop by the HUD; its
    // Offers tab shows the offers and the two special offers dealt with them, the discounted one
    // tapped; the page's Refresh asks for more Mithril than she has, and the
    // box's OK leads to the shop panel, closed again. The Main tab goes back, which starts the
    // offers' cooldown; the dearest item her gold pays for is bought; the Offers tab asks to pay
    // early, its box answered the same way; the Shop tab shows the stock: a capacity step, the
    // Refill all paying for the room it made (a shot costs no round, and she wears no grenade), a
    // bundle where a kind still has room, then the capacity step until the box says she is short;
    // back on the Main tab, Buy on its dearest item is refused with the shop's notice that her gold
    // is short, answered the same way. Closing the shop ends the visit whose spending counts for an
    // achievement. The HUD's Menu and the game menu's Quit lead to the title, whose
    // Achievements opens the achievements screen: its list dragged up, then its close button.
    // The title's Play and the character menu's Play start her again, in Area1, where she quit.
    // Each step is a flow line; it outlives the level loads.
    public sealed class ShopsDemoStep : MonoBehaviour
    {
        const string kSetting = "demo.shops";
        const string kTold = "shops: ";
        const int kSettleFrames = 30;
        // Frames a screen is given to open or close.
        const int kWaitFrames = 300;
        const int kOk = 0;
        const float kDragSeconds = 0.6f;
        // Canvas units the stats' scroll bar is dragged down.
        const float kBarDrag = 40f;
        const string kListFrame = "ListFrame";
        // The capacity steps tried at most.
        const int kUpgradeTaps = 6;
        // Taps on the title's Achievements at most, and the frames the launch is given to show it.
        const int kTitleTaps = 3;
        const int kTitleFrames = 900;
        public const string OffersShot = "Shops-offers.png";
        public const string StockShot = "Shops-stock.png";
        public const string DetailShot = "Shops-detail.png";
        public const string WeaponShot = "Shops-gun.png";
        public const string StatsShot = "Shops-stats.png";
        public const string AchievementsShot = "Achievements.png";
        public const string ScrolledShot = "Achievements-scrolled.png";
        public const string RefillShot = "Shops-refill.png";

        public bool carrier;
        bool started;
        int mStepsTaken;

        void Start()
        {
            if (carrier)
                return;
            if (GameSettings.Get(kSetting, "0") == "1")
            {
                var go = new GameObject("ShopsDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<ShopsDemoStep>().carrier = true;
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || started || !WorldSceneController.IsReady)
                return;
            WorldState world = GameApp.Instance.GetWorldState();
            if (world == null || world.LocalPlayer == null)
                return;
            started = true;
            StartCoroutine(Round());
        }

        static ItemShopScreen Shop { get { return ItemShopScreen.Instance; } }

        static int Mithril { get { return GameApp.Instance.profile.GetValue(); } }

        IEnumerator Round()
        {
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShop));
            yield return StartCoroutine(WaitFor(() => Shop != null, "the HUD's Shop opened no shop"));
            if (Shop == null)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            FlowLog.Write(kTold + "the shop open with " + Mithril + " Mithril");

            yield return StartCoroutine(Tap(Shop.offersTab, "the Offers tab"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kOffersPage, "no offers page"));
            if (Shop.state != ItemShopScreen.kOffersPage)
                yield break;
            yield return StartCoroutine(SpecialOffers());
            RefreshOffersButton refresh = Shop.refreshButtonObject.GetComponent<RefreshOffersButton>();
            FlowLog.Write(kTold + "Refresh costs " + refresh.cost + " Mithril");
            yield return StartCoroutine(Tap(Shop.refreshButtonObject, "the Refresh button"));
            yield return StartCoroutine(AnswerShort("the Refresh", true));

            yield return StartCoroutine(Tap(Shop.mainTab, "the Main tab"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kMainPage, "no main page"));
            int price = OffersCooldownBadge.EarlyRefreshPrice();
            FlowLog.Write(kTold + "back on the main page, the offers in " + Mathf.CeilToInt(GameApp.Instance.worldState.rewardTimer.GetRemaining())
                          + " s or now for " + price + " Mithril");
            yield return StartCoroutine(LookAtWeapon());
            yield return StartCoroutine(ScrollStats());
            yield return StartCoroutine(BuyDearest());
            yield return StartCoroutine(Tap(Shop.offersTab, "the Offers tab"));
            yield return StartCoroutine(AnswerShort("the early offers", false));

            yield return StartCoroutine(Tap(Shop.shopTab, "the Shop tab"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kShopPage, "no stock page"));
            Application.CaptureScreenshot(StockShot);
            FlowLog.Write(kTold + "the stock page (" + StockShot + ")");
            // A capacity step makes room, which the refill pays to fill, before the rest of the steps.
            yield return StartCoroutine(UpgradeUntilShort(1));
            yield return StartCoroutine(Refill());
            yield return StartCoroutine(BuyBundle());
            yield return StartCoroutine(UpgradeUntilShort(kUpgradeTaps));
            yield return StartCoroutine(BeyondHerGold());
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShopClose));
            yield return StartCoroutine(WaitFor(() => Shop == null, "the shop still open"));
            var achievements = AchievementManager.Instance.Achievements;
            Achievement spender = (int)AchievementId.BigSpender < achievements.Count ? achievements[(int)AchievementId.BigSpender] : null;
            FlowLog.Write(kTold + "the shop closed, " + (spender == null ? "no spender's achievement" : spender.Name + (spender.Completed ? " done" : " open")));

            yield return StartCoroutine(QuitToTitle());
            yield return StartCoroutine(Achievements());
            yield return StartCoroutine(PlayAgain());
        }

        // The roots the title holds after the Quit; heroLeft when a root is or carries something of
        // the level's hero: her body, a player, a weapon (her guns, the potion) or its muzzle.
        static string LeftInTitle(out bool heroLeft)
        {
            var left = new System.Collections.Generic.List<string>();
            heroLeft = false;
            foreach (Object found in Object.FindObjectsOfType(typeof(Transform)))
            {
                var t = (Transform)found;
                if (t.parent != null)
                    continue;
                left.Add(t.name);
                if (t.name == GameLiterals.Hero.BodyName || t.GetComponentInChildren(typeof(Player)) != null
                    || t.GetComponentInChildren(typeof(Weapon)) != null || t.name.Contains("Muzzle"))
                    heroLeft = true;
            }
            left.Sort(System.StringComparer.Ordinal);
            return string.Join(", ", left.ToArray());
        }

        // The offers page's discounted offer: its cell, null when empty, and its badge's label,
        // null while the badge is hidden.
        internal static ItemShopCell DiscountedOffer(out UiLabel badge)
        {
            badge = null;
            ItemShopScreen shop = ItemShopScreen.Instance;
            if (shop == null || shop.offersPage == null)
                return null;
            foreach (SpecialOfferSlotView view in shop.offersPage.GetComponentsInChildren<SpecialOfferSlotView>())
            {
                if (!view.discounted)
                    continue;
                Transform child = view.discountBadge == null ? null : view.discountBadge.transform.Find("Label");
                badge = child == null || !child.gameObject.activeInHierarchy ? null : child.GetComponent<UiLabel>();
                ItemShopCell cell = view.filledObject == null ? null : view.filledObject.GetComponentInChildren<ItemShopCell>();
                return cell != null && cell.entry != null && cell.entry.data != null ? cell : null;
            }
            return null;
        }

        // The offers page's two special offers, dealt with the offers: the discounted one's badge
        // tells its cut, and its cell tapped shows its cut price in the detail. Her gold is kept for
        // the stock page; the mithril leg buys one.
        IEnumerator SpecialOffers()
        {
            UiLabel badge;
            ItemShopCell cell = DiscountedOffer(out badge);
            if (badge == null || cell == null || GameApp.Instance.playerData.itemBag.bonusEntry == null)
            {
                FlowLog.Write(kTold + "failed: no special offers with the discounted one's badge on the offers page");
                yield break;
            }
            ItemData item = cell.entry.data;
            yield return StartCoroutine(Tap(cell.gameObject, "the discounted offer's cell"));
            ItemInfoPanel panel = Shop.detailHolder == null ? null : Shop.detailHolder.GetComponent<ItemInfoPanel>();
            Application.CaptureScreenshot(OffersShot);
            FlowLog.Write(kTold + "the offers page, both special offers dealt; the discounted " + item.modelName + " at " + item.GetPrice()
                          + " gold, its badge " + badge.text + ", its detail's price " + (panel != null && panel.priceLabel != null ? panel.priceLabel.text : "unshown")
                          + " (" + OffersShot + ")");
        }

        // The main page's item with the longest stat list selected: its detail's list, longer than
        // its view, is stepped down and back by the step buttons and its scroll bar dragged down.
        IEnumerator ScrollStats()
        {
            var lines = new System.Collections.Generic.List<ItemStatList.Line>();
            ItemShopCell longest = null;
            int most = 0;
            foreach (ItemShopCell cell in Shop.mainPage.GetComponentsInChildren<ItemShopCell>())
            {
                if (cell.entry == null || cell.entry.data == null)
                    continue;
                ItemStatList.BuildLines(cell.entry.data, ItemStatList.CompareItemFor(cell.entry.data), lines);
                if (lines.Count > most)
                {
                    most = lines.Count;
                    longest = cell;
                }
            }
            ItemInfoPanel info = Shop.detailHolder == null ? null : Shop.detailHolder.GetComponent<ItemInfoPanel>();
            DragPanel panel = info == null || info.statList == null ? null : info.statList.GetComponent<DragPanel>();
            if (longest == null || panel == null || panel.verticalScrollBar == null)
            {
                FlowLog.Write(kTold + "failed: no item or no scrolled stat list in the detail");
                yield break;
            }
            yield return StartCoroutine(Tap(longest.gameObject, "the cell of the longest stat list"));
            UiScrollBar bar = panel.verticalScrollBar;
            string name = longest.entry == null ? "?" : longest.entry.data.modelName;
            if (!panel.ShouldMoveVertically || bar.alpha <= UiScrollBar.HiddenAlpha)
            {
                FlowLog.Write(kTold + "failed: the " + most + " stat lines of " + name + " fit their view, no scroll bar shows");
                yield break;
            }
            Transform detail = Shop.detailHolder.transform;
            yield return StartCoroutine(Tap(StepButton(detail, 0), "the stats' step forward"));
            float stepped = bar.value;
            Application.CaptureScreenshot(StatsShot);
            FlowLog.Write(kTold + "the " + most + " stat lines of " + name + " stepped down to " + Share(stepped) + " (" + StatsShot + ")");
            yield return StartCoroutine(Tap(StepButton(detail, 1), "the stats' step back"));
            FlowLog.Write(kTold + "stepped back to " + Share(bar.value));
            Vector2 at;
            if (!BotScreen.CentreOf(bar.foreground.gameObject, out at))
            {
                FlowLog.Write(kTold + "failed: the stats' scroll bar is not on the screen");
                yield break;
            }
            float down = BotInput.Canvas(0f, 0f).y - BotInput.Canvas(0f, kBarDrag).y;
            yield return StartCoroutine(BotGestures.Drag(at, at - new Vector2(0f, down), kDragSeconds));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            FlowLog.Write(kTold + "the stats' scroll bar dragged down to " + Share(bar.value));
            if (!(stepped > 0f) || !(bar.value > 0f))
                FlowLog.Write(kTold + "failed: the stat list did not move");
        }

        static GameObject StepButton(Transform detail, int direction)
        {
            foreach (ScrollStepButton button in detail.GetComponentsInChildren<ScrollStepButton>())
                if (button.direction == direction)
                    return button.gameObject;
            return null;
        }

        static string Share(float value)
        {
            return Mathf.RoundToInt(value * 100f) + " %";
        }

        // The main page's dearest item her gold pays for, selected and bought: one shop visit's
        // spending counts for the spender's achievement, which closing the shop completes.
        IEnumerator BuyDearest()
        {
            PlayerData data = GameApp.Instance.playerData;
            ItemShopCell dearest = null;
            foreach (ItemShopCell cell in Shop.mainPage.GetComponentsInChildren<ItemShopCell>())
                if (cell.entry != null && cell.entry.data != null && !cell.entry.data.marked && cell.entry.data.GetPrice() <= data.GetGold()
                    && (dearest == null || cell.entry.data.GetPrice() > dearest.entry.data.GetPrice()))
                    dearest = cell;
            if (dearest == null)
            {
                FlowLog.Write(kTold + "nothing on the main page her " + data.GetGold() + " gold pays for");
                yield break;
            }
            string name = dearest.entry.data.modelName;
            int gold = data.GetGold();
            yield return StartCoroutine(Tap(dearest.gameObject, "the dearest cell"));
            TellDetail(dearest.entry.data, DetailShot);
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            FlowLog.Write(kTold + name + (data.GetGold() < gold ? " bought for " + (gold - data.GetGold()) + " gold" : " not bought"));
        }

        // With her gold spent on the stock, the main page's dearest coin item is beyond it: its Buy
        // is refused with the notice, whose OK leads to the shop panel's coin exchange.
        IEnumerator BeyondHerGold()
        {
            yield return StartCoroutine(Tap(Shop.mainTab, "the Main tab"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kMainPage, "no main page"));
            PlayerData data = GameApp.Instance.playerData;
            ItemShopCell dearest = null;
            foreach (ItemShopCell cell in Shop.mainPage.GetComponentsInChildren<ItemShopCell>())
                if (cell.entry != null && cell.entry.data != null && !cell.entry.data.marked
                    && (dearest == null || cell.entry.data.GetPrice() > dearest.entry.data.GetPrice()))
                    dearest = cell;
            if (dearest == null || dearest.entry.data.GetPrice() <= data.GetGold())
            {
                FlowLog.Write(kTold + "failed: every item of the main page within her " + data.GetGold() + " gold, no Buy to refuse");
                yield break;
            }
            ItemData item = dearest.entry.data;
            yield return StartCoroutine(Tap(dearest.gameObject, "the dearest cell"));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            if (!Boxed(MessageId.NotEnoughGold))
            {
                FlowLog.Write(kTold + "failed: Buy on " + item.modelName + " for " + item.GetPrice() + " gold with " + data.GetGold()
                              + " showed no box that her gold is short");
                yield break;
            }
            yield return StartCoroutine(AnswerShort("Buy on " + item.modelName + " for " + item.GetPrice() + " gold with " + data.GetGold(), true));
        }

        // The main page's first gun tapped: its detail shows its kind's mark and her gun in hand.
        IEnumerator LookAtWeapon()
        {
            ItemShopCell gun = null;
            foreach (ItemShopCell cell in Shop.mainPage.GetComponentsInChildren<ItemShopCell>())
                if (cell.entry != null && cell.entry.data != null && cell.entry.data.bagSection == 1 && (gun == null || cell.index < gun.index))
                    gun = cell;
            if (gun == null)
            {
                FlowLog.Write(kTold + "no gun on the main page");
                yield break;
            }
            yield return StartCoroutine(Tap(gun.gameObject, "the first gun's cell"));
            TellDetail(gun.entry.data, WeaponShot);
        }

        // The selected item's detail: a weapon's or gear's kind mark beside its kind line, and the
        // worn item it would replace named under its stat lines.
        void TellDetail(ItemData item, string shot)
        {
            ItemInfoPanel panel = Shop.detailHolder == null ? null : Shop.detailHolder.GetComponent<ItemInfoPanel>();
            if (panel == null || panel.kindSprite == null || panel.compareCell == null || panel.compareLabel == null)
            {
                FlowLog.Write(kTold + "failed: the item detail has no kind mark or comparison");
                return;
            }
            bool marked = item.bagSection == 1 || item.bagSection == 2;
            if (marked != panel.kindSprite.enabled)
            {
                FlowLog.Write(kTold + "failed: the kind mark of a section " + item.bagSection + " item is " + (marked ? "hidden" : "shown"));
                return;
            }
            SlotEntry worn = panel.compareCell.entry;
            if ((worn != null) != (panel.compareLabel.text.Length > 0))
            {
                FlowLog.Write(kTold + "failed: the comparison's name does not follow its cell");
                return;
            }
            Application.CaptureScreenshot(shot);
            FlowLog.Write(kTold + "the detail of " + item.modelName + ": kind mark " + (marked ? panel.kindSprite.spriteName : "none")
                          + ", beside " + (worn == null ? "nothing worn" : "her worn " + worn.data.modelName) + " (" + shot + ")");
        }

        // The Refill all, paying for what the kinds lack of their capacities, must take her gold
        // and leave every kind full.
        IEnumerator Refill()
        {
            PlayerData data = GameApp.Instance.playerData;
            RefillAllButton refill = Shop.shopPage.GetComponentInChildren<RefillAllButton>();
            int price = KindStock.RefillPrice(), before = data.GetGold();
            string lacking = "";
            for (int kind = 1; kind <= KindStock.kKinds; ++kind)
                if (KindStock.Held(kind) < data.record.capacity[kind - 1])
                    lacking += (lacking.Length == 0 ? "" : ", ") + "kind " + kind + " " + KindStock.Held(kind) + " of " + data.record.capacity[kind - 1];
            if (refill == null || price <= 0 || price > before)
            {
                FlowLog.Write(kTold + "failed: no refill to pay for, " + price + " gold with " + before);
                yield break;
            }
            yield return StartCoroutine(Tap(refill.gameObject, "the Refill all"));
            int paid = before - data.GetGold();
            Application.CaptureScreenshot(RefillShot);
            FlowLog.Write(kTold + "the Refill all filled " + lacking + " for " + paid + " gold, " + data.GetGold() + " left (" + RefillShot + ")");
            if (paid != price || KindStock.RefillPrice() > 0)
                FlowLog.Write(kTold + "failed: the refill took " + paid + " of its " + price + " gold, " + KindStock.RefillPrice() + " still to fill");
        }

        // A bundle of the first kind that has room bought by its row's Buy.
        IEnumerator BuyBundle()
        {
            PlayerData data = GameApp.Instance.playerData;
            KindBuyButton bundle = null;
            foreach (KindBuyButton button in Shop.shopPage.GetComponentsInChildren<KindBuyButton>())
                if (KindStock.Held(button.kind) < data.record.capacity[button.kind - 1])
                {
                    bundle = button;
                    break;
                }
            if (bundle == null)
            {
                FlowLog.Write(kTold + "every kind full, no bundle to buy");
                yield break;
            }
            int held = KindStock.Held(bundle.kind), gold = data.GetGold();
            yield return StartCoroutine(Tap(bundle.gameObject, "a kind's Buy"));
            FlowLog.Write(kTold + "a bundle of kind " + bundle.kind + ": " + held + " to " + KindStock.Held(bundle.kind) + " held for "
                          + (gold - data.GetGold()) + " gold");
        }

        // The capacity step bought at most that many times, until one costs more than she has (the
        // later steps are paid in Mithril); that box is answered as the others are.
        IEnumerator UpgradeUntilShort(int steps)
        {
            CapacityUpgradePanel upgrade = Shop.shopPage.GetComponentInChildren<CapacityUpgradePanel>();
            for (int i = 0; i < steps && upgrade != null; ++i)
            {
                int step = ++mStepsTaken;
                CharacterRecord record = GameApp.Instance.playerData.record;
                int capacity = record.capacity[upgrade.kind - 1];
                yield return StartCoroutine(Tap(upgrade.gameObject, "the capacity step"));
                if (Boxed(MessageId.NotEnoughGold) || Boxed(MessageId.NotEnoughPremium))
                {
                    yield return StartCoroutine(AnswerShort("capacity step " + step, true));
                    yield break;
                }
                FlowLog.Write(kTold + "capacity step " + step + " bought, kind " + upgrade.kind + " holds " + capacity + " to "
                              + record.capacity[upgrade.kind - 1]);
            }
        }

        static bool Boxed(MessageId id)
        {
            MessageBox boxes = MessageBox.Instance;
            MessageBoxPanel panel = boxes == null ? null : boxes.Current;
            return panel != null && panel.gameObject.activeInHierarchy && panel.MessageId == id;
        }

        // The box that says the gold or the Mithril is short: its OK leads to the shop panel at its
        // gold or its Mithril tab, whose close button closes it again. Paid instead, there is no box.
        IEnumerator AnswerShort(string what, bool boxExpected)
        {
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            bool gold = Boxed(MessageId.NotEnoughGold);
            if (!gold && !Boxed(MessageId.NotEnoughPremium))
            {
                FlowLog.Write(kTold + (boxExpected ? "failed: " + what + " showed no box that she is short, " : what + " paid, ") + Mithril + " Mithril left");
                yield break;
            }
            MessageBoxPanel panel = MessageBox.Instance.Current;
            FlowLog.Write(kTold + what + ": not enough " + (gold ? "gold" : "Mithril") + ", box " + (int)panel.MessageId);
            yield return StartCoroutine(Tap(DefeatDemoStep.ButtonOf(panel, kOk), "the box's OK"));
            yield return StartCoroutine(WaitFor(() => ShopPanel.OpenPanel != null, "the box's OK opened no shop panel"));
            if (ShopPanel.OpenPanel == null)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            ShopPanel shop = ShopPanel.OpenPanel.GetComponentInChildren<ShopPanel>();
            // The gold box leads to the tab that sells gold, the Mithril box to the Mithril tab.
            int tab = gold ? 1 : 0;
            FlowLog.Write(kTold + "the box's OK opened the shop panel at tab " + (shop == null ? -1 : shop.CurrentTab));
            if (shop == null || shop.CurrentTab != tab)
                FlowLog.Write(kTold + "failed: the " + (gold ? "gold" : "Mithril") + " box's OK opened no shop panel at tab " + tab);
            yield return StartCoroutine(Tap(shop == null ? null : shop.CloseButton, "the shop panel's close button"));
            yield return StartCoroutine(WaitFor(() => ShopPanel.OpenPanel == null, "the shop panel still open"));
        }

        // The HUD's Menu, then the game menu's Quit, which saves and leads to the title.
        IEnumerator QuitToTitle()
        {
            GameMenuButton opener = (GameMenuButton)Object.FindObjectOfType(typeof(GameMenuButton));
            yield return StartCoroutine(Tap(opener == null ? null : opener.gameObject, "the HUD's Menu button"));
            GameMenuScreen menu = null;
            for (int i = 0; i < kWaitFrames && (menu = (GameMenuScreen)Object.FindObjectOfType(typeof(GameMenuScreen))) == null; ++i)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            quitIn = Application.loadedLevelName;
            yield return StartCoroutine(Tap(menu == null ? null : menu.QuitButton, "the game menu's Quit"));
            for (int i = 0; i < kWaitFrames && Object.FindObjectOfType(typeof(TitleMenu)) == null; ++i)
                yield return null;
            bool heroLeft;
            string roots = LeftInTitle(out heroLeft);
            FlowLog.Write(kTold + (heroLeft ? "failed: " : "") + "roots in the title: " + roots);
        }

        // The title's Achievements once the launch shows the title's menu again; tapped again, as a
        // player does, when a tap went to the title while it was still coming up.
        static GameObject AchievementsButton()
        {
            TitleMenu title = (TitleMenu)Object.FindObjectOfType(typeof(TitleMenu));
            GameObject button = title == null ? null : title.gameCenterButton;
            Vector2 at;
            return button != null && button.activeInHierarchy && BotScreen.CentreOf(button, out at) ? button : null;
        }

        IEnumerator Achievements()
        {
            for (int tap = 0; tap < kTitleTaps && AchievementScreen.Current == null; ++tap)
            {
                for (int i = 0; i < kTitleFrames && AchievementsButton() == null; ++i)
                    yield return null;
                // The menu slides in as the title shows; on a loaded machine it may come after the
                // wait, and the next try waits again.
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames * 2));
                if (AchievementsButton() == null)
                    continue;
                yield return StartCoroutine(Tap(AchievementsButton(), "the title's Achievements"));
                for (int i = 0; i < kWaitFrames && AchievementScreen.Current == null; ++i)
                    yield return null;
            }
            AchievementScreen screen = AchievementScreen.Current;
            if (screen == null)
            {
                FlowLog.Write(kTold + "failed: no achievements screen");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            Application.CaptureScreenshot(AchievementsShot);
            FlowLog.Write(kTold + "the achievements screen (" + AchievementsShot + ")");
            Vector2 at;
            // The frame beside the clipped rows on the screen takes the drags.
            Transform frame = screen.list.grid.transform.parent.parent.Find(kListFrame);
            if (frame != null && BotScreen.CentreOf(frame.gameObject, out at))
            {
                float rows = BotInput.Canvas(0f, 0f).y - BotInput.Canvas(0f, 300f).y;
                yield return StartCoroutine(BotGestures.Drag(at, at + new Vector2(0f, rows), kDragSeconds));
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames * 2));
                Application.CaptureScreenshot(ScrolledShot);
                FlowLog.Write(kTold + "the list dragged up (" + ScrolledShot + ")");
            }
            else
                FlowLog.Write(kTold + "failed: the achievements list has no frame to drag");
            yield return StartCoroutine(Tap(CloseAllButton.Instance == null ? null : CloseAllButton.Instance.Button, "the close button"));
            yield return StartCoroutine(WaitFor(() => AchievementScreen.Current == null, "the achievements screen still open"));
            FlowLog.Write(kTold + "done at frame " + Time.frameCount);
        }

        // The level she quit in.
        string quitIn;
        const string kWorldReady = "world: ready";

        // The title's Play, then the character menu's Play with her selected, as the profile's
        // current character: play goes on in the level she quit in.
        IEnumerator PlayAgain()
        {
            TitleMenu title = (TitleMenu)Object.FindObjectOfType(typeof(TitleMenu));
            yield return StartCoroutine(Tap(title == null ? null : title.sceneButton18, "the title's Play"));
            CharacterSelectScreen menu = null;
            for (int i = 0; i < kTitleFrames && !Ready(menu = (CharacterSelectScreen)Object.FindObjectOfType(typeof(CharacterSelectScreen))); ++i)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            string name = GameApp.Instance.profile.saveName;
            FlowLog.Write(kTold + "the character menu, " + name + " selected");
            int mark = FlowLog.Written;
            yield return StartCoroutine(Tap(Ready(menu) ? menu.PlayButton : null, "the character menu's Play"));
            for (int i = 0; i < kTitleFrames && !FlowLog.ContainsSince(mark, kWorldReady); ++i)
                yield return null;
            string level = Application.loadedLevelName;
            bool back = FlowLog.ContainsSince(mark, kWorldReady) && level == quitIn;
            FlowLog.Write(kTold + (back ? "" : "failed: ") + name + " quit in " + quitIn + " and started again in " + level + " at frame " + Time.frameCount);
        }

        static bool Ready(CharacterSelectScreen menu)
        {
            return menu != null && menu.gameObject.activeInHierarchy && !menu.Busy;
        }

        IEnumerator Tap(GameObject control, string what)
        {
            Vector2 at;
            if (control == null || !control.activeInHierarchy || !BotScreen.CentreOf(control, out at))
            {
                FlowLog.Write(kTold + "failed: " + what + " is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        IEnumerator WaitFor(System.Func<bool> done, string failure)
        {
            for (int i = 0; i < kWaitFrames && !done(); ++i)
                yield return null;
            if (!done())
                FlowLog.Write(kTold + "failed: " + failure);
        }
    }
}
