using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's equipping (setting demo.equip 1, scripts/play's items leg): what the earlier legs
    // walked into the bag differs from run to run, so the items leg's script only opens the
    // equipment screen; once it is open the step finds the first backpack slot holding a weapon the
    // hero may wear, and whose model the hand can show, and drags that slot's widget onto place 0,
    // the hand's, as a player's finger drags it. The game tells the weapon taken in hand. Then it
    // meets the hand's last weapon kept (LastWeaponKept) and a sniper's scope (ScopedSniper), each
    // leaving the hand's places as it found them. It outlives the level loads, as the launch's other
    // demo steps do.
    public sealed class EquipDemoStep : MonoBehaviour
    {
        // The bag section of the hand's weapons (places 0-3).
        const int kWeaponSection = 1;
        // Frames the open screen is given before the finger comes down: its widgets are laid out
        // and drawn by then, as a player sees them before reaching for one.
        const int kSettleFrames = 40;
        // The drag's length, a player's unhurried half second.
        const float kDragSeconds = 0.5f;
        // Frames after the equipping drag left for the script's shot of the weapon in hand.
        const int kShotWaitFrames = 90;
        public const string OneWeaponShot = "Equip-one-weapon.png";

        public bool carrier;
        bool done;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoEquip, "0") == "1"; }
        }

        // The setting is read once: with the step off it costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("EquipDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<EquipDemoStep>().carrier = true;
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || done || !WorldSceneController.IsReady)
                return;
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null)
                return;
            done = true;
            FlowLog.Write("equipment: holding " + hero.HeldModel);
            StartCoroutine(DragOnceOpen(hero));
        }

        IEnumerator DragOnceOpen(LocalHero hero)
        {
            while (EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen)
                yield return null;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            EquipmentScreen screen = EquipmentScreen.current;
            if (screen == null)
                yield break;
            PlayerData data = hero.data;
            int slot = WearableSlot(data.itemBag, data.record.level);
            // The earlier legs' drops decide whether the backpack holds a weapon: without one the
            // drag is left out, and the steps after it meet the hand's places as they are.
            if (slot < 0)
            {
                FlowLog.Write("equipment: no weapon in the backpack to wear");
                yield return StartCoroutine(LastWeaponKept(hero));
                yield return StartCoroutine(ScopedSniper(hero));
                yield break;
            }
            string model = data.itemBag.slots[slot].data.modelName;
            Vector2 from, to;
            BackpackSlot widget = SlotWidget(screen, slot);
            // The backpack grid has no pages: every slot of the bag has its widget on the screen.
            if (widget == null || !BotScreen.CentreOf(widget.gameObject, out from))
            {
                FlowLog.Write("equipment: backpack slot " + slot + " is not on the screen");
                yield break;
            }
            if (screen.place0 == null || !BotScreen.CentreOf(screen.place0.gameObject, out to))
            {
                FlowLog.Write("equipment: place 0 is not on the screen");
                yield break;
            }
            FlowLog.Write("equipment: dragging backpack weapon " + model + " from slot " + slot + " onto place 0");
            yield return StartCoroutine(BotGestures.Drag(from, to, kDragSeconds));
            FlowLog.Write("equipment: the drag " + (SlotTonesSounded() ? "sounded the slots' tones at the listener" : "made no sound"));
            yield return StartCoroutine(LastWeaponKept(hero));
            yield return StartCoroutine(ScopedSniper(hero));
        }

        // The widget kit plays its sounds through an audio source on the listener's object.
        internal static bool SlotTonesSounded()
        {
            var listener = (AudioListener)Object.FindObjectOfType(typeof(AudioListener));
            return listener != null && listener.GetComponent<AudioSource>() != null;
        }

        // The script's canvas points of the HUD's Bag and Shop, the equipment screen's Back and the
        // shop's Buy and close.
        internal static readonly Vector2 kBag = new Vector2(240f, 120f), kShop = new Vector2(330f, 120f), kBack = new Vector2(880f, 580f);
        internal static readonly Vector2 kBuy = new Vector2(820f, 590f), kShopClose = new Vector2(885f, 40f);
        // The sniper's kind, and the frames a screen or a weapon swap is given to settle.
        const int kSniper = 6;
        const int kSwapFrames = 240;
        // The HUD's first weapon button's control; the next two follow it.
        const int kFirstWeaponButton = 9;
        public const string ScopedShot = "Items-scoped.png";

        // Past the script's purchase the finger buys a sniper in the shop, drags it onto place 1,
        // takes it in hand by the HUD's weapon buttons and aims through its scope by the HUD's
        // Stance, twice (shot and scoped fire between); then place 0's weapon by them, and place 1's weapon goes
        // back, the sniper into the backpack slot it came from.
        IEnumerator ScopedSniper(LocalHero hero)
        {
            while (ItemShopScreen.Instance == null)
                yield return null;
            while (ItemShopScreen.Instance != null)
                yield return null;
            yield return StartCoroutine(Settle(kSettleFrames));
            yield return StartCoroutine(TapCanvas(kShop));
            yield return StartCoroutine(Settle(kSettleFrames));
            ItemShopCell cell = SniperCell();
            Vector2 at;
            if (cell == null || !BotScreen.CentreOf(cell.gameObject, out at))
            {
                FlowLog.Write("equipment: the shop offers no sniper");
                yield break;
            }
            string model = cell.entry.data.modelName;
            int gold = hero.data.record.GetGold();
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(Settle(kSettleFrames));
            yield return StartCoroutine(TapCanvas(kBuy));
            yield return StartCoroutine(Settle(kSettleFrames));
            int slot = SlotHolding(hero.data.itemBag, model);
            FlowLog.Write("equipment: sniper " + model + (slot < 0 ? " not bought with " + gold + " gold" : " bought for " + (gold - hero.data.record.GetGold()) + " gold, in backpack slot " + slot));
            yield return StartCoroutine(TapCanvas(kShopClose));
            yield return StartCoroutine(Settle(kSettleFrames));
            if (slot < 0)
                yield break;
            yield return StartCoroutine(DragInBag(slot, true));
            if (!hero.data.itemBag.places[1].data.modelName.StartsWith(model))
            {
                FlowLog.Write("equipment: the sniper did not go onto place 1");
                yield break;
            }
            yield return StartCoroutine(TakeByHud(hero, 1));
            FlowLog.Write("equipment: holding " + hero.HeldModel + " by the HUD's weapon buttons" + (hero.currentWeapon != null && hero.currentWeapon.viewModeFlag ? ", a scoped view" : ""));
            yield return StartCoroutine(TapHud(2));
            yield return StartCoroutine(Settle(kSettleFrames));
            ViewPanel panel = ViewPanel.Current;
            Application.CaptureScreenshot(ScopedShot);
            FlowLog.Write("equipment: the Stance " + (hero.viewMode ? "aims through the scope" : "left the stance") + ": the view panel's " + PanelState(panel) + " (" + ScopedShot + ")");
            yield return StartCoroutine(FireScoped(hero));
            yield return StartCoroutine(TapHud(2));
            yield return StartCoroutine(Settle(kSettleFrames));
            FlowLog.Write("equipment: the Stance again " + (hero.viewMode ? "keeps the scope" : "leaves the scope") + ": the view panel's " + PanelState(panel));
            yield return StartCoroutine(TakeByHud(hero, 0));
            yield return StartCoroutine(DragInBag(slot, false));
            FlowLog.Write("equipment: place 1 holds " + hero.data.itemBag.places[1].data.modelName + " again, the sniper in backpack slot " + SlotHolding(hero.data.itemBag, model) + ", holding " + hero.HeldModel);
        }

        // Game seconds the attack zone is held through the scope: a few of the sniper's shots.
        const float kScopedFireSeconds = 3f;

        // Through the scope the thumb holds the attack zone, as a player fires a scoped shot, and
        // lets go; the view stays in the stance.
        IEnumerator FireScoped(LocalHero hero)
        {
            StickWalk thumbs = GetComponent<StickWalk>();
            if (thumbs == null)
                thumbs = gameObject.AddComponent<StickWalk>();
            Weapon weapon = hero.currentWeapon;
            float from = Time.time;
            thumbs.HoldAttack();
            while (Time.time - from < kScopedFireSeconds)
                yield return null;
            thumbs.ReleaseAttack();
            yield return StartCoroutine(Settle(kSettleFrames));
            bool fired = weapon != null && weapon.LastFireTime >= from;
            FlowLog.Write("equipment: the " + (weapon == null ? "empty hand" : weapon.GetType().Name) + (fired ? " fired through the scope" : " did not fire")
                          + (hero.viewMode ? ", still scoped" : ", out of the scope"));
        }

        // The HUD's weapon buttons show the weapons not in hand, in its own order: the finger tries
        // them in turn until the place's weapon is in hand and drawn.
        IEnumerator TakeByHud(LocalHero hero, int place)
        {
            for (int control = kFirstWeaponButton; control < kFirstWeaponButton + 3 && hero.currentWeapon != hero.items[place]; ++control)
            {
                yield return StartCoroutine(TapHud(control));
                for (int i = 0; i < kSwapFrames && hero.state == Player.WeaponSwapState || i < kSettleFrames; ++i)
                    yield return null;
            }
        }

        static string PanelState(ViewPanel panel)
        {
            if (panel == null)
                return "absent";
            return (panel.first != null && panel.first.activeSelf ? "plain" : "no plain") + " and " + (panel.second != null && panel.second.activeSelf ? "scoped" : "no scoped") + " objects shown";
        }

        // The bag, a drag between the backpack slot and place 1 (onto the place, or back), Back.
        IEnumerator DragInBag(int slot, bool onto)
        {
            yield return StartCoroutine(TapCanvas(kBag));
            while (EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen)
                yield return null;
            yield return StartCoroutine(Settle(kSettleFrames));
            EquipmentScreen screen = EquipmentScreen.current;
            BackpackSlot widget = SlotWidget(screen, slot);
            Vector2 from, to;
            if (widget != null && screen.place1 != null && BotScreen.CentreOf(widget.gameObject, out from) && BotScreen.CentreOf(screen.place1.gameObject, out to))
                yield return StartCoroutine(onto ? BotGestures.Drag(from, to, kDragSeconds) : BotGestures.Drag(to, from, kDragSeconds));
            yield return StartCoroutine(Settle(kSettleFrames));
            yield return StartCoroutine(TapCanvas(kBack));
            yield return StartCoroutine(Settle(kSettleFrames));
        }

        static ItemShopCell SniperCell()
        {
            if (ItemShopScreen.Instance == null)
                return null;
            foreach (ItemShopCell cell in ItemShopScreen.Instance.GetComponentsInChildren<ItemShopCell>())
                if (cell.entry != null && cell.entry.data != null && cell.entry.data.subKind == kSniper && !cell.keepEntry && cell.gameObject.activeInHierarchy)
                    return cell;
            return null;
        }

        internal static int SlotHolding(ItemBag bag, string model)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
                if (bag.slots[i] != null && bag.slots[i].data != null && bag.slots[i].data.modelName == model)
                    return i;
            return -1;
        }

        internal static IEnumerator Settle(int frames)
        {
            for (int i = 0; i < frames; ++i)
                yield return null;
        }

        internal static IEnumerator TapCanvas(Vector2 point)
        {
            return BotGestures.Tap(BotInput.Canvas(point.x, point.y));
        }

        internal static IEnumerator TapHud(int control)
        {
            foreach (HudControlButton button in Object.FindObjectsOfType(typeof(HudControlButton)))
            {
                Vector2 at;
                if (button.control == control && button.gameObject.activeInHierarchy && BotScreen.CentreOf(button.gameObject, out at))
                    return BotGestures.Tap(at);
            }
            FlowLog.Write("equipment: no HUD button of control " + control);
            return Settle(1);
        }

        // Past the script's shot of the weapon taken in hand, the hand's places are emptied down to
        // one weapon and filled again: place 1's weapon goes to a free backpack slot, a drag of
        // place 0's, the last, is refused with the game's notice (shot), whose OK the finger taps,
        // and place 1's weapon comes back from the backpack, so that the bag is as it was.
        IEnumerator LastWeaponKept(LocalHero hero)
        {
            for (int i = 0; i < kShotWaitFrames; ++i)
                yield return null;
            EquipmentScreen screen = EquipmentScreen.current;
            ItemBag bag = hero.data.itemBag;
            int free = bag.slots.IndexOf(null);
            BackpackSlot parking = screen == null || free < 0 ? null : SlotWidget(screen, free);
            Vector2 place0, place1, slotAt;
            if (parking == null || screen.place1 == null || screen.place1.entry == null || !BotScreen.CentreOf(parking.gameObject, out slotAt)
                || !BotScreen.CentreOf(screen.place0.gameObject, out place0) || !BotScreen.CentreOf(screen.place1.gameObject, out place1))
            {
                FlowLog.Write("equipment: no second weapon in place 1 or no free backpack slot to set it down in");
                yield break;
            }
            string second = screen.place1.entry.data.modelName;
            FlowLog.Write("equipment: dragging " + second + " off place 1 into backpack slot " + free);
            yield return StartCoroutine(BotGestures.Drag(place1, slotAt, kDragSeconds));
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            // Onto another empty slot: onto the parked weapon the drop would swap the two.
            int empty = bag.slots.IndexOf(null);
            BackpackSlot emptySlot = empty < 0 ? null : SlotWidget(screen, empty);
            Vector2 emptyAt;
            if (emptySlot == null || !BotScreen.CentreOf(emptySlot.gameObject, out emptyAt))
            {
                FlowLog.Write("equipment: no second free backpack slot to drag the last weapon to");
                yield break;
            }
            FlowLog.Write("equipment: " + HandWeapons(hero) + " weapon in the hand's places; dragging the last off place 0");
            yield return StartCoroutine(BotGestures.Drag(place0, emptyAt, kDragSeconds));
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            MessageBoxPanel box = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            string kept = screen.place0.entry == null ? "nothing" : screen.place0.entry.data.modelName;
            if (box == null || !box.gameObject.activeInHierarchy)
            {
                FlowLog.Write("equipment: no notice for the last weapon; place 0 holds " + kept);
                yield break;
            }
            Application.CaptureScreenshot(OneWeaponShot);
            FlowLog.Write("equipment: the last weapon " + kept + " stays in place 0: \"" + box.Label.text + "\" (" + OneWeaponShot + ")");
            GameObject ok = DefeatDemoStep.ButtonOf(box, 0);
            Vector2 okAt;
            if (ok == null || !BotScreen.CentreOf(ok, out okAt))
            {
                FlowLog.Write("equipment: the notice has no OK button");
                yield break;
            }
            yield return null;
            yield return StartCoroutine(BotGestures.Tap(okAt));
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            FlowLog.Write("equipment: dragging " + second + " from backpack slot " + free + " back onto place 1");
            yield return StartCoroutine(BotGestures.Drag(slotAt, place1, kDragSeconds));
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            FlowLog.Write("equipment: " + HandWeapons(hero) + " weapons in the hand's places again, holding " + hero.HeldModel);
        }

        static int HandWeapons(LocalHero hero)
        {
            int count = 0;
            foreach (Weapon weapon in hero.items)
                if (weapon != null)
                    ++count;
            return count;
        }

        // The yes of the question Drop asks before it throws an item; null while none is asked.
        internal static GameObject DiscardYes()
        {
            MessageBoxPanel box = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return box == null || box.MessageId != MessageId.DiscardItem ? null : DefeatDemoStep.ButtonOf(box, 0);
        }

        internal static BackpackSlot SlotWidget(EquipmentScreen screen, int index)
        {
            if (screen.backpackGrid == null)
                return null;
            foreach (BackpackSlot widget in screen.backpackGrid.GetComponentsInChildren<BackpackSlot>())
                if (widget.index == index)
                    return widget;
            return null;
        }

        // The first backpack slot holding a weapon of at most the level, with a model for the hand;
        // -1 when there is none.
        public static int WearableSlot(ItemBag bag, int level)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
            {
                SlotEntry e = bag.slots[i];
                if (e != null && e.data != null && e.data.bagSection == kWeaponSection && e.data.level <= level && HasHeldModel(e.data))
                    return i;
            }
            return -1;
        }

        // The content has held models of a few grades only; a weapon without one would be in the
        // hand unseen.
        static bool HasHeldModel(ItemData item)
        {
            int grade;
            return WeaponFactory.TryGrade(item.modelName, out grade) && Resources.Load(Weapon.GetModelCode(item.subKind, grade)) != null;
        }
    }
}

