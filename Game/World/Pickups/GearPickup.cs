using TarneEngine;

namespace TarneGame
{
    // Gear of kinds 1 to 8, worn in places 0 to 3 (category 0) or place 4 (category 1): base values
    // from the item table, raised or lowered by the prefixes.
    public class GearPickup : ItemPickup
    {
        const float kHundredth = 0.01f;
        const int kHelmPlace = 4;

        // By kind 0-8.
        public static float[] kindFactors = { 1f, 1f, 1.1f, 1.2f, 0.9f, 1.3f, 1f, 0.8f, 0.7f };

        public float stat0;
        public int reserved;
        public short basePercent;
        public float stat1;
        public float stat2;
        public float stat3;
        public short stat4;
        public short stat5;
        public short stat6;
        public short stat7;
        public short stat8;
        public short stat9;
        public short stat10;
        public short stat11;
        public short stat13a;
        public short stat13b;
        public short stat13c;
        public short stat16;
        public float extraFactor;
        public short stat23a;
        public short stat23b;

        public float Stat0 { get { return stat0; } set { stat0 = value; } }
        public short BasePercent { get { return basePercent; } set { basePercent = value; } }
        public float Stat1 { get { return stat1; } set { stat1 = value; } }
        public float Stat2 { get { return stat2; } set { stat2 = value; } }
        public float Stat3 { get { return stat3; } set { stat3 = value; } }
        public short Stat4 { get { return stat4; } set { stat4 = value; } }
        public short Stat5 { get { return stat5; } set { stat5 = value; } }
        public short Stat6 { get { return stat6; } set { stat6 = value; } }
        public short Stat7 { get { return stat7; } set { stat7 = value; } }
        public short Stat8 { get { return stat8; } set { stat8 = value; } }
        public short Stat9 { get { return stat9; } set { stat9 = value; } }
        public short Stat10 { get { return stat10; } set { stat10 = value; } }
        public short Stat11 { get { return stat11; } set { stat11 = value; } }
        public short Stat16 { get { return stat16; } set { stat16 = value; } }

        public override void ReadConfig()
        {
            data.kind = kind;
            StatItemConfig item;
            if (!GameConfig.Instance.statItems.TryGetValue(modelName ?? "", out item))
            {
                Debug.LogError("ItemPickup: no item named " + modelName + " in the item table");
                return;
            }
            subKind = item.value1;
            configKey = item.description;
            reserved = 0;
            basePercent = item.value3;
            stat1 = item.value4;
            stat2 = item.float5;
            stat3 = item.float6;
            stat4 = item.stats[0];
            stat5 = item.stats[1];
            stat6 = item.stats[2];
            stat7 = item.stats[3];
            stat8 = 150;
            stat9 = item.stats[4];
            stat10 = 0;
            stat11 = item.stats[5];
            stat16 = item.stats[6];
            extraFactor = item.stats[7];
            float factor = kind >= 0 && kind < kindFactors.Length ? kindFactors[kind] : 1f;
            stat0 = PickupValues.GearBase(level, factor, basePercent);
            stat13a = stat13b = stat13c = 0;
        }

        // The item of the one prefix of the key in place of the rolled ones, its stats made again
        // from its row: false, the item left as rolled, when the table has no such prefix.
        public bool SetOnlyPrefix(short key)
        {
            EquipPrefixConfig config;
            if (!GameConfig.Instance.equipPrefixes.TryGetValue(key, out config))
            {
                Debug.LogError("ItemPickup: no prefix " + key + " in the prefix table, the rolled ones kept");
                return false;
            }
            ReadConfig();
            stat23a = stat23b = 0;
            prefixes.Clear();
            data.stats.Clear();
            data.prefixIds.Clear();
            prefixes.Add(ItemPrefix.FromEquip(config));
            ComputeValue();
            return true;
        }

        // The base roll, then a top prefix for items that carry one.
        public override void RollPrefixes()
        {
            base.RollPrefixes();
            if (stat9 == 1)
                CreatePrefix(2 * draw(1, 5) - 1, false, true);
        }

        public override void ComputeValue()
        {
            base.ComputeValue();
            data.modelName = modelName;
            float p0 = 0f, p1 = 0f, p2 = 0f, p3 = 0f, p4 = 0f, p5 = 0f, p12 = 0f, p21 = 0f;
            short s10 = 0;
            foreach (ItemPrefix prefix in prefixes)
            {
                short[] s = prefix.stats;
                p0 += s[0] * kHundredth;
                p1 += s[1] * kHundredth;
                p2 += s[2] * kHundredth;
                p3 += s[3] * kHundredth;
                p4 += s[4] * kHundredth;
                p5 += s[5] * kHundredth;
                p12 += s[12] * kHundredth;
                p21 += s[21] * kHundredth;
                s10 += s[10];
                if (s[6] != 0)
                    stat13a = s[6];
                if (s[7] != 0)
                    stat13b = s[7];
                if (s[8] != 0)
                    stat13c = s[8];
                stat8 += s[11];
                stat10 += s[30];
                stat23a += s[19];
                stat23b += s[20];
            }
            stat0 = (float)(stat0 * (1.0 + p0));
            stat1 = PickupValues.GearStat1(stat1, p1);
            stat2 = (float)(stat2 * (1.0 + p2));
            stat3 = (float)(stat3 / (1.0 + p3));
            stat4 = PickupValues.GearCeil(stat4, p4);
            stat5 = PickupValues.GearDivide(stat5, p5);
            stat6 = PickupValues.GearScale(stat6, p12);
            stat7 = (short)(stat7 + s10);
            stat11 = PickupValues.GearScale(stat11, p21);
            float statFactor = quality >= 0 && quality < qualityStatFactors.Length ? qualityStatFactors[quality] : 1f;
            stat0 = (float)(stat0 * (double)statFactor);
            AddStat(0, stat0);
            AddStat(1, stat1);
            AddStat(2, 1f / stat2);
            AddStat(3, stat3);
            AddStat(4, stat4);
            AddStat(5, stat5);
            AddStat(6, stat6 * kHundredth);
            AddStat(7, stat7 * kHundredth);
            AddStat(8, stat8 * kHundredth);
            AddStat(9, stat9);
            AddStat(11, stat11);
            AddStat(13, stat13a);
            AddStat(13, stat13b);
            AddStat(13, stat13c);
            AddStat(10, stat10);
            AddStat(16, stat16);
            AddStat(23, stat23a * kHundredth);
            AddStat(23, stat23b);
            foreach (ItemPrefix prefix in prefixes)
                data.prefixIds.Add(prefix.id);
            if (quality == 5)
                data.uniqueNameKey = configKey;
        }

        // The first free place of the category (locked places 2 and 3 skipped), else the backpack.
        public override void AddToBag()
        {
            var entry = new SlotEntry(itemId, data);
            ItemBag bag = Bag;
            int place = -1;
            if (level <= PlayerLevel)
                place = category == 1 ? (bag.occupied[kHelmPlace] ? -1 : kHelmPlace) : bag.FreePlace(0);
            if (place < 0)
            {
                bag.PutInBackpack(entry);
                return;
            }
            bag.Wear(place, entry);
            // Places 0-4 are the loadout's (the hand's weapons, the special weapon): it is made
            // again with the item effects, or the weapon worn could not be taken in hand until the
            // next level.
            LocalHero hero = Hero;
            if (hero != null)
                hero.OnWeaponEquipped();
        }

        public override void ApplyLevelBonus() { }
    }
}
