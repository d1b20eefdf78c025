using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's equipping (setting demo.equip 1, scripts/play's items leg): what the earlier legs
    // walked into the bag differs from run to run, so the items leg's script only opens the
    // equipment screen; once it is open the step finds the first backpack slot holding a weapon the
    // hero may wear, and whose model the hand can show, and drags that slot's widget onto place 0,
    // the hand's, as a player's finger drags it. The game tells the weapon taken in hand. It outlives
    // the level loads, as the launch's other demo steps do.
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
            if (slot < 0)
            {
                FlowLog.Write("equipment: no weapon in the backpack to wear");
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
            yield return StartCoroutine(LastWeaponKept(hero));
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
            FlowLog.Write("equipment: " + HandWeapons(hero) + " weapon in the hand's places; dragging the last off place 0");
            yield return StartCoroutine(BotGestures.Drag(place0, slotAt, kDragSeconds));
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

        static BackpackSlot SlotWidget(EquipmentScreen screen, int index)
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

