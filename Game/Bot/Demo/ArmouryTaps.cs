using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // A finger's way through the shop's armoury: the HUD's Shop, the armoury's tab, a weapon's cell
    // and Buy, the shop's close, then the bag by the HUD and the weapon dragged onto place 0, the
    // hand's. The armoury round buys every weapon of the page this way, the versus legs the one
    // they fight with. Each coroutine runs on the caller's behaviour; each failure is a flow line.
    public static class ArmouryTaps
    {
        // The armoury's page of the shop, by its tab's page number.
        public const int ArmouryPage = 1;
        const int kSettleFrames = 30;
        const float kDragSeconds = 0.5f;
        // Frames a screen is given to open or close, and a weapon to come into the hand.
        const int kWaitFrames = 240;
        const int kShopTaps = 3;
        // What ToArmoury found: no tab, the page already shown, or the tab tapped.
        public const int Failed = 0, Shown = 1, Turned = 2;

        public static IEnumerator OpenShop(MonoBehaviour runner, string told, bool[] open)
        {
            // A tap in the waves' change-over (the HUD between two waves) is not taken: tapped again.
            for (int tap = 0; tap < kShopTaps && ItemShopScreen.Instance == null; ++tap)
            {
                yield return runner.StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShop));
                for (int i = 0; i < kWaitFrames && ItemShopScreen.Instance == null; ++i)
                    yield return null;
                yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            }
            open[0] = ItemShopScreen.Instance != null;
            if (!open[0])
                FlowLog.Write(told + "failed: the HUD's Shop opened no shop");
        }

        public static IEnumerator ToArmoury(MonoBehaviour runner, string told, int[] result)
        {
            result[0] = Shown;
            if (ItemShopScreen.Instance.state == ArmouryPage)
                yield break;
            Vector2 tab;
            if (!Centre(Tab(ArmouryPage), out tab))
            {
                result[0] = Failed;
                FlowLog.Write(told + "failed: the shop has no armoury tab");
                yield break;
            }
            yield return runner.StartCoroutine(BotGestures.Tap(tab));
            yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            result[0] = Turned;
        }

        // The cell selected and bought, the shop closed; the weapon's code in bought[0], null when
        // none was bought. A null cell: the page holds no more weapons.
        public static IEnumerator BuyAndClose(MonoBehaviour runner, LocalHero hero, ItemShopCell cell, string told, string[] bought)
        {
            Vector2 at;
            if (!Centre(cell == null ? null : cell.gameObject, out at))
            {
                FlowLog.Write(told + "the armoury holds no more weapons");
                yield return runner.StartCoroutine(CloseShop(runner));
                yield break;
            }
            string model = cell.entry.data.modelName;
            int gold = hero.data.record.GetGold();
            int price = cell.entry.data.GetPrice();
            yield return runner.StartCoroutine(BotGestures.Tap(at));
            yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return runner.StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            // Drops picked up in the waves may have filled the backpack: the bought weapon is put
            // down at her feet under the shop's notice, which holds every tap until answered.
            MessageBoxPanel box = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            GameObject ok = box == null || !box.gameObject.activeInHierarchy ? null : DefeatDemoStep.ButtonOf(box, 0);
            Vector2 okAt;
            if (ok != null && BotScreen.CentreOf(ok, out okAt))
            {
                FlowLog.Write(told + "the shop's notice \"" + box.Label.text + "\"; its OK tapped");
                yield return runner.StartCoroutine(BotGestures.Tap(okAt));
                yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            }
            int slot = EquipDemoStep.SlotHolding(hero.data.itemBag, model);
            if (slot < 0)
                FlowLog.Write(told + "failed: " + model + " of " + price + " gold not bought with " + gold + " gold");
            else
            {
                FlowLog.Write(told + model + " bought for " + (gold - hero.data.record.GetGold()) + " gold, in backpack slot " + slot);
                bought[0] = model;
            }
            yield return runner.StartCoroutine(CloseShop(runner));
        }

        public static IEnumerator CloseShop(MonoBehaviour runner)
        {
            yield return runner.StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShopClose));
            for (int i = 0; i < kWaitFrames && ItemShopScreen.Instance != null; ++i)
                yield return null;
            yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // The bag by the HUD, the backpack slot dragged onto place 0, Back; then the swap's frames.
        public static IEnumerator IntoHand(MonoBehaviour runner, LocalHero hero, int slot, string told)
        {
            return OntoPlace(runner, hero, slot, 0, told);
        }

        // As IntoHand, onto a weapon place of the hand's: place 1's weapon comes to hand by the
        // HUD's weapon buttons.
        public static IEnumerator OntoPlace(MonoBehaviour runner, LocalHero hero, int slot, int place, string told)
        {
            yield return runner.StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBag));
            for (int i = 0; i < kWaitFrames && (EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen); ++i)
            {
                if (WaveRewardPopup.Shown != null)
                    yield break;
                yield return null;
            }
            yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            EquipmentScreen screen = EquipmentScreen.current;
            Vector2 from, to;
            if (screen == null || !Centre(EquipDemoStep.SlotWidget(screen, slot) == null ? null : EquipDemoStep.SlotWidget(screen, slot).gameObject, out from)
                || !Centre(screen.Place(place) == null ? null : screen.Place(place).gameObject, out to))
                FlowLog.Write(told + "backpack slot " + slot + " or place " + place + " is not on the screen");
            else
            {
                bool quiet = !EquipDemoStep.SlotTonesSounded();
                yield return runner.StartCoroutine(BotGestures.Drag(from, to, kDragSeconds));
                if (quiet)
                    FlowLog.Write(told + "the drag " + (EquipDemoStep.SlotTonesSounded() ? "sounded the slots' tones at the listener" : "made no sound"));
            }
            yield return runner.StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return runner.StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            for (int i = 0; i < kWaitFrames && EquipmentScreen.current != null && EquipmentScreen.current.IsOpen; ++i)
                yield return null;
            for (int i = 0; i < kWaitFrames && (hero.state == Player.WeaponSwapState || i < kSettleFrames); ++i)
                yield return null;
        }

        public static bool Centre(GameObject go, out Vector2 at)
        {
            at = Vector2.zero;
            return go != null && go.activeInHierarchy && BotScreen.CentreOf(go, out at);
        }

        public static GameObject Tab(int page)
        {
            foreach (ItemShopTabButton button in Object.FindObjectsOfType(typeof(ItemShopTabButton)))
                if (button.state == page && button.gameObject.activeInHierarchy)
                    return button.gameObject;
            return null;
        }

        // The shown armoury cell of the chip whose first prefix is the given one, or null.
        public static ItemShopCell ChipCell(short prefix)
        {
            if (ItemShopScreen.Instance == null)
                return null;
            foreach (ItemShopCell cell in ItemShopScreen.Instance.GetComponentsInChildren<ItemShopCell>())
                if (cell.source == ItemBag.kArmourySection && cell.entry != null && IsChipOf(cell.entry.data, prefix) && cell.gameObject.activeInHierarchy)
                    return cell;
            return null;
        }

        public static bool IsChipOf(ItemData data, short prefix)
        {
            return data != null && data.kind == ItemData.kChipKind && data.prefixIds.Count > 0 && data.prefixIds[0] == prefix;
        }

        // The first shown cell of the source whose item carries the prefix.
        public static ItemShopCell CellWithPrefix(int source, short prefix)
        {
            return FirstCell(source, data => data.prefixIds.Contains(prefix));
        }

        // The first backpack slot whose item carries the prefix, -1 when none.
        public static int SlotWithPrefix(ItemBag bag, short prefix)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
                if (bag.slots[i] != null && bag.slots[i].data != null && bag.slots[i].data.prefixIds.Contains(prefix))
                    return i;
            return -1;
        }

        // The first shown cell of the source holding the item (any item but a chip when null: the
        // armoury's chip is no weapon to fire).
        public static ItemShopCell CellHolding(int source, string model)
        {
            return FirstCell(source, data => model == null ? data.kind != ItemData.kChipKind : data.modelName == model);
        }

        static ItemShopCell FirstCell(int source, System.Predicate<ItemData> fits)
        {
            if (ItemShopScreen.Instance == null)
                return null;
            ItemShopCell first = null;
            foreach (ItemShopCell cell in ItemShopScreen.Instance.GetComponentsInChildren<ItemShopCell>())
                if (cell.source == source && cell.entry != null && cell.entry.data != null && cell.gameObject.activeInHierarchy
                    && fits(cell.entry.data) && (first == null || cell.index < first.index))
                    first = cell;
            return first;
        }
    }
}
