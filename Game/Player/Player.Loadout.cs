using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The item bag's equipment turned into the weapon loadout, the armour's value pool and the
    // additive stat bonuses. Bag places: 0-3 the weapon slots, 4 the special weapon, 5 the armour,
    // 6-9 the stat items A-D (B, C and D also need their place unlocked).
    public partial class Player
    {
        public const int WeaponSlots = 4;
        const int kSpecialPlace = 4;
        const int kArmourPlace = 5;
        const int kFirstStatPlace = 6;
        const byte kNoSlot = 255;
        // The clip a rebuilt loadout keeps: the rest come again by the loadout's weapon kinds.
        const string kDefaultClip = AnimationNames.idle;
        // The stat items whose short stat lists were told: the stats are recomputed every frame.
        static readonly HashSet<string> s_ShortStatsTold = new HashSet<string>();

        static ItemData EquippedItem(ItemBag bag, int place)
        {
            SlotEntry entry = bag.occupied[place] ? bag.places[place] : null;
            return entry == null ? null : entry.data;
        }

        public virtual void BuildLoadout()
        {
            bool local = IsLocalPlayer();
            if (local)
            {
                if (data != null)
                    data.ReturnCarriedItems();
                InterruptAction();
                ChangeState(IdleState);
            }
            ClearLoadout();
            for (int i = 0; i < WeaponSlots; ++i)
                items.Add(null);
            ItemBag bag = data == null ? null : data.itemBag;
            bool any = false;
            for (int i = 0; bag != null && i < WeaponSlots; ++i)
            {
                ItemData item = EquippedItem(bag, i);
                if (item == null)
                    continue;
                Weapon weapon = WeaponFactory.Instance.CreateFromItemCode(item.subKind, item.modelName);
                if (weapon == null)
                    continue;
                weapon.ApplyRecord(item);
                items[i] = weapon;
                any = true;
            }
            // A bag without weapon items (a save from before the starting items, a test's or a
            // robot's bare character) would leave the hero with nothing in hand, which his fire,
            // reload and swap actions and the HUD's weapon slots all expect: he carries the starter.
            if (!any && local)
                items[0] = WeaponFactory.Instance.CreateStarter();
            BuildSpecialWeapon(bag == null ? null : EquippedItem(bag, kSpecialPlace));
            if (!local || gameObject == null)
                return;
            ReloadLoadoutClips();
            foreach (Weapon weapon in items)
                if (weapon != null)
                    weapon.Attach(this);
            SelectLoadoutSlot(bag);
            if (InteractiveProp.Current != null)
                InteractiveProp.Current.Refresh(this);
            if (WeaponSlotStrip.Current != null)
                WeaponSlotStrip.Current.Refresh();
        }

        // The clips of the new loadout's kinds replace the old ones. A clip is one asset shared by
        // every rig that plays its name (enemies, companions, other players): one that another
        // figure still holds is only taken off the hero, since unloading it would empty theirs.
        void ReloadLoadoutClips()
        {
            Animation clips = animationObject == null ? null : animationObject.GetComponent<Animation>();
            if (clips == null)
                return;
            var removed = new List<AnimationClip>();
            var names = new List<string>();
            foreach (AnimationState clip in clips)
                if (clip.name != kDefaultClip)
                {
                    names.Add(clip.name);
                    if (clip.clip != null)
                        removed.Add(clip.clip);
                }
            foreach (string name in names)
                clips.RemoveClip(name);
            if (removed.Count > 0)
            {
                Object[] others = Object.FindObjectsOfType(typeof(Animation));
                foreach (AnimationClip clip in removed)
                    if (!HeldByAnother(others, clips, clip))
                        SceneUtil.unloader(clip);
            }
            CharacterModelBuilder.Instance.LoadAnimationSetByKinds(animationObject, this);
            // The builder leaves its last copied clip playing; the hero stands at rest until his
            // state plays its own.
            if (clips[kDefaultClip] != null)
                clips.Play(kDefaultClip);
        }

        static bool HeldByAnother(Object[] animations, Animation own, AnimationClip clip)
        {
            foreach (Object each in animations)
            {
                var other = each as Animation;
                if (other == null || other == own)
                    continue;
                foreach (AnimationState state in other)
                    if (state.clip == clip)
                        return true;
            }
            return false;
        }

        // The stored slot when it holds a weapon, else the first that does (255 when none does);
        // online the loadout and that slot are announced.
        void SelectLoadoutSlot(ItemBag bag)
        {
            int slot = bag == null ? kNoSlot : bag.selectedSlot;
            if (slot >= items.Count || items[slot] == null)
            {
                slot = kNoSlot;
                for (int i = 0; i < items.Count; ++i)
                    if (items[i] != null)
                    {
                        slot = i;
                        break;
                    }
            }
            if (bag != null)
                bag.selectedSlot = (byte)slot;
            if (slot != kNoSlot)
                EquipWeapon(items[slot]);
            GameApp app = GameApp.Instance;
            if (app.netSession.IsOnline())
                app.netClient.Send(new WeaponsRequest(WeaponInfos(), (byte)slot));
        }

        void BuildSpecialWeapon(ItemData item)
        {
            specialWeapon = null;
            grenadeStats = new GrenadeStats();
            if (item == null)
                return;
            grenadeStats.Fill(item.kind, (byte)item.quality, item.stats);
            var entry = new SpecialWeaponEntry();
            entry.kind = (byte)item.kind;
            entry.name = item.modelName;
            entry.capacity = entry.baseCapacity = entry.count = Mathf.CeilToInt(Stat(item, 0));
            entry.firstValue = entry.baseFirstValue = Stat(item, 10);
            entry.mode = 5;
            for (int i = 0; i < 3; ++i)
                if (Stat(item, 11 + i) > 0f)
                {
                    entry.mode = 2 + i;
                    entry.modeValue = (byte)(int)Stat(item, 11 + i);
                    break;
                }
            entry.secondValue = entry.baseSecondValue = Stat(item, 7);
            entry.thirdValue = entry.baseThirdValue = Stat(item, 8);
            specialWeapon = entry;
        }

        // Stat entry i; a short list reads the missing entries as 0.
        static float Stat(ItemData item, int i)
        {
            return i < item.stats.Count ? item.stats[i].value : 0f;
        }

        public void ClearLoadout()
        {
            if (items != null)
            {
                foreach (Weapon weapon in items)
                    if (weapon != null)
                        weapon.Destroy();
                items.Clear();
            }
            currentWeapon = null;
            spareWeapon = null;
        }

        public virtual void EquipArmour()
        {
            if (!IsLocalPlayer())
                return;
            ValuePool = 0;
            maxValue = valueRegen = baseMaxValue = 0;
            if (Online)
                Send(new EnergyChangeRequest(0, 0, 0));
            ItemData armour = data == null ? null : EquippedItem(data.itemBag, kArmourPlace);
            if (armour == null)
                return;
            maxValue = baseMaxValue = (int)Stat(armour, 0);
            valueRegen = baseValueRegen = (int)Stat(armour, 1);
            regenDelayTimer.Start(Stat(armour, 2), true);
            syncTimer.Start(1f, true);
            statFloatBase = statFloatA = Stat(armour, 2);
        }

        public void SetLocation(byte area, byte level)
        {
            teamA = area;
            teamB = level;
        }

        public virtual void ApplyEquipmentStats()
        {
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            ApplyItemStats(EquippedItem(bag, kArmourPlace));
            ApplyItemStats(EquippedItem(bag, kFirstStatPlace));
            // An empty place adds nothing, open or not: only a filled one asks for its lock.
            for (int place = kFirstStatPlace + 1; place < ItemBag.kPlaces; ++place)
            {
                ItemData item = EquippedItem(bag, place);
                if (item != null && bag.IsPlaceOpen(place))
                    ApplyItemStats(item);
            }
            ApplyItemStats(EquippedItem(bag, kSpecialPlace));
        }

        // Stat bonuses added to integer totals are rounded up.
        public void ApplyItemStats(ItemData item)
        {
            if (item == null)
                return;
            List<ItemStat> list = item.stats;
            if ((item.kind == 8 || item.kind == 9 || item.kind == 10) && list.Count < 25 && s_ShortStatsTold.Add(item.modelName ?? ""))
                Debug.Log(kLog + "the item " + item.modelName + " has " + list.Count + " stats, the missing ones read as 0");
            UnitStatusEffects s = statusEffects;
            switch (item.kind)
            {
                case 9:
                    s.maxHealthPercent += Stat(item, 6);
                    bonusA += Mathf.CeilToInt(Stat(item, 7));
                    break;
                case 8:
                    s.percent10 += Stat(item, 6);
                    s.maxHealthPercent += Stat(item, 16);
                    bonusC += Mathf.CeilToInt(Stat(item, 17));
                    break;
                case 10:
                    s.percent1 += Stat(item, 0);
                    s.percent2 += Stat(item, 1);
                    s.percent3 += Stat(item, 2);
                    s.percent4 += Stat(item, 3);
                    s.percent5 += Stat(item, 4);
                    s.percent6 -= Stat(item, 5);
                    bonusD += Mathf.CeilToInt(Stat(item, 6));
                    s.percent8 += Stat(item, 7);
                    s.percent9 += Stat(item, 8);
                    s.percent10 += Stat(item, 9);
                    s.percent11 += Stat(item, 10);
                    s.percent12 += Stat(item, 11);
                    s.percent32 += Stat(item, 12);
                    for (int e = 0; e < 3; ++e)
                        s.elementBonus[e] += Mathf.CeilToInt(Stat(item, 13 + e));
                    s.maxHealthPercent += Stat(item, 16);
                    bonusB += Mathf.CeilToInt(Stat(item, 17));
                    s.moveSpeedPercent += Stat(item, 18);
                    s.flat20 += Mathf.CeilToInt(Stat(item, 19));
                    s.value21 += Mathf.CeilToInt(Stat(item, 20));
                    for (int e = 0; e < 3; ++e)
                        s.elementBonus[e] += Mathf.CeilToInt(Stat(item, 21));
                    s.flat23 += Mathf.CeilToInt(Stat(item, 22));
                    s.percent24 += Stat(item, 23);
                    s.percent25 += Stat(item, 24);
                    break;
            }
        }

        // The magazines of the carried weapons of a kind.
        public int SumListedOfKind(int kind)
        {
            int sum = 0;
            foreach (Weapon weapon in items)
                if (weapon != null && weapon.WeaponType == kind)
                    sum += weapon.Clip;
            return sum;
        }

        // The hold pose of the right arm and forearm: the stance clips' aim (the arm turned forward
        // from the rig's side-stretched bind pose).
        static readonly Quaternion kHoldArm = Quaternion.Euler(0f, -80f, 0f);
        static readonly Quaternion kHoldForearm = Quaternion.Euler(0f, -10f, 0f);

        // The local hero holds the weapon in hand raised before him, written after the body's
        // animation each frame as the aiming pose is for other figures, so that the states' clips
        // go on for the rest of the body. Seen from the eye, the weapon sits at the lower right.
        public void HoldWeaponPose()
        {
            if (!IsLocalPlayer() || currentWeapon == null || animationObject == null)
                return;
            Transform root = animationObject.transform;
            Transform arm = root.Find(GameLiterals.Hero.RightArm);
            Transform forearm = root.Find(GameLiterals.Hero.RightForearm);
            if (arm == null || forearm == null)
                return;
            arm.localRotation = kHoldArm;
            forearm.localRotation = kHoldForearm;
        }

        // The layer of the body clips of a weapon's prefix; clips shared by every weapon (no prefix)
        // keep theirs.
        public void SetWeaponAnimationLayer(string prefix, int layer)
        {
            if (animation == null || string.IsNullOrEmpty(prefix))
                return;
            foreach (AnimationState state in animation)
                if (state.name.StartsWith(prefix))
                    state.layer = layer;
        }

        public int BaseMaxValue { get { return baseMaxValue; } }
        public int BaseValueRegen { get { return baseValueRegen; } }
        // Seconds.
        public float ValueRegenDelay { get { return statFloatBase; } }
    }
}
