using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's equipping (setting demo.equip 1, scripts/play's items leg): the leg's touches drag
    // the backpack's first slot onto place 0, the weapon the hand holds, but what the earlier legs
    // walked into the bag differs from run to run. So once the level is ready the first backpack
    // weapon the hero may wear, and whose model the hand can show, is brought to the front of the
    // backpack, as a player sorting it would, and the weapon in hand is told. It outlives the level loads, as the launch's other demo
    // steps do.
    public sealed class EquipDemoStep : MonoBehaviour
    {
        // The bag section of the hand's weapons (places 0-3).
        const int kWeaponSection = 1;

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
            PlayerData data = hero.data;
            int from = BringWeaponForward(data.itemBag, data.record.level);
            if (from < 0)
                FlowLog.Write("equipment: no weapon in the backpack to wear");
            else
                FlowLog.Write("equipment: backpack weapon " + data.itemBag.slots[0].data.modelName + " in front (from slot " + from + ")");
            FlowLog.Write("equipment: holding " + hero.HeldModel);
        }

        // The first backpack slot holding a weapon of at most the level, with a model for the hand,
        // swaps with slot 0; returns that slot, or -1 when there is none.
        public static int BringWeaponForward(ItemBag bag, int level)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
            {
                SlotEntry e = bag.slots[i];
                if (e == null || e.data == null || e.data.bagSection != kWeaponSection || e.data.level > level || !HasHeldModel(e.data))
                    continue;
                bag.slots[i] = bag.slots[0];
                bag.slots[0] = e;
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
