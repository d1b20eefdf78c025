using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The bag leg's refusals, after the full bag: on the equipment screen the finger drags a
    // potion onto the armour's place, which refuses it with the game's notice; drags worn gear off
    // its place onto a potion's slot, whose swap the place refuses the same way, both staying where
    // they were; and lets a potion go over no slot, where it rides the cursor until Back leaves the
    // screen and puts it back into its slot (Bag-let-go.png). A tap on a locked place asks a price
    // beyond her gold: its notice's OK opens the shop's coin page, closed by its X. Then Buy in the
    // shop on an item dearer than the gold left is refused with the shop's notice, whose OK opens
    // the shop's coin page, closed by its X. Each told as "bag: ...".
    public sealed partial class BagDemoStep
    {
        public const string LetGoShot = "Bag-let-go.png";
        const int kArmourPlace = 5;
        // The first of the places a price opens.
        const int kLockedPlace = 2;
        // The places whose worn item the refused swap lifts, in turn: the armour, the special
        // weapon, the hand's second weapon (only beside a first, which the hand keeps).
        static readonly int[] kGearPlaces = { 5, 4, 1 };
        // A player's unhurried half second.
        const float kRefusedDragSeconds = 0.5f;
        // The canvas grid searched for a point over no slot and no button, in canvas points.
        const int kGridStep = 40;

        string refusal;

        IEnumerator Refusals(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenBag());
            if (failed)
                yield break;
            yield return StartCoroutine(OntoTheArmour(bag));
            if (!failed)
                yield return StartCoroutine(GearOntoAPotion(bag));
            if (!failed)
                yield return StartCoroutine(LetGoOverNoSlot(bag));
            if (!failed)
                yield return StartCoroutine(LockedPlace(hero, bag));
            if (!failed)
                yield return StartCoroutine(BeyondHerGold(hero));
        }

        // A tap on the locked place 2 asks its price: without the gold for it the screen's notice
        // says so, and its OK opens the shop's coin page, closed by its X; the place stays locked
        // and her gold is kept.
        IEnumerator LockedPlace(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenBag());
            if (failed)
                yield break;
            int gold = hero.data.GetGold();
            EquipmentPlaceSlot locked = EquipmentScreen.current.Place(kLockedPlace);
            Vector2 at;
            if (bag.IsPlaceOpen(kLockedPlace) || gold >= GameLiterals.ItemScreens.UnlockBalancePrice)
            {
                Say("place " + kLockedPlace + (bag.IsPlaceOpen(kLockedPlace) ? " is open" : " is within her " + gold + " gold") + ": no refused unlock");
                yield return StartCoroutine(LeaveBag());
                yield break;
            }
            if (locked == null || !BotScreen.CentreOf(locked.gameObject, out at))
            {
                Fail("the locked place " + kLockedPlace + " is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(AnswerRefusal("the locked place " + kLockedPlace));
            if (failed)
                yield break;
            Say("a tap on the locked place " + kLockedPlace + " asks " + GameLiterals.ItemScreens.UnlockBalancePrice + " gold of her " + gold + ": \"" + refusal
                + "\"; its OK opens the shop");
            yield return StartCoroutine(CloseCoinPage());
            if (failed)
                yield break;
            if (bag.IsPlaceOpen(kLockedPlace) || hero.data.GetGold() != gold)
            {
                Fail("the refused unlock of place " + kLockedPlace + " opened it or took gold");
                yield break;
            }
            Say("place " + kLockedPlace + " still locked, her " + gold + " gold kept");
            if (EquipmentScreen.current != null && EquipmentScreen.current.IsOpen)
                yield return StartCoroutine(LeaveBag());
        }

        // The shop a notice's OK opened, closed by its X.
        IEnumerator CloseCoinPage()
        {
            ShopPanel coins = null;
            yield return StartCoroutine(WaitFor(() => (coins = (ShopPanel)Object.FindObjectOfType(typeof(ShopPanel))) != null, "no shop opened by the notice's OK"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            Vector2 closeAt;
            if (coins.CloseButton == null || !BotScreen.CentreOf(coins.CloseButton, out closeAt))
            {
                Fail("the shop opened by the notice has no X on the screen");
                yield break;
            }
            Say("the shop opened at tab " + ShopPanel.StartTab + "; its X tapped");
            yield return StartCoroutine(BotGestures.Tap(closeAt));
            yield return StartCoroutine(WaitFor(() => Object.FindObjectOfType(typeof(ShopPanel)) == null, "the shop opened by the notice still open"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // What is left of her gold after the full bag pays for none of the dearer items: Buy on one
        // is refused with the shop's notice, whose OK opens the shop's coin page; its X closes it.
        IEnumerator BeyondHerGold(LocalHero hero)
        {
            yield return StartCoroutine(OpenShop());
            if (failed)
                yield break;
            int gold = hero.data.GetGold();
            ItemShopCell cell = DearestCell();
            Vector2 at;
            if (cell == null || cell.entry.data.GetPrice() <= gold)
            {
                Say("every item of the shop within her " + gold + " gold: no refusal");
                yield return StartCoroutine(CloseShop());
                yield break;
            }
            if (!BotScreen.CentreOf(cell.gameObject, out at))
            {
                Fail("the dearest item's cell is not on the screen");
                yield break;
            }
            ItemData dear = cell.entry.data;
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(AnswerRefusal("Buy on " + dear.modelName + " for " + dear.GetPrice() + " gold"));
            if (failed)
                yield break;
            if (hero.data.GetGold() != gold || SlotOf(hero.data.itemBag, dear) >= 0)
            {
                Fail("the refused purchase of " + dear.modelName + " took gold or the item");
                yield break;
            }
            Say("Buy on " + dear.modelName + " for " + dear.GetPrice() + " gold with " + gold + " is refused: \"" + refusal + "\"; its OK opens the shop");
            yield return StartCoroutine(CloseCoinPage());
            if (failed)
                yield break;
            yield return StartCoroutine(CloseShop());
            if (!failed)
                Say("the shop closed, her " + hero.data.GetGold() + " gold kept");
        }

        // The shop's dearest coin item on show (not the buy-back list's).
        static ItemShopCell DearestCell()
        {
            ItemShopCell dearest = null;
            if (ItemShopScreen.Instance == null)
                return null;
            foreach (ItemShopCell cell in ItemShopScreen.Instance.GetComponentsInChildren<ItemShopCell>())
            {
                ItemData d = cell.entry == null ? null : cell.entry.data;
                // The detail's comparison shows a worn item, not one for sale.
                if (d == null || d.marked || cell.source == ItemShopCell.kBuyBack || cell.keepEntry || !cell.gameObject.activeInHierarchy)
                    continue;
                if (dearest == null || d.GetPrice() > dearest.entry.data.GetPrice())
                    dearest = cell;
            }
            return dearest;
        }

        IEnumerator OntoTheArmour(ItemBag bag)
        {
            EquipmentScreen screen = EquipmentScreen.current;
            int slot = PotionSlot(bag);
            Vector2 from, to;
            if (slot < 0 || !SlotAt(screen, slot, out from) || !BotScreen.CentreOf(screen.Place(kArmourPlace).gameObject, out to))
            {
                Fail("no potion's slot or no armour's place on the screen");
                yield break;
            }
            ItemData potion = bag.slots[slot].data;
            yield return StartCoroutine(BotGestures.Drag(from, to, kRefusedDragSeconds));
            yield return StartCoroutine(AnswerRefusal("the potion dragged onto the armour's place"));
            if (failed)
                yield break;
            if (SlotOf(bag, potion) != slot)
            {
                Fail("the refused potion left backpack slot " + slot);
                yield break;
            }
            Say("the potion of backpack slot " + slot + " dragged onto the armour's place is refused: \"" + refusal + "\"; it stays in its slot");
        }

        // The worn item is lifted off its place and dropped on a potion: the backpack would take it,
        // but the place cannot take the potion in exchange, so the swap is refused.
        IEnumerator GearOntoAPotion(ItemBag bag)
        {
            EquipmentScreen screen = EquipmentScreen.current;
            int place = -1;
            foreach (int p in kGearPlaces)
            {
                EquipmentPlaceSlot widget = screen.Place(p);
                if (widget != null && widget.active && widget.entry != null && (p != 1 || screen.Place(0).entry != null))
                {
                    place = p;
                    break;
                }
            }
            if (place < 0)
            {
                Say("no gear worn beyond the hand's first weapon: no swap tried");
                yield break;
            }
            ItemData worn = screen.Place(place).entry.data;
            int slot = PotionSlot(bag);
            Vector2 from, to;
            if (slot < 0 || !BotScreen.CentreOf(screen.Place(place).gameObject, out from) || !SlotAt(screen, slot, out to))
            {
                Fail("place " + place + " or the potion's slot is not on the screen");
                yield break;
            }
            ItemData potion = bag.slots[slot].data;
            yield return StartCoroutine(BotGestures.Drag(from, to, kRefusedDragSeconds));
            yield return StartCoroutine(AnswerRefusal("the worn " + worn.modelName + " dropped on a potion"));
            if (failed)
                yield break;
            SlotEntry back = screen.Place(place).entry;
            if (back == null || back.data != worn || SlotOf(bag, potion) != slot)
            {
                Fail("the refused swap moved " + worn.modelName + " or the potion of backpack slot " + slot);
                yield break;
            }
            Say("the worn " + worn.modelName + " of place " + place + " dropped on the potion of backpack slot " + slot + ": the place refuses the potion: \""
                + refusal + "\"; both stay");
        }

        IEnumerator LetGoOverNoSlot(ItemBag bag)
        {
            EquipmentScreen screen = EquipmentScreen.current;
            int slot = PotionSlot(bag);
            Vector2 from, to;
            if (slot < 0 || !SlotAt(screen, slot, out from))
            {
                Fail("no potion's slot on the screen");
                yield break;
            }
            if (!FreePoint(screen, out to))
            {
                Fail("no point of the equipment screen over no slot and no button");
                yield break;
            }
            ItemData potion = bag.slots[slot].data;
            yield return StartCoroutine(BotGestures.Drag(from, to, kRefusedDragSeconds));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            if (ItemSlot.held == null || ItemSlot.held.data != potion)
            {
                Fail("the potion let go over no slot does not ride the cursor");
                yield break;
            }
            Application.CaptureScreenshot(LetGoShot);
            Say("the potion of backpack slot " + slot + " let go over no slot rides the cursor (" + LetGoShot + "); Back tapped");
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen, "the equipment screen still open"));
            if (failed)
                yield break;
            if (ItemSlot.held != null || SlotOf(bag, potion) != slot)
            {
                Fail("leaving the screen did not put the potion back into backpack slot " + slot);
                yield break;
            }
            Say("leaving the screen puts the potion back into backpack slot " + slot);
        }

        static bool SlotAt(EquipmentScreen screen, int slot, out Vector2 at)
        {
            BackpackSlot widget = EquipDemoStep.SlotWidget(screen, slot);
            at = Vector2.zero;
            return widget != null && BotScreen.CentreOf(widget.gameObject, out at);
        }

        // The canvas point nearest the screen's middle where a finger lifted would land on nothing,
        // or on a part of the screen that is no slot, no item button and not Back: nothing there
        // takes the drop, and the cursor's item shows where a player looks.
        static bool FreePoint(EquipmentScreen screen, out Vector2 at)
        {
            at = Vector2.zero;
            float best = float.MaxValue;
            for (int y = kGridStep; y < 640; y += kGridStep)
            {
                for (int x = kGridStep; x < 960; x += kGridStep)
                {
                    float distance = new Vector2(x - 480f, y - 320f).sqrMagnitude;
                    Vector2 point = BotInput.Canvas(x, y);
                    if (distance >= best || !TakesNoDrop(screen, point))
                        continue;
                    best = distance;
                    at = point;
                }
            }
            return best < float.MaxValue;
        }

        static bool TakesNoDrop(EquipmentScreen screen, Vector2 point)
        {
            RaycastHit hit;
            WidgetCamera view = WidgetCamera.FindCameraForLayer(screen.gameObject.layer);
            if (view == null || !WidgetCamera.HitFor(view, point, out hit))
                return true;
            GameObject go = hit.collider.gameObject;
            return !InParents<ItemSlot>(go) && go.GetComponent<SlotButtonBase>() == null && go != screen.backButton && !InParents<MessageBoxPanel>(go)
                && go.transform.IsChildOf(screen.transform);
        }

        static bool InParents<T>(GameObject go) where T : Component
        {
            for (Transform t = go.transform; t != null; t = t.parent)
                if (t.GetComponent<T>() != null)
                    return true;
            return false;
        }

        // The notice a refused drop shows, its text kept, answered by its OK.
        IEnumerator AnswerRefusal(string what)
        {
            MessageBoxPanel box = null;
            yield return StartCoroutine(WaitFor(() => MessageBox.Instance != null && (box = MessageBox.Instance.Current) != null && box.gameObject.activeInHierarchy,
                "no notice for " + what));
            if (failed)
                yield break;
            refusal = box.Label != null ? box.Label.text : "";
            GameObject ok = DefeatDemoStep.ButtonOf(box, 0);
            Vector2 okAt;
            if (ok == null || !BotScreen.CentreOf(ok, out okAt))
            {
                Fail("the notice for " + what + " has no OK button");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(BotGestures.Tap(okAt));
            yield return StartCoroutine(WaitFor(() => !box.gameObject.activeInHierarchy, "the notice for " + what + " still shown"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }
    }
}
