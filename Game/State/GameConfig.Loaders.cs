using System;
using System.Collections.Generic;

namespace TarneGame
{
    // The loaders, one a record table, each filling its records from the cells of every row.
    public partial class GameConfig
    {
        static void FillDropValues(DropConfig drop, ConfigRow row)
        {
            for (int i = 0; i < DropConfig.kValueCount; ++i)
                drop.dropValues[i] = row.Byte(2 + i);
            drop.extraValue = row.Byte(14);
            for (int i = 0; i < drop.pairItems.Length; ++i)
            {
                drop.pairItems[i] = row.Short(15 + 2 * i);
                drop.pairChances[i] = row.Byte(16 + 2 * i);
            }
        }

        public void LoadDrops()
        {
            ForEachRow(DropTable, row =>
            {
                var drop = new DropConfig();
                drop.id = row.Short(0);
                FillDropValues(drop, row);
                drop.rarityClass = row.Byte(25);
                Insert(drops, drop.id, drop, "id");
            });
        }

        public void LoadNamedDrops()
        {
            ForEachRow(NamedDropTable, row =>
            {
                var drop = new NamedDropConfig();
                drop.name = row.Text(0);
                drop.id = row.Short(1);
                FillDropValues(drop, row);
                Insert(namedDrops, drop.name, drop, "name");
            });
        }

        public void LoadItems()
        {
            ForEachRow(ItemTable, row =>
            {
                int kind = row.Int(2);
                ItemConfig item;
                if (kind == ItemConfig.kValueKind)
                {
                    var value = new ValueItemConfig();
                    value.value13 = row.Short(13);
                    value.value14 = row.Short(14);
                    item = value;
                }
                else
                {
                    var stat = new StatItemConfig();
                    stat.value3 = row.Byte(3);
                    stat.value4 = row.Byte(4);
                    stat.float5 = row.FloatB(5);
                    stat.float6 = row.FloatB(6);
                    int[] cells = { 7, 8, 9, 10, 12, 11 };
                    for (int i = 0; i < cells.Length; ++i)
                        stat.stats[i] = row.Byte(cells[i]);
                    item = stat;
                }
                item.name = row.Text(0);
                item.description = row.Text(15);
                item.kind = kind;
                item.value1 = row.Int(1);
                // One name for both kinds: a name of either table is met before.
                Unique(statItems, item.name, "name");
                Unique(valueItems, item.name, "name");
                if (item is ValueItemConfig)
                    valueItems.Add(item.name, (ValueItemConfig)item);
                else
                    statItems.Add(item.name, (StatItemConfig)item);
            });
        }

        public void LoadSpecialItems()
        {
            ForEachRow(SpecialItemTable, row =>
            {
                var item = new SpecialItemConfig();
                item.id = row.Short(0);
                item.name = row.Text(1);
                item.text2 = row.Text(2);
                item.value3 = row.Int(3);
                item.value4 = row.Int(4);
                item.value5 = row.Byte(5);
                item.value6 = row.Int(6);
                for (int i = 0; i < item.texts.Length; ++i)
                    item.texts[i] = row.Text(7 + i);
                Unique(specialItemsById, item.id, "id");
                Insert(specialItemsByName, item.name, item, "name");
                specialItemsById.Add(item.id, item);
            });
        }

        public void LoadNpcs()
        {
            ForEachRow(NpcTable, row =>
            {
                var npc = new NpcConfig();
                npc.id = row.Short(0);
                npc.name = row.Text(2);
                npc.text3 = row.Text(3);
                npc.points = new PointList();
                npc.points.value = (short)row.Byte(4);
                try
                {
                    npc.points.Parse(row.Text(5));
                }
                catch (FormatException)
                {
                    throw new ConfigRowException("cell 5: points \"" + row.Text(5) + "\" are not whole numbers");
                }
                catch (OverflowException)
                {
                    throw new ConfigRowException("cell 5: points \"" + row.Text(5) + "\" out of range");
                }
                npc.text6 = row.Text(6);
                npc.value7 = row.Byte(7);
                Insert(npcs, row.Text(1), npc, "key");
            });
        }

        public void LoadEnemies()
        {
            ForEachRow(EnemyTable, row =>
            {
                var e = new EnemyConfig();
                e.id = row.Int(0);
                e.name = row.Text(1);
                e.value2 = row.Short(2);
                e.model = row.Text(3);
                e.typeName = row.Text(4);
                e.baseHealth = row.Int(5);
                e.baseShield = row.Int(6);
                e.value7 = row.Int(7);
                e.value8 = row.Int(8);
                e.float9 = row.FloatA(9);
                e.float10 = row.FloatA(10);
                e.float11 = row.FloatA(11);
                e.baseShieldRegen = row.Int(12);
                e.float13 = row.FloatA(13);
                e.float14 = row.FloatA(14);
                e.float15 = row.FloatA(15);
                e.float16 = row.FloatA(16);
                e.value17 = row.Int(17);
                e.value18 = row.Int(18);
                e.value19 = row.Int(19);
                e.value20 = row.Int(20);
                e.float21 = row.FloatA(21);
                e.value22 = row.Int(22);
                e.value23 = row.Int(23);
                e.value24 = row.Int(24);
                e.value25 = row.Int(25);
                e.value26 = row.Int(26);
                e.value27 = row.Int(27);
                e.float28 = row.FloatA(28);
                e.value29 = row.Int(29);
                e.float30 = row.FloatA(30);
                e.value31 = row.Int(31);
                e.value32 = row.Int(32);
                e.value33 = row.Int(33);
                e.value34 = row.Int(34);
                e.value35 = row.Int(35);
                e.value36 = row.Int(36);
                e.float37 = row.FloatA(37);
                e.float38 = row.FloatA(38);
                e.value39 = row.Int(39);
                e.float40 = row.FloatA(40);
                e.float41 = row.FloatA(41);
                e.value42 = row.Int(42);
                e.value43 = row.Int(43);
                e.float44 = row.FloatA(44);
                e.float45 = row.FloatA(45);
                e.value46 = row.Int(46);
                e.float47 = row.FloatA(47);
                e.float48 = row.FloatA(48);
                e.value49 = row.Int(49);
                e.float50 = row.FloatA(50);
                e.float51 = row.FloatA(51);
                e.value52 = row.Int(52);
                e.value53 = row.Int(53);
                e.value54 = row.Int(54);
                Unique(enemiesById, e.id, "id");
                Insert(enemiesByName, e.name, e, "name");
                enemiesById.Add(e.id, e);
            });
        }

        // The EnemyType named, ignoring case; anything else is refused.
        static EnemyType EnemyTypeNamed(string name)
        {
            int type = TypeNamed(name);
            if (type < 0)
                throw new ConfigRowException("no enemy type \"" + name + "\"");
            return (EnemyType)type;
        }

        // The EnemyType value named, ignoring case; -1 for no kind.
        public static int TypeNamed(string name)
        {
            foreach (EnemyType type in Enum.GetValues(typeof(EnemyType)))
            {
                if (string.Equals(type.ToString(), name, StringComparison.OrdinalIgnoreCase))
                    return (int)type;
            }
            return -1;
        }

        // A row with a name in cell 0 begins a group; every row adds one entry to the current group.
        // A row before the first group, or naming an enemy that is not loaded, is refused; a group
        // named before is refused at its first row and its rows are dropped with it.
        public void LoadSpawnGroups()
        {
            SpawnGroupConfig group = null;
            string name = "";
            int firstRow = -1;
            ForEachRow(SpawnGroupTable, row =>
            {
                string cell0 = row.Text(0);
                if (!string.IsNullOrEmpty(cell0))
                {
                    StoreSpawnGroup(name, group, firstRow);
                    name = cell0;
                    firstRow = row.row;
                    group = new SpawnGroupConfig();
                    group.value1 = row.Short(1);
                }
                if (group == null)
                    throw new ConfigRowException("an entry before the first group");
                string enemyName = row.Text(2);
                EnemyConfig enemy;
                if (enemyName == null || !enemiesByName.TryGetValue(enemyName, out enemy))
                    throw new ConfigRowException("no enemy \"" + enemyName + "\"");
                var entry = new WaveEntry();
                entry.kind = (int)EnemyTypeNamed(enemy.typeName);
                entry.count = row.Int(3);
                entry.reserved = 0;
                entry.configKey = enemy.id;
                entry.minLevel = row.Int(4);
                entry.maxLevel = row.Int(5);
                group.entries.Add(entry);
            });
            StoreSpawnGroup(name, group, firstRow);
        }

        void StoreSpawnGroup(string name, SpawnGroupConfig group, int firstRow)
        {
            if (string.IsNullOrEmpty(name) || group == null)
                return;
            if (spawnGroups.ContainsKey(name))
                Refuse(SpawnGroupTable, firstRow, "group " + name + " given twice, the first kept");
            else
                spawnGroups.Add(name, group);
        }

        // Key id x 10 + level: a level of 10 or more would meet the next id's key.
        public void LoadSkills()
        {
            ForEachRow(SkillTable, row =>
            {
                var skill = new SkillConfig();
                skill.id = row.Short(0);
                skill.level = row.Byte(1);
                if (skill.level >= 10)
                    throw new ConfigRowException("skill level " + skill.level + " is 10 or more");
                skill.name = row.Text(2);
                skill.announce = row.Int(3);
                skill.triggerKind = row.Int(4);
                skill.triggerThreshold = row.Short(5);
                skill.category = row.Byte(6);
                skill.passiveKey = row.Short(7);
                skill.extraValue = row.Int(8);
                for (int i = 0; i < SkillConfig.kTargetCount; ++i)
                    skill.targetTypes.Add((SkillTargetType)row.Int(9 + i));
                skill.float12 = row.FloatB(12);
                skill.value13 = row.Short(13);
                skill.value14 = row.Short(14);
                skill.cooldown = row.FloatB(15);
                for (int i = 0; i < SkillConfig.kValueCount; ++i)
                    skill.values[i] = row.Int(16 + i);
                for (int i = 0; i < skill.texts.Length; ++i)
                    skill.texts[i] = row.Text(25 + i);
                Insert(skills, SkillConfig.Key(skill.id, skill.level), skill, "key");
            });
        }

        public void LoadBuffs()
        {
            ForEachRow(BuffTable, row =>
            {
                var buff = new BuffConfig();
                buff.id = row.Short(0);
                buff.value1 = row.Byte(1);
                buff.name = row.Text(2);
                buff.group = row.Byte(3);
                for (int i = 0; i < BuffConfig.kValueCount; ++i)
                    buff.values[i] = row.Int(4 + i);
                for (int i = 0; i < buff.texts.Length; ++i)
                    buff.texts[i] = row.Text(13 + i);
                Insert(buffs, buff.id, buff, "id");
            });
        }

        static void FillPrefix(PrefixConfig prefix, ConfigRow row)
        {
            prefix.id = row.Short(0);
            prefix.name = row.Text(1);
            prefix.value2 = row.Int(2);
            prefix.value3 = row.Byte(3);
            prefix.value4 = row.Byte(4);
        }

        public void LoadEquipPrefixes()
        {
            ForEachRow(EquipPrefixTable, row =>
            {
                var prefix = new EquipPrefixConfig();
                FillPrefix(prefix, row);
                for (int slot = 0; slot < PrefixConfig.kSlotCount; ++slot)
                    prefix.slots[slot] = row.Short(slot < 6 ? 5 + slot : slot < 18 ? 8 + slot : 9 + slot);
                int[] own = { 11, 12, 13, 26, 35 };
                for (int i = 0; i < own.Length; ++i)
                    prefix.own[i] = row.Short(own[i]);
                Insert(equipPrefixes, prefix.id, prefix, "id");
            });
        }

        public void LoadChipPrefixes()
        {
            ForEachRow(ChipPrefixTable, row =>
            {
                var prefix = new ChipPrefixConfig();
                FillPrefix(prefix, row);
                for (int slot = 0; slot < PrefixConfig.kSlotCount; ++slot)
                    prefix.slots[slot] = row.Short(5 + slot);
                prefix.value31 = row.Int(31);
                Insert(chipPrefixes, prefix.id, prefix, "id");
            });
        }

        public void LoadAreas()
        {
            ForEachRow(AreaTable, row =>
            {
                var area = new AreaConfig();
                area.id = row.Byte(0);
                area.name = row.Localized(1);
                Insert(areas, (int)area.id, area, "id");
            });
        }

        public void LoadLevels()
        {
            ForEachRow(LevelTable, row =>
            {
                var level = new LevelConfig();
                level.levelId = row.Byte(0);
                level.sceneName = row.Text(1);
                level.areaId = row.Byte(2);
                level.nextLevelId = row.Byte(3);
                level.title = row.Localized(4);
                level.description = row.Localized(5);
                TarneEngine.Vector3 map = row.Vector2(6);
                level.mapPosition = new TarneEngine.Vector2(map.x, map.y);
                for (int i = 0; i < level.positions.Length; ++i)
                    level.positions[i] = row.Vector3(7 + i);
                level.altLevelId = row.Byte(11);
                level.playLimit = row.Short(12);
                level.mapStage = row.Byte(13);
                level.mapPrefab = row.Text(14);
                if (!string.IsNullOrEmpty(level.mapPrefab))
                {
                    TarneEngine.Vector3 size = row.Vector2(15);
                    level.mapSize = new TarneEngine.Vector2(size.x, size.y);
                    level.mapLeft = row.Vector3(16);
                    level.mapRight = row.Vector3(17);
                    level.mapBottom = row.Vector3(18);
                }
                Insert(levels, level.sceneName, level, "scene");
            });
        }

        public void LoadTravelPoints()
        {
            ForEachRow(TravelPointTable, row =>
            {
                var point = new TravelPointConfig();
                point.levelId = row.Byte(0);
                point.stage = row.Byte(1);
                point.position = row.Vector3(2);
                List<TravelPointConfig> list;
                if (!travelPoints.TryGetValue(point.levelId, out list))
                {
                    list = new List<TravelPointConfig>();
                    travelPoints.Add(point.levelId, list);
                }
                list.Add(point);
            });
        }

        public void LoadPortals()
        {
            ForEachRow(PortalTable, row =>
            {
                var portal = new InstancePortalConfig();
                portal.group = row.Byte(0);
                portal.value1 = row.Byte(1);
                portal.position = row.Vector3(2);
                List<InstancePortalConfig> list;
                if (!portals.TryGetValue(portal.group, out list))
                {
                    list = new List<InstancePortalConfig>();
                    portals.Add(portal.group, list);
                }
                list.Add(portal);
            });
        }

        public void LoadQuestEvents()
        {
            ForEachRow(QuestEventTable, row => Insert(questEvents, row.Int(0), row.Short(1), "id"));
        }

        public void LoadKeyedStrings()
        {
            ForEachRow(HintTable, row =>
            {
                byte category = row.Byte(0);
                List<string> list;
                if (!hintTexts.TryGetValue(category, out list))
                {
                    list = new List<string>();
                    hintTexts.Add(category, list);
                }
                list.Add(row.Text(1));
            });
        }

        // The start-up order, spawn groups after enemies; the hints load after the other static
        // tables (LoadKeyedStrings).
        public void LoadStaticTables()
        {
            LoadDrops();
            LoadNamedDrops();
            LoadItems();
            LoadEquipPrefixes();
            LoadChipPrefixes();
            LoadSkills();
            LoadBuffs();
            LoadNpcs();
            LoadAreas();
            LoadLevels();
            LoadTravelPoints();
            LoadPortals();
            LoadEnemies();
            LoadSpawnGroups();
            LoadSpecialItems();
            LoadQuestEvents();
        }
    }
}
