using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The bag leg's potions (setting demo.bag, Area1): first the HUD's Item A, its quick slot
    // showing the potion (Bag-quick.png), drinks one of hers, and a second tap while its cooldown
    // runs drinks none; the slot fills again, and the HUD's Bag drinks another. Then the HUD's Shop opens the item shop, where the
    // finger selects a potion cell and buys it by Buy, twice; the HUD's Bag opens the equipment
    // screen, where a finger held on an item opens its detail popup (Bag-detail.png) and a tap on
    // the backdrop closes it, a tap selects the first potion's backpack slot and the Use button
    // drinks it, then a tap selects the second and Discard, its question answered yes, throws it in
    // front of the hero. Back leaves the
    // screen; once the potion has landed (Bag-discarded.png) the move stick walks her over it, which
    // puts it back into the bag (Bag-taken-back.png). Then potions bought fill the backpack, and one
    // more is put down at her feet with the shop's notice; the HUD's pickup prompt shows it
    // (Bag-full.png), and a tap on the prompt leaves it lying. Then the refusals of
    // BagDemoStep.Refusals.cs and the dropped weapon of BagDemoStep.DroppedWeapon.cs. Each step is
    // told ("bag: ...").
    public sealed partial class BagDemoStep : TellingDemoStep
    {
        public const string DiscardedShot = "Bag-discarded.png";
        public const string TakenBackShot = "Bag-taken-back.png";
        public const string FullShot = "Bag-full.png";
        public const string QuickShot = "Bag-quick.png";
        // The shop's list of potions, and the bag section of the usable items.
        const int kPotionSource = 3;
        const int kPotionSection = 5;
        const int kPotions = 2;
        // The HUD's Bag, the bag's quick use.
        const int kBagControl = 22;
        // Frames a screen, a selection or a purchase is given to settle, as a player waits to see it.
        const int kSettleFrames = 40;
        // Metres from the thrown potion the walk ends at: on it; and the distance she steps back to
        // when it lands within her touch (its trigger's 0.8 and her body).
        const float kOnIt = 0.3f;
        const float kClear = 2.5f;

        StickWalk thumbs;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBag, "0") == "1"; }
        }

        void Start()
        {
            if (Enabled)
            {
                thumbs = gameObject.AddComponent<StickWalk>();
                StartCoroutine(Play());
            }
            enabled = false;
        }

        protected override string Topic { get { return "bag"; } }

        protected override void OnFailed()
        {
            if (thumbs != null)
                thumbs.LetGo();
        }

        IEnumerator Play()
        {
            while (!WorldSceneController.IsReady || StickWalk.Hero() == null)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(3 * kSettleFrames));
            LocalHero hero = StickWalk.Hero();
            ItemBag bag = hero.data.itemBag;
            yield return StartCoroutine(QuickUse(bag));
            if (!failed)
                yield return StartCoroutine(BuyPotions(hero, bag));
            if (!failed)
                yield return StartCoroutine(UseAndDiscard(hero, bag));
            if (!failed)
                yield return StartCoroutine(ArmourAtThePrompt(hero, bag));
            if (!failed)
                yield return StartCoroutine(BuyIntoFullBag(hero, bag));
            if (!failed)
                yield return StartCoroutine(Refusals(hero, bag));
            if (!failed)
                yield return StartCoroutine(DroppedWeapon(hero, bag));
        }

        // The HUD's first quick slot, the one over Item A.
        internal static QuickUseButton QuickButton()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(QuickUseButton)))
                if (((QuickUseButton)o).slotIndex == 0)
                    return (QuickUseButton)o;
            return null;
        }

        static int PotionCount(ItemBag bag)
        {
            return KeysDemoStep.InBag(bag, kPotionSection);
        }

        // The HUD's Item A drinks one of the backpack's potions through the first quick slot, which
        // shows the potion while the backpack holds one; a second tap while its cooldown runs drinks
        // none. (The shop's potions are just enough for the steps after it.)
        IEnumerator QuickUse(ItemBag bag)
        {
            QuickUseButton quick = QuickButton();
            GameHudRoot hud = GameHudRoot.Instance;
            GameObject itemA = hud == null || hud.ControlPanel == null ? null : hud.ControlPanel.Button5;
            yield return StartCoroutine(WaitFor(() => quick != null && quick.buttonRoot != null && quick.buttonRoot.activeSelf, "the quick slot shows no potion"));
            if (failed)
                yield break;
            Vector2 at;
            if (itemA == null || !BotScreen.CentreOf(itemA, out at))
            {
                Fail("the HUD's Item A is not on the screen");
                yield break;
            }
            Application.CaptureScreenshot(QuickShot);
            int before = PotionCount(bag);
            Say("the quick slot shows the " + quick.icon.spriteName + " over Item A (" + QuickShot + ") with " + before + " potions in the backpack");
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(2));
            if (PotionCount(bag) >= before || !quick.cooling)
            {
                Fail("Item A drank no potion: " + PotionCount(bag) + " of " + before + " in the backpack");
                yield break;
            }
            Say("Item A drinks a potion: " + before + " to " + PotionCount(bag) + " in the backpack, the slot's fill at "
                + quick.cooldown.fillAmount.ToString("0.00") + " for its " + PotionQuickUse.Cooldown.ToString("0") + " s cooldown");
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            int cooling = PotionCount(bag);
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(2));
            if (PotionCount(bag) != cooling)
            {
                Fail("a tap while the quick slot cools drank a potion");
                yield break;
            }
            Say("a tap while it cools drinks none: " + cooling + " in the backpack, the fill at " + quick.cooldown.fillAmount.ToString("0.00"));
            float since = Time.time;
            yield return StartCoroutine(WaitFor(() => !quick.cooling && quick.cooldown.fillAmount >= 1f, "the quick slot still cooling"));
            if (failed)
                yield break;
            Say("the quick slot is full again after " + (Time.time - since).ToString("0.0") + " s more, its flash played");
            yield return StartCoroutine(BagQuickUse(bag));
        }

        // The HUD's Bag (its quick use) drinks the backpack's first potion while one is held.
        IEnumerator BagQuickUse(ItemBag bag)
        {
            GameObject button = null;
            foreach (HudControlButton b in Object.FindObjectsOfType(typeof(HudControlButton)))
                if (b.control == kBagControl && b.gameObject.activeInHierarchy)
                    button = b.gameObject;
            int before = PotionCount(bag);
            Vector2 at;
            if (before == 0 || button == null || !BotScreen.CentreOf(button, out at))
            {
                Fail("the HUD's Bag is not on the screen or no potion is left: " + before);
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(2));
            if (PotionCount(bag) != before - 1)
            {
                Fail("the HUD's Bag drank no potion: " + PotionCount(bag) + " of " + before + " in the backpack");
                yield break;
            }
            Say("the HUD's Bag drinks the first potion: " + before + " to " + PotionCount(bag) + " in the backpack");
        }

        IEnumerator OpenShop()
        {
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShop));
            yield return StartCoroutine(WaitFor(() => ItemShopScreen.Instance != null, "no shop open by the HUD's Shop"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        IEnumerator CloseShop()
        {
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShopClose));
            yield return StartCoroutine(WaitFor(() => ItemShopScreen.Instance == null, "the shop still open"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // The finger selects the shop's first potion cell and taps Buy; bought is the potion's
        // data, null when the shop shows none.
        ItemData bought;

        IEnumerator BuyPotion()
        {
            return Buy(PotionCell());
        }

        // Once the shop's potions are sold out, the cheapest other item the gold pays fills the rest.
        IEnumerator BuyFiller(int gold)
        {
            return Buy(PotionCell() ?? CheapestCell(gold));
        }

        IEnumerator Buy(ItemShopCell cell)
        {
            bought = null;
            Vector2 at;
            if (cell == null || !BotScreen.CentreOf(cell.gameObject, out at))
            {
                Fail("the shop shows no potion to buy");
                yield break;
            }
            ItemData potion = cell.entry.data;
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            bought = potion;
        }

        // Up to two, as the backpack has room: the legs before this one may have filled it.
        IEnumerator BuyPotions(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenShop());
            int room = 0;
            foreach (SlotEntry slot in bag.slots)
                if (slot == null)
                    ++room;
            if (room == 0)
                Say("the backpack is full: no potion bought");
            for (int i = 0; i < kPotions && i < room && !failed; ++i)
            {
                int gold = hero.data.GetGold();
                yield return StartCoroutine(BuyPotion());
                if (failed)
                    yield break;
                int slot = SlotOf(bag, bought);
                if (slot < 0)
                {
                    Fail("the potion " + bought.modelName + " was not bought with " + gold + " gold");
                    yield break;
                }
                Say("potion " + bought.modelName + " of " + PotionHealth(bought) + " health bought for " + (gold - hero.data.GetGold())
                    + " gold, in backpack slot " + slot);
            }
            if (!failed)
                yield return StartCoroutine(CloseShop());
        }

        // Potions fill the backpack (the cheapest other items once the shop's potions are sold
        // out: the legs before may have left more room); one more bought is not lost: the shop
        // says the bag is full and the item lies at her feet (Bag-full.png).
        IEnumerator BuyIntoFullBag(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenShop());
            int filled = 0;
            while (!failed && bag.slots.IndexOf(null) >= 0)
            {
                yield return StartCoroutine(BuyFiller(hero.data.GetGold()));
                ++filled;
            }
            if (failed)
                yield break;
            Say(filled + (filled == 1 ? " more potion fills" : " more potions fill") + " the backpack");
            int gold = hero.data.GetGold();
            // The one that lies must be one no free place of the bag takes, or the prompt takes it.
            yield return StartCoroutine(Buy(Refused(PotionCell(), bag) ?? CheapestCell(gold, bag)));
            if (failed)
                yield break;
            MessageBoxPanel box = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            ItemPickup lying = PickupOf(bought);
            if (box == null || !box.gameObject.activeInHierarchy || lying == null)
            {
                Fail("a potion bought into the full bag: " + (box == null ? "no notice" : "a notice") + ", " + (lying == null ? "no potion lying" : "a potion lying"));
                yield break;
            }
            Say("one more bought for " + (gold - hero.data.GetGold()) + " gold into the full bag: \"" + box.Label.text + "\", the potion put down at her feet as the "
                + lying.name);
            GameObject ok = DefeatDemoStep.ButtonOf(box, 0);
            Vector2 okAt;
            if (ok == null || !BotScreen.CentreOf(ok, out okAt))
            {
                Fail("the full bag's notice has no OK button");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(okAt));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(CloseShop());
            if (failed)
                yield break;
            yield return StartCoroutine(WaitFor(() => lying == null || lying.effectsShown, "the potion still falling"));
            if (failed)
                yield break;
            if (lying == null)
            {
                Fail("the potion put down into the full bag went");
                yield break;
            }
            PickupPrompt prompt = null;
            yield return StartCoroutine(WaitFor(() => (prompt = (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt))) != null && prompt.shownData == bought,
                "no pickup prompt for the potion at her feet"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            Application.CaptureScreenshot(FullShot);
            Say("the potion lies " + StickWalk.Flat(lying.transform.position - hero.Position).magnitude.ToString("0.0") + " m from her, the HUD's pickup prompt over it ("
                + FullShot + ")");
            Vector2 promptAt;
            if (!BotScreen.CentreOf(prompt.gameObject, out promptAt))
            {
                Fail("the pickup prompt is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(promptAt));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            if (lying == null || bag.slots.IndexOf(null) >= 0)
            {
                Fail("the prompt's tap took the potion into the full bag");
                yield break;
            }
            Say("the prompt's tap leaves it lying: the bag is full");
        }

        IEnumerator OpenBag()
        {
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBag));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.IsOpen, "no equipment screen open by the HUD's Bag"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        IEnumerator UseAndDiscard(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenBag());
            if (!failed)
                yield return StartCoroutine(HoldForDetail());
            if (failed)
                yield break;
            int used = PotionSlot(bag);
            if (used < 0)
            {
                Fail("no potion in the backpack");
                yield break;
            }
            int health = hero.Health;
            yield return StartCoroutine(SelectAndPress(used, typeof(UseButton)));
            if (failed)
                yield break;
            if (bag.slots[used] != null)
            {
                Fail("the Use button left the potion in backpack slot " + used);
                yield break;
            }
            Say("the potion of backpack slot " + used + " drunk by the Use button: health " + health + " to " + hero.Health + " of " + hero.maxHealth
                + ", the slot free");
            int thrownSlot = PotionSlot(bag);
            if (thrownSlot < 0)
            {
                Fail("no second potion in the backpack");
                yield break;
            }
            ItemData thrown = bag.slots[thrownSlot].data;
            yield return StartCoroutine(SelectAndPress(thrownSlot, typeof(DiscardButton)));
            yield return StartCoroutine(AnswerDiscard());
            if (failed)
                yield break;
            ItemPickup lying = PickupOf(thrown);
            if (bag.slots[thrownSlot] != null || lying == null)
            {
                Fail("Discard left the potion in backpack slot " + thrownSlot);
                yield break;
            }
            Say("the potion of backpack slot " + thrownSlot + " thrown by Discard: it flies as the " + lying.name);
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen, "the equipment screen still open"));
            if (failed)
                yield break;
            yield return StartCoroutine(LandAndWalkOver(hero, lying, "thrown potion", DiscardedShot));
            if (failed)
                yield break;
            int back = SlotOf(bag, thrown);
            if (back < 0)
            {
                Fail("the thrown potion went, but not into the bag");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            Application.CaptureScreenshot(TakenBackShot);
            Say("the thrown potion walked over: back in backpack slot " + back + " (" + TakenBackShot + ")");
        }

        // Once the pickup has landed (shot), the move stick walks her over it until it goes.
        IEnumerator LandAndWalkOver(LocalHero hero, ItemPickup lying, string what, string shot)
        {
            yield return StartCoroutine(Landed(lying, what, shot));
            if (failed)
                yield break;
            Vector3 away = StickWalk.Flat(hero.Position - lying.transform.position);
            Say("the " + what + " lies " + away.magnitude.ToString("0.0") + " m from her (" + shot + "); walking over it");
            // Landed within her touch, it is met only by a touch that comes anew: she steps back first.
            if (away.magnitude < kClear)
            {
                Vector3 clear = lying.transform.position + (away.magnitude > 0.01f ? away.normalized : Vector3.back) * kClear;
                thumbs.WalkTo(clear, kOnIt);
                yield return StartCoroutine(WaitFor(() => !thumbs.Walking, "the step back from the " + what));
                if (failed)
                    yield break;
            }
            thumbs.WalkTo(lying.transform.position, kOnIt);
            yield return StartCoroutine(WaitFor(() => lying == null, "the " + what + " still lying"));
            if (failed)
                yield break;
            thumbs.LetGo();
        }

        // Until the pickup has landed and settled, then its shot.
        IEnumerator Landed(ItemPickup lying, string what, string shot)
        {
            yield return StartCoroutine(WaitFor(() => lying == null || lying.effectsShown, "the " + what + " still in flight"));
            if (failed)
                yield break;
            if (lying == null)
            {
                Fail("the " + what + " went before it landed");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            Application.CaptureScreenshot(shot);
        }

        // A tap on the backpack slot's widget selects it; a tap on the screen's button of the type
        // acts on it.
        IEnumerator SelectAndPress(int slot, System.Type button)
        {
            EquipmentScreen screen = EquipmentScreen.current;
            return SelectAndPress(screen == null ? null : EquipDemoStep.SlotWidget(screen, slot), button);
        }

        // The same on a place's widget or a backpack slot's.
        IEnumerator SelectAndPress(ItemSlot widget, System.Type button)
        {
            EquipmentScreen screen = EquipmentScreen.current;
            Vector2 at;
            if (screen == null || widget == null || !BotScreen.CentreOf(widget.gameObject, out at))
            {
                Fail("the " + (widget == null ? "slot" : widget.name) + " to select is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            Component control = screen.GetComponentInChildren(button);
            if (control == null || !BotScreen.CentreOf(control.gameObject, out at))
            {
                Fail("the equipment screen has no " + button.Name + " on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // Drop asks before the item goes: the finger taps the question's yes.
        IEnumerator AnswerDiscard()
        {
            if (failed)
                yield break;
            GameObject yes = EquipDemoStep.DiscardYes();
            Vector2 at;
            if (yes == null || !BotScreen.CentreOf(yes, out at))
            {
                Fail("Drop asked nothing, or its question has no yes on the screen");
                yield break;
            }
            Say("Drop asks first: \"" + MessageBox.Instance.Current.Label.text + "\", answered yes");
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        static ItemShopCell PotionCell()
        {
            if (ItemShopScreen.Instance == null)
                return null;
            foreach (ItemShopCell cell in ItemShopScreen.Instance.GetComponentsInChildren<ItemShopCell>())
                if (cell.source == kPotionSource && cell.entry != null && cell.entry.data != null && cell.gameObject.activeInHierarchy)
                    return cell;
            return null;
        }

        // An item of the five placed sections is taken onto a free place of its own.
        static ItemShopCell Refused(ItemShopCell cell, ItemBag bag)
        {
            if (cell == null || bag == null)
                return cell;
            int section = cell.entry.data.bagSection;
            return section >= 1 && section <= 5 && bag.HasFreePlace(section - 1) ? null : cell;
        }

        static ItemShopCell CheapestCell(int gold, ItemBag refusedBy = null)
        {
            ItemShopCell cheapest = null;
            if (ItemShopScreen.Instance == null)
                return null;
            foreach (ItemShopCell cell in ItemShopScreen.Instance.GetComponentsInChildren<ItemShopCell>())
            {
                ItemData d = cell.entry == null ? null : cell.entry.data;
                if (d == null || d.marked || cell.source == ItemShopCell.kBuyBack || cell.keepEntry || !cell.gameObject.activeInHierarchy
                    || d.GetPrice() > gold)
                    continue;
                if (refusedBy != null && Refused(cell, refusedBy) == null)
                    continue;
                if (cheapest == null || d.GetPrice() < cheapest.entry.data.GetPrice())
                    cheapest = cell;
            }
            return cheapest;
        }

        static int PotionSlot(ItemBag bag)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
                if (bag.slots[i] != null && bag.slots[i].data != null && bag.slots[i].data.bagSection == kPotionSection)
                    return i;
            return -1;
        }

        static int SlotOf(ItemBag bag, ItemData data)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
                if (bag.slots[i] != null && bag.slots[i].data == data)
                    return i;
            return -1;
        }

        static ItemPickup PickupOf(ItemData data)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(ItemPickup)))
                if (((ItemPickup)o).data == data)
                    return (ItemPickup)o;
            return null;
        }

        // A potion's first stat is what it heals.
        static string PotionHealth(ItemData potion)
        {
            return potion.stats.Count > 0 ? potion.stats[0].value.ToString("0") : "no";
        }
    }
}
