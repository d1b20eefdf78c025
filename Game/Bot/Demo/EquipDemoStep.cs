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
