using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // One rolled prefix: the head of a prefix table entry and its 31 stat values (cells 5 to 35 of
    // the equipment prefix table).
    public class ItemPrefix
    {
        public const int kStats = 31;

        public short id;
        public string name;
        public int value;
        public byte level;
        public byte extra;
        public short[] stats = new short[kStats];

        public short Id { get { return id; } set { id = value; } }
        public string Name { get { return name; } set { name = value; } }
        public int Value { get { return value; } set { this.value = value; } }
        public byte Level { get { return level; } set { level = value; } }
        public byte Extra { get { return extra; } set { extra = value; } }

        public static ItemPrefix FromEquip(EquipPrefixConfig config)
        {
            ItemPrefix prefix = Head(config);
            // Slots 1-6 are cells 5-10, 7-18 cells 14-25, 19-26 cells 27-34; the own cells 11-13, 26, 35.
            for (int slot = 0; slot < PrefixConfig.kSlotCount; ++slot)
                prefix.stats[slot < 6 ? slot : slot < 18 ? slot + 3 : slot + 4] = config.slots[slot];
            int[] own = { 6, 7, 8, 21, 30 };
            for (int i = 0; i < own.Length; ++i)
                prefix.stats[own[i]] = config.own[i];
            return prefix;
        }

        // Chip stats 0-5 to positions 0-5, 6-17 to 9-20, 18-25 to 22-29; 6, 7, 8, 21 and 30 stay 0.
        public static ItemPrefix FromChip(ChipPrefixConfig config)
        {
            ItemPrefix prefix = Head(config);
            for (int stat = 0; stat < PrefixConfig.kSlotCount; ++stat)
                prefix.stats[ChipPosition(stat)] = config.slots[stat];
            return prefix;
        }

        public static int ChipPosition(int chipStat)
        {
            return chipStat < 6 ? chipStat : chipStat < 18 ? chipStat + 3 : chipStat + 4;
        }

        static ItemPrefix Head(PrefixConfig config)
        {
            return new ItemPrefix { id = config.id, name = config.name, value = config.value2, level = config.value3, extra = config.value4 };
        }
    }

    // An item lying in the world: its identity, data and rolled prefixes. The concrete kinds read their
    // configuration, roll their stats and put themselves into the bag.
    public abstract class ItemPickup : SpinningPickup
    {
        const string kLog = "ItemPickup: ";
        const string kKindTextPrefix = "item.kind.";
        const string kIconPrefix = "icon_";
        const string kBagFullText = "item.bag.full";
        const int kBudgetTable = 22;
        const float kFallLimit = -75f;
        const int kNoTrophyCategory = 7;

        // By quality 0-5.
        public static float[] qualityPriceFactors = { 1f, 1f, 1.5f, 2.5f, 4f, 8f };
        public static float[] qualityStatFactors = { 1f, 1f, 1.1f, 1.25f, 1.45f, 1.7f };

        // Candidate prefix ids.
        static readonly int[] s_ArmourCandidates = { 1, 2, 3, 4, 5, 6, 10, 11, 12, 13 };
        static readonly int[] s_GearCandidates = { 1, 2, 3, 4, 5, 6, 10, 11, 12 };
        static readonly int[] s_UniqueHelmCandidates = { 14, 15, 16, 20, 21, 22, 23 };
        static readonly int[] s_HelmCandidates = { 1, 2, 3, 14, 15, 16, 20 };
        static readonly int[] s_WeaponCandidates = { 13, 14, 15, 16, 20 };
        static readonly int[] s_SpecialCandidates = { 7, 8, 9 };
        static readonly int[] s_SpecialWeaponCandidates = { 17, 18, 19 };
        // The enabled pickups, for the HUD's search of the one the hero is at.
        static readonly List<ItemPickup> s_Enabled = new List<ItemPickup>();

        public ItemData data = new ItemData();
        public List<ItemPrefix> prefixes = new List<ItemPrefix>();
        public List<int> extra = new List<int>();
        public string modelName = "";
        public string uniqueNameKey = "";
        public string configKey = "";
        public int auxValue;
        public bool parented;
        public bool effectsShown;
        // An item thrown out of the bag: it starts inside its thrower's reach, so only a touch
        // after it has landed (its body asleep) takes it back.
        [System.NonSerialized] public bool thrown;
        public short itemId;
        public int quality = 1;
        public int kind;
        public int subKind;
        public byte category;
        public byte level = 1;
        public short prefixBudgetMin;
        public short prefixBudgetMax;
        public float factorA;
        public float factorB;
        // The engine's draws; the checks of the roll replace them.
        public PrefixRoll.Draw draw = Random.Range;

        public short ItemId { get { return itemId; } set { itemId = value; } }
        public int Quality { get { return quality; } set { quality = value; } }
        public string ModelName { get { return modelName; } set { modelName = value; } }
        public string ConfigKey { get { return configKey; } set { configKey = value; } }
        public int Kind { get { return kind; } set { kind = value; } }
        public int SubKind { get { return subKind; } set { subKind = value; } }
        public byte Category { get { return category; } set { category = value; } }
        public string UniqueNameKey { get { return uniqueNameKey; } set { uniqueNameKey = value; } }
        public int AuxValue { get { return auxValue; } set { auxValue = value; } }
        public byte Level { get { return level; } set { level = value; } }
        public short PrefixBudgetMin { get { return prefixBudgetMin; } set { prefixBudgetMin = value; } }
        public short PrefixBudgetMax { get { return prefixBudgetMax; } set { prefixBudgetMax = value; } }
        public float FactorA { get { return factorA; } set { factorA = value; } }
        public float FactorB { get { return factorB; } set { factorB = value; } }

        // Kinds 1 to 11 have a name text "item.kind.<kind>"; any other kind gives the empty key's text.
        public static string GetKindText(int kind)
        {
            string key = kind >= 1 && kind <= 11 ? kKindTextPrefix + kind.ToString(CultureInfo.InvariantCulture) : "";
            return LocalizationManager.Instance.GetText(key);
        }

        void OnEnable()
        {
            s_Enabled.Add(this);
        }

        void OnDisable()
        {
            s_Enabled.Remove(this);
        }

        // The landed pickup nearest the point within reach (metres over the ground plane) whose item
        // the detail popup can show; null when none is. One in flight, or a carrier that never lies
        // in the level (a reward's, a wave drop's), has not landed.
        public static ItemPickup NearestLying(Vector3 at, float reach)
        {
            ItemPickup nearest = null;
            float best = reach * reach;
            foreach (ItemPickup p in s_Enabled)
            {
                if (!p.effectsShown || p.data == null || ItemDetailPopup.ViewForKind(p.data.kind) == 0)
                    continue;
                Vector3 d = p.transform.position - at;
                float squared = d.x * d.x + d.z * d.z;
                if (squared <= best)
                {
                    best = squared;
                    nearest = p;
                }
            }
            return nearest;
        }

        protected static ItemBag Bag
        {
            get { return GameApp.Instance.playerData.itemBag; }
        }

        protected static int PlayerLevel
        {
            get { return GameApp.Instance.playerData.record.level; }
        }

        public virtual void Collect(bool destroy)
        {
            AddToBag();
            QuestLog log = GameApp.Instance.playerData.questLog;
            if (log != null && itemId != 0)
                log.OnItemsChanged(itemId);
            if (destroy)
                Object.Destroy(gameObject);
        }

        public virtual void CollectAndDestroy()
        {
            Collect(true);
        }

        // The base collection would give kind 0, amount 0 and destroy the item: a touched item goes
        // into the bag when it has room, else it stays lying and the bag-full text is shown.
        public override void OnTriggerEnter(Collider other)
        {
            if (!pickupTimer.IsReady() || !IsPlayer(other) || thrown && !effectsShown && GetComponent<Rigidbody>() != null)
                return;
            if (Offline)
            {
                if (CanCollect())
                {
                    FlowLog.Write("pickup: " + modelName + " kind " + kind + " into the bag");
                    Collect(true);
                }
                else if (UserStateHUD.Instance != null)
                    UserStateHUD.Instance.MessageQueue.PostText(LocalizationManager.Instance.GetText(kBagFullText));
            }
            pickupTimer.Restart();
        }

        public abstract void AddToBag();

        public virtual void ComputeValue()
        {
            float factor = quality >= 0 && quality < qualityPriceFactors.Length ? qualityPriceFactors[quality] : 1f;
            data.SetPrice(PickupValues.ItemPrice(level, SumPrefixLevels(), factor));
            data.quality = quality;
            data.level = level;
            data.subKind = subKind;
            data.spriteName = modelName;
            data.iconName = kIconPrefix + modelName;
        }

        public virtual void RollPrefixes()
        {
            prefixes.Clear();
            var levels = new int[PrefixRoll.kLevels];
            int special;
            int n = PrefixRoll.Roll(quality, category, subKind, prefixBudgetMin, prefixBudgetMax, draw, levels, out special);
            if (n == 0)
            {
                if (category <= 2 && PrefixRoll.CanFit(category, prefixBudgetMax))
                    Debug.LogError(kLog + "no prefixes fit budget " + prefixBudgetMin + "-" + prefixBudgetMax + " for quality " + quality);
                return;
            }
            for (int i = 0; i < PrefixRoll.kLevels; ++i)
                if (levels[i] != 0)
                    CreatePrefix(levels[i], i == special, false);
        }

        public abstract void ApplyLevelBonus();

        public virtual void ReadConfig()
        {
            data.Kind = kind;
        }

        public void ReadPrefixBudget()
        {
            PackedRecordTable table = RecordTable(kBudgetTable);
            if (table == null)
                return;
            for (int r = 0; r < table.rowCount; ++r)
            {
                var row = new ConfigRow(table, r);
                if (row.Int(0) != quality)
                    continue;
                prefixBudgetMin = row.Short(1);
                prefixBudgetMax = row.Short(2);
                return;
            }
        }

        protected static PackedRecordTable RecordTable(int index)
        {
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            return tables != null && index < tables.Length ? tables[index] : null;
        }

        public int SumPrefixLevels()
        {
            int sum = 0;
            foreach (ItemPrefix prefix in prefixes)
                sum += prefix.level;
            return sum;
        }

        public void AddStat(int statId, float value)
        {
            if (data != null)
                data.stats.Add(new ItemStat(statId, value));
        }

        // Room in the backpack, else a free equipment place of the category.
        public bool CanCollect()
        {
            ItemBag bag = Bag;
            if (bag.FirstFreeSlot() >= 0)
                return true;
            // An item above the player's level, or one its kind keeps off the places, goes to the
            // backpack whatever place is free: with the backpack full it would be lost.
            return level <= PlayerLevel && !KeptOffPlaces() && bag.HasFreePlace(category);
        }

        // Whether the kind's own rule sends this item to the backpack although a place is free.
        protected virtual bool KeptOffPlaces()
        {
            return false;
        }

        int[] Candidates(bool special, bool top)
        {
            bool five = quality == 5;
            bool three = subKind == 3;
            switch (category)
            {
                case 0:
                    if (top)
                        return new[] { PrefixRoll.kTopCandidate };
                    if (special && five)
                        return subKind >= 1 && subKind <= 4 ? new[] { 39 + subKind } : null;
                    if (special)
                        return three ? s_SpecialCandidates : null;
                    return kind == 7 ? s_ArmourCandidates : s_GearCandidates;
                case 1:
                    if (five)
                        return special ? new[] { three ? 48 : 47 } : s_UniqueHelmCandidates;
                    return special && three ? s_SpecialCandidates : s_HelmCandidates;
                case 2:
                    if (!special)
                        return s_WeaponCandidates;
                    if (five)
                        return new[] { three ? 46 : 44 };
                    return three ? s_SpecialWeaponCandidates : null;
            }
            return null;
        }

        public void CreatePrefix(int prefixLevel, bool special, bool top)
        {
            int[] candidates = Candidates(special, top);
            if (candidates == null)
            {
                Debug.Log(kLog + "no prefix candidates for category " + category + " quality " + quality + " sub-kind " + subKind);
                return;
            }
            int candidate = candidates[draw(0, candidates.Length)];
            short key = PrefixRoll.Key(category, prefixLevel, candidate);
            EquipPrefixConfig config;
            if (!GameConfig.Instance.equipPrefixes.TryGetValue(key, out config))
            {
                Debug.LogError(kLog + "no prefix " + key + " in the prefix table, none added");
                return;
            }
            prefixes.Add(ItemPrefix.FromEquip(config));
        }

        // Ground recovery, the effects on landing and the fall out of the world come before the spin.
        public override void Animate()
        {
            Transform t = transform;
            Rigidbody body = GetComponent<Rigidbody>();
            if (body != null)
            {
                RaycastHit hit;
                Vector3 p = t.position;
                if (Physics.Raycast(p + Vector3.up * 5f, Vector3.down, out hit, 5f, 1 << LayerNumbers.groundLayer))
                {
                    t.position = new Vector3(p.x, hit.point.y, p.z);
                    t.rotation = Quaternion.identity;
                    if (category != kNoTrophyCategory)
                        t.RotateAroundLocal(Vector3.right, 90f);
                    body.Sleep();
                }
                if (body.IsSleeping() && !effectsShown)
                {
                    effectsShown = true;
                    Land(t.position.y);
                    DropGenerator drops = GameApp.Instance.dropGenerator;
                    if (drops != null)
                        drops.PlayQualityEffects(t, quality, kind);
                }
            }
            if (t.position.y < kFallLimit)
            {
                Object.Destroy(gameObject);
                return;
            }
            if (body == null || effectsShown)
                base.Animate();
        }

        // A landed item bobs just above where it lies rather than at the prefab's world heights.
        void Land(float height)
        {
            bobLow = height + 0.3f;
            bobHigh = height + 0.5f;
            rising = true;
        }
    }
}
