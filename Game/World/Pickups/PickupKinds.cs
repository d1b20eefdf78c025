using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The touch pickups' shared sounds, effect and HUD notices.
    static class PickupFeedback
    {
        public const string kSound = "pickup_item";
        public const string kCoinSoundA = "pickup_coin_a";
        public const string kCoinSoundB = "pickup_coin_b";
        public const string kEffect = "Effects/PickupFlash";

        public static void PostStock(int stockKind, int amount)
        {
            if (UserStateHUD.Instance != null)
                UserStateHUD.Instance.MessageQueue.PostStockPickup(stockKind, amount);
        }

        public static void PostCurrency(int amount)
        {
            if (UserStateHUD.Instance != null)
                UserStateHUD.Instance.MessageQueue.PostMoneyPickup(amount);
        }

        public static void Play(string sound, Vector3 at)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayAtDefault(sound, at);
        }

        // The flash follows the one who picked it up.
        public static void Flash(Transform toucher, Vector3 localPosition)
        {
            var prefab = Resources.Load(kEffect) as GameObject;
            if (prefab == null)
                return;
            var flash = (GameObject)Object.Instantiate(prefab, toucher.position + toucher.rotation * localPosition, toucher.rotation);
            flash.transform.parent = toucher;
            flash.transform.localPosition = localPosition;
            flash.transform.localRotation = Quaternion.identity;
        }
    }

    // A pickup whose values come from a row of record table 7, named by its configuration key.
    public class TablePickup : ItemPickup
    {
        public const int kTable = 7;

        public byte tableValue;

        public byte TableValue { get { return tableValue; } set { tableValue = value; } }

        public override void ReadConfig()
        {
            base.ReadConfig();
            PackedRecordTable table = RecordTable(kTable);
            if (table != null)
                for (int r = 0; r < table.rowCount; ++r)
                {
                    var row = new ConfigRow(table, r);
                    if (row.Text(0) != configKey)
                        continue;
                    tableValue = row.Byte(2);
                    factorA = (byte)row.Int(3);
                    factorB = (byte)row.Int(4);
                    break;
                }
            ApplyLevelBonus();
        }

        public override void AddToBag() { }
        public override void RollPrefixes() { }
        public override void ApplyLevelBonus() { }
    }

    // Ammunition of a weapon kind, taken on touch.
    public class StockPickup : ItemPickup
    {
        public int amount;
        public int stockKind;

        public int Amount { get { return amount; } set { amount = value; } }
        public int StockKind { get { return stockKind; } set { stockKind = value; } }

        public new void Start()
        {
            transform.rotation = Quaternion.identity;
        }

        public override void OnTriggerEnter(Collider other)
        {
            if (!IsPlayer(other))
                return;
            Debug.Log("pickup: stock " + stockKind + " +" + amount);
            PickupFeedback.PostStock(stockKind, amount);
            GameApp.Instance.playerData.AddItemStock(stockKind, (short)amount);
            Object.Destroy(gameObject);
            PickupFeedback.Play(PickupFeedback.kSound, transform.position);
            PickupFeedback.Flash(other.transform, new Vector3(0f, 1f, 1f));
        }

        public override void ComputeValue() { data.modelName = modelName; }
        public override void AddToBag() { }
        public override void RollPrefixes() { }
        public override void ApplyLevelBonus() { }
    }

    // Heals a share of the hero's maximum health on touch.
    public class HealPickup : ItemPickup
    {
        public int healPercent;

        public int HealPercent { get { return healPercent; } set { healPercent = value; } }

        public new void Start()
        {
            transform.rotation = Quaternion.identity;
        }

        public override void OnTriggerEnter(Collider other)
        {
            if (!IsPlayer(other))
                return;
            Debug.Log("pickup: heal " + healPercent + "%");
            LocalHero hero = Hero;
            if (hero != null)
                hero.HealWithEffect((float)(hero.maxHealth / 100.0 * healPercent));
            Object.Destroy(gameObject);
            PickupFeedback.Play(PickupFeedback.kSound, transform.position);
            PickupFeedback.Flash(other.transform, new Vector3(0f, 1f, 1f));
        }

        public override void ComputeValue() { data.modelName = modelName; }
        public override void AddToBag() { }
        public override void RollPrefixes() { }
        public override void ApplyLevelBonus() { }
    }

    // Coins: the balance grows on touch.
    public class CurrencyPickup : ItemPickup
    {
        public int amount;

        public int Amount { get { return amount; } set { amount = value; } }

        public new void Start()
        {
            transform.rotation = Quaternion.identity;
        }

        public override void Animate()
        {
            if (!parented)
            {
                GameObject container = DropGenerator.DropContainer();
                if (container != null)
                    transform.parent = container.transform;
                parented = true;
            }
            base.Animate();
        }

        public override void OnTriggerEnter(Collider other)
        {
            if (!IsPlayer(other))
                return;
            FlowLog.Write("pickup: currency " + amount);
            PickupFeedback.Play(Random.Range(0, 100) > 49 ? PickupFeedback.kCoinSoundB : PickupFeedback.kCoinSoundA, transform.position);
            PickupFeedback.Flash(other.transform, Vector3.up);
            PickupFeedback.PostCurrency(amount);
            GameApp.Instance.playerData.AddRecordValue(amount);
            Object.Destroy(gameObject);
        }

        public override void ReadConfig()
        {
            base.ReadConfig();
            amount = PickupValues.CurrencyAmount(amount, Random.Range(0.9f, 1.1f));
        }

        public override void AddToBag() { }
        public override void RollPrefixes() { }
        public override void ApplyLevelBonus() { }
    }

    // A healing potion for the backpack; its strength follows the level in steps of five.
    public class PotionPickup : ItemPickup
    {
        const string kIconPrefix = "icon_";

        public short amount;
        public byte count;

        public short Amount { get { return amount; } set { amount = value; } }
        public byte Count { get { return count; } set { count = value; } }

        public override void ReadConfig()
        {
            base.ReadConfig();
            level = (byte)PickupValues.PotionLevel(level);
            amount = (short)PickupValues.PotionAmount(level);
            count = 1;
            data.modelName = modelName;
            AddStat(21, amount);
            AddStat(22, count);
        }

        public override void ComputeValue()
        {
            data.SetPrice(PickupValues.PotionPrice(level));
            data.modelName = modelName;
            data.spriteName = modelName;
            data.level = (byte)PickupValues.PotionDataLevel(level);
            data.iconName = kIconPrefix + modelName;
        }

        public override void ApplyLevelBonus()
        {
            amount = (short)(amount + (int)(level * 0.1));
        }

        public override void AddToBag()
        {
            Bag.PutInBackpack(new SlotEntry(itemId, data));
        }

        public override void RollPrefixes() { }
    }

    // A weapon: base damage, rate and reload from the weapon table, raised by its prefixes.
    public class WeaponPickup : ItemPickup
    {
        const int kWeaponPlace = 5;
        public const int kBagSection = 3;
        public const string kSprite = "weapon_sprite";
        const string kIcon = "weapon_icon";

        // By sub-kind 0-5.
        public static float[] weaponFactorsA = { 1f, 1f, 0.8f, 1.4f, 1.2f, 1.6f };
        public static float[] weaponFactorsB = { 1f, 1f, 1.5f, 0.6f, 0.8f, 0.5f };
        public static float[] weaponFactorsC = { 1f, 1f, 0.8f, 1.2f, 1f, 1.4f };
        public static float[] weaponFactorsD = { 1f, 1f, 1f, 1f, 1f, 1f };

        public short baseA;
        public short baseB;
        public float baseC;
        public short bonus1;
        public short bonus2;
        public short bonus3;
        public short bonus4;
        public short bonus5;

        public short BaseA { get { return baseA; } set { baseA = value; } }
        public short BaseB { get { return baseB; } set { baseB = value; } }
        public float BaseC { get { return baseC; } set { baseC = value; } }
        public short Bonus1 { get { return bonus1; } set { bonus1 = value; } }
        public short Bonus2 { get { return bonus2; } set { bonus2 = value; } }
        public short Bonus3 { get { return bonus3; } set { bonus3 = value; } }
        public short Bonus4 { get { return bonus4; } set { bonus4 = value; } }
        public short Bonus5 { get { return bonus5; } set { bonus5 = value; } }

        static float At(float[] table, int index)
        {
            return index >= 0 && index < table.Length ? table[index] : 1f;
        }

        public override void ReadConfig()
        {
            base.ReadConfig();
            ValueItemConfig weapon;
            if (GameConfig.Instance.valueItems.TryGetValue(modelName ?? "", out weapon))
            {
                subKind = weapon.value1;
                uniqueNameKey = weapon.description;
            }
            baseA = (short)((level * 80 + 20) * At(weaponFactorsA, subKind));
            baseB = (short)((level * 16 + 8) * At(weaponFactorsB, subKind));
            baseC = 5f * At(weaponFactorsC, subKind);
            bonus1 = bonus2 = bonus3 = 0;
        }

        public override void ComputeValue()
        {
            base.ComputeValue();
            data.modelName = modelName;
            data.spriteName = kSprite;
            data.iconName = kIcon;
            float a = 0f, b = 0f, c = 0f;
            foreach (ItemPrefix prefix in prefixes)
            {
                a += 0.01f * prefix.stats[13];
                b += 0.01f * prefix.stats[14];
                c += 0.01f * prefix.stats[15];
                bonus1 += prefix.stats[16];
                bonus2 += prefix.stats[17];
                bonus3 += prefix.stats[18];
                bonus4 += prefix.stats[19];
                bonus5 += prefix.stats[20];
            }
            baseA = (short)(int)(baseA * (1.0 + a));
            baseB = (short)(int)(baseB * (1.0 + b));
            baseC = (float)(baseC / (1.0 + c));
            float factor = quality >= 0 && quality < qualityStatFactors.Length ? qualityStatFactors[quality] : 1f;
            baseA = (short)(int)(baseA * factor);
            baseB = (short)(int)(baseB * factor);
            AddStat(17, baseA);
            AddStat(18, baseB);
            AddStat(19, baseC);
            AddStat(20, bonus1);
            AddStat(20, bonus2);
            AddStat(20, bonus3);
            AddStat(23, bonus4 * 0.01f);
            AddStat(23, bonus5);
            foreach (ItemPrefix prefix in prefixes)
                data.prefixIds.Add(prefix.id);
            if (quality == 5)
                data.uniqueNameKey = uniqueNameKey;
        }

        public override void AddToBag()
        {
            var entry = new SlotEntry(itemId, data);
            ItemBag bag = Bag;
            if (PlayerLevel < level || bag.occupied[kWeaponPlace])
            {
                bag.PutInBackpack(entry);
                return;
            }
            bag.Wear(kWeaponPlace, entry);
            LocalHero hero = Hero;
            if (hero != null)
                hero.OnWeaponEquipped();
        }

        public override void ApplyLevelBonus() { }
    }

    // A chip of places 6 to 9: one chip prefix and its 26 stats.
    public class ChipPickup : ItemPickup
    {
        public const short FirstChipKey = 101;

        public short[] chipStats = new short[ItemData.kChipStats];

        public short[] ChipStats { get { return chipStats; } set { chipStats = value; } }

        public override void ReadConfig()
        {
            base.ReadConfig();
            data.modelName = modelName;
            data.bagSection = 4;
        }

        public override void RollPrefixes()
        {
            prefixes.Clear();
            int prefixLevel = 2 * quality - 1;
            AddChipPrefix((short)(prefixLevel * 100 + draw(1, 27)));
        }

        bool AddChipPrefix(short key)
        {
            ChipPrefixConfig config;
            if (!GameConfig.Instance.chipPrefixes.TryGetValue(key, out config))
            {
                Debug.LogError("ItemPickup: no chip prefix " + key + " in the chip prefix table, none added");
                return false;
            }
            subKind = config.value31;
            prefixes.Add(ItemPrefix.FromChip(config));
            return true;
        }

        public void SetFirstChipPrefix()
        {
            SetOnlyChipPrefix(FirstChipKey);
        }

        // The chip of the one prefix of the key in place of the rolled one: a chip whose base is
        // the same on every visit.
        public void SetOnlyChipPrefix(short key)
        {
            prefixes.Clear();
            data.stats.Clear();
            // The rolled prefix's id goes too: the first id is the chip's base.
            data.prefixIds.Clear();
            System.Array.Clear(chipStats, 0, chipStats.Length);
            AddChipPrefix(key);
            ComputeValue();
        }

        public override void ComputeValue()
        {
            base.ComputeValue();
            data.level = 1;
            data.modelName = modelName;
            data.SetPrice(PickupValues.ChipPrice(quality, SumPrefixLevels()));
            foreach (ItemPrefix prefix in prefixes)
                for (int stat = 0; stat < ItemData.kChipStats; ++stat)
                    chipStats[stat] += prefix.stats[ItemPrefix.ChipPosition(stat)];
            for (int stat = 0; stat < ItemData.kChipStats; ++stat)
                AddStat(23, IsPercentStat(stat) ? chipStats[stat] * 0.01f : chipStats[stat]);
            foreach (ItemPrefix prefix in prefixes)
                data.prefixIds.Add(prefix.id);
        }

        // Stats 0-5, 7-12, 16, 18 and 23-25 are hundredths.
        public static bool IsPercentStat(int stat)
        {
            return stat <= 5 || (stat >= 7 && stat <= 12) || stat == 16 || stat == 18 || stat >= 23;
        }

        static int FirstPrefixId(SlotEntry entry)
        {
            return entry != null && entry.data != null && entry.data.prefixIds.Count > 0 ? entry.data.prefixIds[0] : -1;
        }

        public bool HasSameChipEquipped()
        {
            if (prefixes.Count == 0)
                return false;
            int own = prefixes[0].id % 100;
            ItemBag bag = Bag;
            for (int place = 6; place <= 9; ++place)
            {
                int worn = FirstPrefixId(bag.places[place]);
                if (worn >= 0 && worn % 100 == own)
                    return true;
            }
            return false;
        }

        // One chip of a kind is worn at a time: a second goes to the backpack.
        protected override bool KeptOffPlaces()
        {
            return HasSameChipEquipped();
        }

        public override void AddToBag()
        {
            var entry = new SlotEntry(itemId, data);
            ItemBag bag = Bag;
            int place = PlayerLevel < level || HasSameChipEquipped() ? -1 : bag.FreePlace(3);
            if (place >= 0)
                bag.Wear(place, entry);
            else
                bag.PutInBackpack(entry);
        }

        public override void ApplyLevelBonus() { }
    }

    // An item of the item table (quest items, story items): counted in the stock or kept in the backpack.
    public class ItemTablePickup : ItemPickup
    {
        const int kStockCategory = 7;
        // The items whose pickup was told: every one dropped reads its item's row.
        static readonly HashSet<int> s_ItemsTold = new HashSet<int>();

        public int valueA;
        public float valueB;
        public int valueC;
        public short valueD;
        public byte valueE;
        public float valueF;
        public float valueG;
        public byte[] bytes = new byte[8];
        public float valueH;
        public short valueI;
        public float valueJ;
        public short valueK;
        public short valueL;
        public float valueM;
        public byte valueN;
        public short valueO;
        public byte valueP;
        public byte valueQ;

        public override void ReadConfig()
        {
            base.ReadConfig();
            if (s_ItemsTold.Add(itemId))
                Debug.Log("pickup: item " + itemId);
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError("ItemPickup: no item " + itemId + " in the item table");
                return;
            }
            modelName = item.name;
            data.quality = item.value6;
            data.modelName = modelName;
            data.iconAtlas = ItemIcons.LoadAtlas();
        }

        public override void AddToBag()
        {
            if (category == kStockCategory)
                Bag.AddItem(itemId);
            else
                Bag.PutInBackpack(new SlotEntry(itemId, data));
        }

        public override void RollPrefixes() { }
        public override void ApplyLevelBonus() { }
    }
}
