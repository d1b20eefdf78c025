using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What a killed enemy leaves: every slot of its kind's drop configuration rolled against its
    // chance, each success queued on the enemy as a drop entry, then spawned. Also the vocabulary of
    // drop kinds: model names, prefab folders, item codes and the record table of each kind.
    public partial class DropGenerator : IRewardItemGiver
    {
        const string kLog = "drops: ";
        const int kKindCount = 16;
        const int kTicketKind = 16;

        // Drop slot of the configuration to drop kind.
        public readonly Dictionary<int, int> slotKinds = new Dictionary<int, int>();
        // Drop kind to the record table listing its items.
        public readonly Dictionary<int, int> kindTables = new Dictionary<int, int>();
        // The local player's drop-rate factor: every slot's chance is scaled by it. No equipment,
        // skill or offer of the game changes it, so it stays 1.
        public float dropRateFactor = 1f;

        // Quality thresholds by co-op unit count (row 0-3; more units use row 3): columns 1-4 are
        // the percent below which the quality is 2, 3, 4 and 5; column 0 is unused.
        public static readonly float[,] qualityTable0 = {
            { 0f, 40f, 15f, 4f, 1f }, { 0f, 45f, 18f, 5f, 1.5f }, { 0f, 50f, 20f, 6f, 2f }, { 0f, 55f, 24f, 8f, 2.5f } };
        public static readonly float[,] qualityTable1 = {
            { 0f, 50f, 20f, 6f, 2f }, { 0f, 55f, 24f, 8f, 2.5f }, { 0f, 60f, 28f, 10f, 3f }, { 0f, 65f, 32f, 12f, 4f } };
        public static readonly float[,] qualityTable2 = {
            { 0f, 60f, 30f, 10f, 3f }, { 0f, 65f, 34f, 12f, 4f }, { 0f, 70f, 38f, 14f, 5f }, { 0f, 75f, 42f, 16f, 6f } };
        public static readonly float[,] qualityTable3 = {
            { 0f, 70f, 40f, 15f, 5f }, { 0f, 75f, 45f, 18f, 6f }, { 0f, 80f, 50f, 21f, 7f }, { 0f, 85f, 55f, 24f, 8f } };

        // Per kind 1-16: model prefix (fixed name for 10-12 and 16; the prefixes of 1-9 end in 0 so that
        // the variant makes the two-digit tier the pickup's label reads, and the fixed names of 10-12
        // end in tier 01, the number their item code takes), highest variant of MapItemKind
        // and of MapItemKindAlt, category (-1 leaves it unchanged).
        static readonly string[] s_ModelNames = { "", "Pistol0", "Rifle0", "Launcher0", "Heavy0", "Melee0", "Helmet0", "Armour0", "Chip0", "Potion0", "Key01", "Crystal01", "Coin01", "", "", "Weapon_", "Ticket" };
        static readonly int[] s_Variants = { 0, 3, 4, 2, 2, 3, 3, 2, 4, 5 };
        static readonly int[] s_AltVariants = { 0, 4, 5, 2, 2, 4, 3, 3, 4, 5 };
        static readonly int[] s_Categories = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, -1, 8, 9 };
        // By WeaponType 1-8.
        static readonly string[] s_WeaponTypeNames = { "", "Pistol", "Rifle", "Launcher", "Heavy", "Melee", "Shotgun", "Sniper", "Blade" };
        const string kPrefabRoot = "Drops/";
        // By category 0-9.
        static readonly string[] s_CategoryFolders = { "Gear/", "Gear/", "Potions/", "Keys/", "Items/", "Coins/", "Quest/", "Story/", "Weapons/", "Items/" };
        const string kItemFolder = "Drops/Items/";
        const string kEmptyText = "-";

        // A weapon type's item code followed by the grade in two digits; types outside 1-22 use type 1's.
        public static string WeaponItemCode(int weaponType, int grade)
        {
            return KindCode(weaponType) + TwoDigits(grade);
        }

        // A drop kind's item code: the kind's code prefix and the number. Kinds 10 and 11 have one
        // item each, number 1; kind 16 has its fixed name; unknown kinds have no prefix. The drop
        // kinds share the weapon types' codes, which the item table's rows carry: kinds 12-15 keep
        // theirs too, since their pickups (the coin, the kind-15 weapon) read their rows by them.
        public static string GetDropKindName(int kind, int number)
        {
            if (kind == kTicketKind)
                return s_ModelNames[kTicketKind];
            if (kind == 10 || kind == 11)
                number = 1;
            string prefix = kind >= 1 && kind <= kKindCount ? KindCode(kind) : "";
            return prefix + TwoDigits(number);
        }

        static string TwoDigits(int number)
        {
            return (number < 10 ? "0" : "") + number.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        // The item code of the weapon type's first grade in the item table, null when it has none.
        // Codes are shared with other items (a chip's, a potion's), so the row must name the type.
        public static string FirstWeaponRow(int weaponType)
        {
            for (int grade = 1; grade < 100; ++grade)
            {
                StatItemConfig item;
                if (GameConfig.Instance.statItems.TryGetValue(WeaponItemCode(weaponType, grade), out item) && item.value1 == weaponType)
                    return item.name;
            }
            return null;
        }

        public static string KindCode(int weaponType)
        {
            string[] codes = GameLiterals.Weapons.KindCodes;
            return codes[weaponType >= 1 && weaponType <= codes.Length ? weaponType - 1 : 0];
        }

        public void Init()
        {
            InitSlotKinds();
            InitKindTables();
            QuestReward.ItemGiver = this;
        }

        void InitSlotKinds()
        {
            slotKinds.Clear();
            for (int slot = 2; slot <= 11; ++slot)
                slotKinds[slot] = slot - 1;
            slotKinds[12] = 16;
            slotKinds[13] = 12;
            slotKinds[14] = 13;
        }

        void InitKindTables()
        {
            kindTables.Clear();
            for (int kind = 1; kind <= 11; ++kind)
                kindTables[kind] = kind + 8;
            kindTables[13] = 21;
        }

        static NetSessionState Session { get { return GameApp.Instance.netSession; } }

        public void GenerateDrops(Enemy enemy)
        {
            if (enemy == null || enemy.transform == null)
                return;
            Vector3 spawnPoint = enemy.transform.position;
            spawnPoint.y = enemy.groundHeight + 0.5f;
            DropConfig config;
            if (!GameConfig.Instance.drops.TryGetValue(enemy.kindCode, out config))
            {
                Debug.Log(kLog + "no drop configuration " + enemy.kindCode);
                return;
            }
            int n = Random.Range(0, 100) < 50 ? 1 : 2;
            if (n >= enemy.level)
                n = enemy.level - 1;
            byte dropLevel = (byte)(enemy.level - n);
            if (Session.IsMatchActive())
                AddDrop(enemy, dropLevel, Random.Range(0, 2) == 0 ? 15 : 12, 1, spawnPoint);
            else
                for (int slot = 2; slot <= 22; ++slot)
                {
                    if (slot == 15 || slot == 17 || slot == 19 || slot == 21)
                        continue;
                    int roll = Random.Range(0, 100);
                    int chance;
                    short itemId = 0;
                    bool isItem = slot >= 16;
                    if (isItem)
                    {
                        int pair = (slot - 16) / 2;
                        chance = config.pairChances[pair];
                        itemId = config.pairItems[pair];
                        if (slot == 18)
                            Debug.Log(kLog + "slot 18 chance " + chance + " roll " + roll);
                    }
                    else if (slot == 13)
                        chance = 100;
                    else if (slot == 14)
                        chance = config.extraValue;
                    else
                        chance = slot == 8 && enemy.level < 9 ? 0 : config.dropValues[slot - 2];
                    if (roll >= (int)(chance * dropRateFactor))
                        continue;
                    if (isItem)
                    {
                        AddItemDrop(enemy, itemId, spawnPoint, dropLevel);
                        continue;
                    }
                    int kind = slotKinds[slot];
                    if (kind == 12 && Random.Range(0, 2) == 0)
                        kind = 15;
                    AddDrop(enemy, dropLevel, kind, RollQuality(enemy), spawnPoint);
                }
            SpawnPendingDrops(enemy);
            enemy.pendingDrops.Clear();
        }

        // The co-op unit count online, else 0; the tables have rows 0-3 only, so four or more
        // units use row 3.
        public static int QualityRow()
        {
            if (!Session.IsOnline() || !Session.IsCoopMode() || GameApp.Instance.worldState == null)
                return 0;
            return Mathf.Min(GameApp.Instance.worldState.Units.Count, 3);
        }

        public int RollQuality(Enemy enemy)
        {
            float r = Random.Range(0f, 100f);
            int row = QualityRow();
            DropConfig config;
            byte selector = enemy != null && GameConfig.Instance.drops.TryGetValue(enemy.kindCode, out config) ? config.rarityClass : (byte)0;
            float[,] table = selector == 3 ? qualityTable3 : selector == 2 ? qualityTable2 : selector == 1 ? qualityTable1 : qualityTable0;
            return QualityOf(r, table, row);
        }

        // A not-a-number threshold counts as not below.
        public static int QualityOf(float r, float[,] table, int row)
        {
            for (int q = 5; q >= 2; --q)
                if (r < table[row, q - 1])
                    return q;
            return 1;
        }

        public void AddDrop(Enemy enemy, byte level, int kind, int quality, Vector3 position)
        {
            if (enemy != null)
                enemy.pendingDrops.Add(MakeDropEntry(kind, level, quality, position));
        }

        public PreSpawnBuffer MakeDropEntry(int kind, byte level, int quality, Vector3 position)
        {
            string model = "";
            int variant = 1;
            byte category = 0;
            MapItemKind(kind, ref model, ref variant, ref category);
            return new PreSpawnBuffer { level = level, modelName = model, category = category, kind = kind, quality = quality, position = position };
        }

        public void AddItemDrop(Enemy enemy, short itemId, Vector3 position, byte level)
        {
            if (enemy == null)
                return;
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError(kLog + "no item " + itemId);
                return;
            }
            enemy.pendingDrops.Add(new PreSpawnBuffer {
                level = level, modelName = "", category = (byte)item.value4, kind = item.value3, quality = RollQuality(enemy),
                position = position, isItem = true, itemId = itemId, resourcePath = kItemFolder + item.text2, tier = item.value5,
            });
        }

        public void MapItemKind(int kind, ref string model, ref int variant, ref byte category)
        {
            Map(kind, s_Variants, ref model, ref variant, ref category);
        }

        public void MapItemKindAlt(int kind, ref string model, ref int variant, ref byte category)
        {
            Map(kind, s_AltVariants, ref model, ref variant, ref category);
        }

        void Map(int kind, int[] variants, ref string model, ref int variant, ref byte category)
        {
            if (kind < 1 || kind > kKindCount)
                return;
            if (kind <= 9)
            {
                variant = Random.Range(1, variants[kind] + 1);
                model = s_ModelNames[kind] + variant;
            }
            else if (kind == 10)
            {
                variant = 1;
                model = s_ModelNames[kind];
            }
            else if (kind == 11 || kind == 12 || kind == 16)
                model = s_ModelNames[kind];
            else if (kind == 15)
                model = s_ModelNames[kind] + s_WeaponTypeNames[DropWeaponType()];
            if (s_Categories[kind] >= 0)
                category = (byte)s_Categories[kind];
        }

        // The hero's current weapon type, with a 20 percent chance while his stock of it is below
        // its capacity; only the types with stock (1-8) can be named, any other type gives one of 1-8.
        static int DropWeaponType()
        {
            int w = 0;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            if (hero != null && hero.currentWeapon != null)
                w = hero.currentWeapon.WeaponType;
            int chance = 0;
            CharacterRecord record = GameApp.Instance.playerData != null ? GameApp.Instance.playerData.record : null;
            if (w >= 1 && w <= 8 && record != null && w - 1 < record.stock.Length && record.stock[w - 1] < record.capacity[w - 1])
                chance = 20;
            return Random.Range(0, 100) < chance ? w : Random.Range(1, 9);
        }

        public string GetPrefabPath(int category, string model)
        {
            if (category < 0 || category >= s_CategoryFolders.Length)
                return "";
            return kPrefabRoot + s_CategoryFolders[category] + model;
        }

        public static byte HalfLevel(byte level)
        {
            return (byte)(level / 2);
        }

        public static void EnsureText(ref string text)
        {
            if (string.IsNullOrEmpty(text))
                text = kEmptyText;
        }
    }
}
