using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The loaders over the game's archives and over the fixture tables of
    // Tests/Game/Fixtures/ConfigTables ("fixtures/config/"), each fixture row an edge or a refusal.
    public static class GameConfigTests
    {
        const string kTableSources = "fixtures/tablesources/";

        static RecordTableStore Store(string prefix)
        {
            RecordTableStore.Prefix = prefix;
            try
            {
                var store = new RecordTableStore();
                store.EnsureLoaded();
                store.MarkSlotRangeUsed(0, store.tables.Length - 1);
                store.ResetHeader(true, 100);
                store.Step();
                return store;
            }
            finally
            {
                RecordTableStore.Prefix = GameLiterals.Folders.Records;
            }
        }

        static List<string> Errors(Action action)
        {
            var errors = new List<string>();
            foreach (KeyValuePair<LogType, string> message in EngineHost.CaptureLog(action))
            {
                if (message.Key == LogType.Error)
                    errors.Add(message.Value);
            }
            return errors;
        }

        // The rows of a game table's source, header first.
        static string[][] Source(string name)
        {
            var asset = Resources.Load(kTableSources + name) as TextAsset;
            Assert.True(asset != null, name + " in the test project");
            string[] lines = asset.text.Replace("\r\n", "\n").TrimEnd('\n').Split('\n');
            var rows = new string[lines.Length][];
            for (int i = 0; i < lines.Length; ++i)
                rows[i] = lines[i].Split('\t');
            return rows;
        }

        static GameConfig LoadGame()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var config = new GameConfig(Store(GameLiterals.Folders.Records));
            List<string> errors = Errors(() =>
            {
                config.LoadStaticTables();
                config.LoadKeyedStrings();
            });
            Assert.Equal("", string.Join("|", errors.ToArray()), "the game's tables load without a refusal");
            return config;
        }

        // A timed effect sent to another player (192) carries the number of what put it there, and
        // the receiver names it by buff record 10 x number + 1, refusing it without one: the trap
        // (1003), the support summon's area slow (1063) and every kind-1 skill that hands its effects
        // to the unit it hits each have theirs.
        public static void EveryEffectSentToAPlayerHasTheBuffItsReceiverNamesItBy()
        {
            GameConfig config = LoadGame();
            var numbers = new List<int> { 1003, 1063 };
            foreach (SkillConfig skill in config.skills.Values)
                if (skill.values[0] == 3 && skill.extraValue == 3 && !numbers.Contains(skill.id))
                    numbers.Add(skill.id);
            Assert.True(numbers.Contains(1060), "Frost Rounds among them");
            foreach (int number in numbers)
                Assert.True(config.buffs.ContainsKey((short)(10 * number + 1)), "buff " + (10 * number + 1) + " names the effects of " + number);
        }

        // The launchers the armoury sells from the demo's item table (and the drops that share its
        // rows) carry their blast radius in the record: a weapon made from it bursts over the
        // table's metres, not over 0, which would hurt only what a rocket strikes.
        public static void TheArmourysLaunchersCarryTheirBlastRadius()
        {
            Dictionary<string, StatItemConfig> rows = GameConfig.Instance.statItems;
            var kept = new Dictionary<string, StatItemConfig>(rows);
            rows.Clear();
            foreach (KeyValuePair<string, StatItemConfig> row in LoadGame().statItems)
                rows.Add(row.Key, row.Value);
            try
            {
                SceneObjects.Run(() => {
                    using (var stage = new PickupStage())
                    {
                        stage.bag.StockArmoury(10);
                        var radii = new Dictionary<int, float> { { 7, 5f }, { 22, 5f }, { 10, 4f }, { 14, 2f }, { 18, 3f }, { 19, 3f } };
                        foreach (SlotEntry e in stage.bag.shopLists[ItemBag.kArmourySection])
                        {
                            float radius;
                            if (!radii.TryGetValue(e.data.subKind, out radius))
                                continue;
                            Weapon weapon = WeaponFactory.Instance.CreateFromItemCode(e.data.subKind, e.data.modelName);
                            weapon.ApplyRecord(e.data);
                            Assert.Equal(radius, weapon.ValueE, e.data.modelName + "'s blast radius");
                            radii.Remove(e.data.subKind);
                        }
                        Assert.Equal(0, radii.Count, "each launcher's type on the page");
                        stage.bag.ClearShop();
                    }
                });
            }
            finally
            {
                rows.Clear();
                foreach (KeyValuePair<string, StatItemConfig> row in kept)
                    rows.Add(row.Key, row.Value);
            }
        }

        // The armoury's element pistol, of the shipped item and prefix rows: a weapon made from it
        // hits with element 3 at level 6 (item stat 12, the last level the item screens' tables
        // show), and with no other element.
        public static void TheArmourysElementPistolHitsWithItsPrefixsElement()
        {
            GameConfig game = LoadGame();
            Dictionary<string, StatItemConfig> rows = GameConfig.Instance.statItems;
            Dictionary<short, EquipPrefixConfig> prefixes = GameConfig.Instance.equipPrefixes;
            var keptRows = new Dictionary<string, StatItemConfig>(rows);
            var keptPrefixes = new Dictionary<short, EquipPrefixConfig>(prefixes);
            rows.Clear();
            foreach (KeyValuePair<string, StatItemConfig> row in game.statItems)
                rows.Add(row.Key, row.Value);
            prefixes.Clear();
            foreach (KeyValuePair<short, EquipPrefixConfig> prefix in game.equipPrefixes)
                prefixes.Add(prefix.Key, prefix.Value);
            try
            {
                SceneObjects.Run(() => {
                    using (var stage = new PickupStage())
                    {
                        stage.bag.StockArmoury(10);
                        ItemData pistol = null;
                        foreach (SlotEntry e in stage.bag.shopLists[ItemBag.kArmourySection])
                            if (e != null && e.data.prefixIds.Contains(GameLiterals.ItemScreens.ArmouryElementPrefix))
                                pistol = e.data;
                        Assert.True(pistol != null, "the element pistol on the page");
                        Assert.Equal(GameLiterals.ItemScreens.ArmouryElementWeapon + " 1 10 " + GameLiterals.ItemScreens.ArmouryElementPrefix,
                                     pistol.subKind + " " + pistol.prefixIds.Count + " " + pistol.level + " " + pistol.prefixIds[0],
                                     "its type, its one fixed prefix and the visit's level");
                        Assert.Equal("0 6 0", pistol.stats[11].value + " " + pistol.stats[12].value + " " + pistol.stats[13].value, "element levels 2-4");
                        Weapon weapon = WeaponFactory.Instance.CreateFromItemCode(pistol.subKind, pistol.modelName);
                        weapon.ApplyRecord(pistol);
                        weapon.ChooseElement();
                        Assert.Equal("3 6", weapon.CurrentElement + " " + weapon.CurrentElementLevel, "the hit's element and level");
                        Assert.True(ElementFactorTables.InRange(weapon.CurrentElementLevel), "a level the item screens show");
                        Assert.True(pistol.GetPrice() > 0, "a price");
                        stage.bag.ClearShop();
                    }
                });
            }
            finally
            {
                rows.Clear();
                foreach (KeyValuePair<string, StatItemConfig> row in keptRows)
                    rows.Add(row.Key, row.Value);
                prefixes.Clear();
                foreach (KeyValuePair<short, EquipPrefixConfig> prefix in keptPrefixes)
                    prefixes.Add(prefix.Key, prefix.Value);
            }
        }

        public static void TheDemoTablesGiveEveryRowByIdAndName()
        {
            GameConfig config = LoadGame();
            string[][] enemies = Source("38-enemies");
            Assert.Equal(26, enemies.Length - 1, "13 enemies, the ambush's recruit, the east outpost's nine and three bosses");
            Assert.Equal(enemies.Length - 1, config.enemiesById.Count, "every enemy by id");
            for (int r = 1; r < enemies.Length; ++r)
            {
                EnemyConfig e = config.enemiesByName[enemies[r][1]];
                Assert.True(e == config.enemiesById[int.Parse(enemies[r][0], CultureInfo.InvariantCulture)], enemies[r][1] + " by id and name");
                Assert.Equal(enemies[r][3] + " " + enemies[r][4] + " " + enemies[r][5] + " " + enemies[r][6],
                    e.model + " " + e.typeName + " " + e.baseHealth + " " + e.baseShield, enemies[r][1]);
                Assert.Exactly(float.Parse(enemies[r][9], CultureInfo.InvariantCulture), e.float9, enemies[r][1] + " cell 9");
            }

            string[][] items = Source("02-items");
            Assert.Equal(items.Length - 1, config.statItems.Count + config.valueItems.Count, "every item loaded");
            for (int r = 1; r < items.Length; ++r)
            {
                string name = items[r][0];
                bool value = items[r][2] == "9";
                ItemConfig item = value ? (ItemConfig)config.valueItems[name] : config.statItems[name];
                Assert.Equal(items[r][2] + " " + items[r][1] + " " + items[r][15], item.kind + " " + item.value1 + " " + item.description, name);
            }

            string[][] levels = Source("45-levels");
            Assert.Equal(7, levels.Length - 1, "7 levels");
            var names = new List<string>();
            foreach (LevelConfig level in config.levels.Values)
                names.Add(level.sceneName);
            Assert.Equal("World,Area1,Arena,Versus1,BossYard,Catacomb,WaveYard", string.Join(",", names.ToArray()), "in row order");
            LevelConfig area1 = config.levels["Area1"];
            Assert.Equal("33 1 32", area1.levelId + " " + area1.areaId + " " + area1.nextLevelId, "Area1's ids");
            Assert.Equal("Greenfold", area1.title, "a localised title");
            Assert.Equal("Fields overrun by raiders.\nClear the three camps.", area1.description, "the marker as a line feed");
            Assert.Equal(new Vector2(300f, 160f), area1.mapPosition, "the map position");
            Assert.Equal(new Vector3(20f, 0f, 20f), area1.positions[1], "a position");
            // The battle map's stage: the launch looks a stage up both as a level number and as a
            // map stage, so each map level's stage is its own number; the first quest's reward opens
            // the Boss Yard on the world map.
            var mapLevels = new List<string>();
            foreach (LevelConfig level in config.levels.Values)
                if (level.mapStage != 0)
                    mapLevels.Add(level.sceneName + " " + level.levelId + " " + level.mapStage);
            Assert.Equal("BossYard 36 36,WaveYard 38 38", string.Join(",", mapLevels.ToArray()), "two map levels, each stage its number");
            string[][] quests = Source("29-quests");
            int rewardLevel = System.Array.IndexOf(quests[0], "levelName");
            Assert.Equal("BossYard", quests[1][rewardLevel], "quest 1's reward opens the Boss Yard");

            Assert.Equal("Ashen Steps|Greenfold", config.areas[0].name + "|" + config.areas[1].name, "localised area names");
            Assert.Equal(4, config.spawnGroups.Count, "Area1's three spawn groups and its ambush");
            Assert.Equal("3 2", config.spawnGroups["Area1_Ambush"].entries[0].count + " " + config.spawnGroups["Area1_Ambush"].entries[1].count,
                         "the ambush: three troopers, then two");
            // Area1's ambush is a new character's first fight, won at level 1 with the weapon she
            // starts with: its troopers are level 1 only, recruits that count as troopers for the
            // kill quest and pause longer between bursts than the trooper, and the roster keeps
            // three of them in play at once (Area1's scene).
            EnemyConfig recruit = config.enemiesByName["recruit"], trooper = config.enemiesByName["trooper"];
            foreach (WaveEntry entry in config.spawnGroups["Area1_Ambush"].entries)
                Assert.Equal(recruit.id + " 1 1", entry.configKey + " " + entry.minLevel + " " + entry.maxLevel, "the ambush's recruits at level 1");
            Assert.True(recruit.value2 == trooper.value2 && recruit.typeName == trooper.typeName && recruit.float9 > trooper.float9,
                        "a recruit is a trooper by kind code and type, slower between bursts");
            Assert.Equal((int)EnemyType.Charger, config.spawnGroups["Area1_Brawlers"].entries[0].kind, "every group brings chargers");
            Assert.Equal(2, config.spawnGroups["Area1_Troopers"].entries.Count, "a group of two rows");
            Assert.Equal(2, config.namedDrops.Count, "two named drops");
            Assert.True(config.namedDrops.ContainsKey("Chest_1"), "Area1's chest");
            Assert.Equal(3, config.hintTexts[0].Count, "three hints in one category");
            Assert.Equal(6 + 51 + 11 * 5 + 3 * 5 + 5 + 5, config.skills.Count,
                         "six hero skills, the skill tree's 51 levels, five each for the seven triggered skills and tier 2's four, five each for tier 2's three summon skills, tier 1's piercing passive's five and tier 2's grenade heal's five");
            Assert.Equal(4, config.npcs.Count, "four NPCs");
            Assert.Equal(2, config.npcs["Area1Npc"].points.entries.Count, "the NPC's points");
            Assert.True(config.questEvents.Count == 3 && config.questEvents[2] == 2 && config.questEvents[3] == 9, "the quest events by id, the third the milestone's");
        }

        // Every shipped quest loads by its kind's own table: the travel points once sat in table 31,
        // the visit quests', whose record then named no one. The milestone counts one condition,
        // the server's word (142), and marks one place in Area1.
        public static void TheShippedQuestsLoadEachByItsKindsTable()
        {
            GameConfig config = LoadGame();
            var manager = new QuestManager();
            List<string> errors = Errors(() => manager.Build(new QuestTables(Store(GameLiterals.Folders.Records), config, new System.Random(1))));
            Assert.Equal("", string.Join("|", errors.ToArray()), "no quest record refused");
            var kinds = new List<string>();
            foreach (Quest q in manager.quests.Values)
                kinds.Add(q.id + ":" + q.kind);
            Assert.Equal("1:1 2:5 3:1 4:5 5:2 6:3 7:4 8:7 9:6 53:4 101:4", string.Join(" ", kinds.ToArray()), "the quests by id and kind");
            var milestone = (MilestoneQuest)manager.Get(9);
            var counters = new Dictionary<int, QuestState.Conter>();
            milestone.Start(counters);
            Assert.True(counters.Count == 1 && counters[0].kind == QuestState.Conter.kReportKind && counters[0].required == 1,
                        "the milestone's one condition, under key 0");
            Dictionary<string, PointList> marked = milestone.GetMarkerPoints(null);
            Assert.True(marked.Count == 1 && marked["0"].value == 1 && marked["0"].entries.Count == 1, "one place in area 1");
            Assert.True(milestone.IsChained && milestone.reporter == 0, "met, it completes by itself");
            short warden = config.npcs["WorldNpc"].id;
            var visit = (VisitQuest)manager.Get(5);
            var delivery = (DeliveryQuest)manager.Get(6);
            var search = (SearchQuest)manager.Get(8);
            Assert.Equal(warden + " " + warden + " " + warden, visit.targetId + " " + delivery.destinationId + " " + ((ReportQuest)manager.Get(7)).characterId,
                         "the scout's errands all lead to the warden");
            // The counters share one map: an item keyed like the destination would refuse its counter.
            Assert.True(delivery.items.Count == 1 && delivery.items[0].itemId != delivery.destinationId, "the delivered item's key is not the warden's");
            Assert.Equal("5 2", search.targets[0].itemId + " " + search.targets[0].points.entries.Count, "the relic searched at the farmer's two spots");
            Assert.Equal(config.npcs["WorldScout"].id, manager.Get(5).giver, "the scout gives them");
            // The sage's chain: his question, then the shrines' quest (101), each given and taken back
            // by him, so that the second is offered at the hand-in of the first.
            short sage = config.npcs["WorldSage"].id;
            Quest question = manager.Get(53), blessing = manager.Get(QuestGatedPanelAction.GateQuest);
            Assert.True(question.IsChained && blessing.IsChained && question.chainId == blessing.chainId && question.order + 1 == blessing.order,
                        "quest 101 follows quest 53 in one chain");
            Assert.Equal(sage + " " + sage + " " + sage + " " + sage, question.giver + " " + question.reporter + " " + blessing.giver + " " + blessing.reporter,
                         "the sage gives and takes both");
        }

        // The Arena's stages as their tables give them, each won: the victory's wave number is one
        // past the waves cleared, the first wave the first row's. The three waves of stage 0 pay 0.16,
        // a drop only for a draw under 0.48 of 100; the 49 of stage 2 pay over a third of 100, a drop
        // for every draw up to the top of the range, which the draw may return.
        public static void OnlyTheLongArenaStageDropsOnEveryWin()
        {
            GameConfig config = LoadGame();
            RecordTableStore store = Store(GameLiterals.Folders.Records);
            Dictionary<string, EnemyConfig> names = GameConfig.Instance.enemiesByName;
            GameConfig.Instance.enemiesByName = config.enemiesByName;
            try
            {
                var cases = new[] {
                    new { stage = 0, waves = 3, f = 0.16f, drops = false },
                    new { stage = 1, waves = 1, f = 0.02f, drops = false },
                    new { stage = 2, waves = 49, f = 34.02f, drops = true },
                };
                foreach (var c in cases)
                {
                    int first = 0;
                    WaveSchedule schedule = null;
                    List<string> errors = Errors(() =>
                    {
                        int read;
                        string refusal;
                        schedule = BattleWaveManager.BuildSchedule(store.tables[BattleWaveManager.kFirstWaveTable + c.stage], out read, out refusal);
                        first = read;
                    });
                    Assert.True(schedule != null && errors.Count == 0, "stage " + c.stage + " read: " + string.Join("|", errors.ToArray()));
                    int cleared = schedule.Waves.FindAll(w => w.Entries.Count > 0).Count;
                    Assert.True(cleared == schedule.Waves.Count && cleared == c.waves, "stage " + c.stage + ": " + cleared + " waves of enemies, none empty");
                    float f = WaveRewards.Factor(first, cleared + 1);
                    Assert.Near(c.f, f, 1e-4f, "stage " + c.stage + "'s factor, first wave " + first);
                    Assert.Equal(c.drops, WaveRewards.DropQuality(100f, f) != 1, "stage " + c.stage + " drops at the draw's top");
                }
            }
            finally
            {
                GameConfig.Instance.enemiesByName = names;
            }
        }

        // An enemy's frame shows its record's name through the texts: each language names them all.
        public static void EveryEnemyRecordIsNamedInBothLanguages()
        {
            GameConfig config = LoadGame();
            try
            {
                foreach (string language in new[] { GameLiterals.Languages.English, GameLiterals.Languages.Chinese })
                {
                    LocalizationManager.Instance.LoadLanguage(language);
                    foreach (EnemyConfig e in config.enemiesById.Values)
                    {
                        string key = EnemyLiterals.NameTextPrefix + e.name;
                        Assert.True(LocalizationManager.Instance.GetText(key) != key, language + ": a name for " + key);
                    }
                }
            }
            finally
            {
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            }
        }

        public static void TheZhLanguageLocalisesTheAreas()
        {
            try
            {
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.Chinese);
                var config = new GameConfig(Store(GameLiterals.Folders.Records));
                config.LoadAreas();
                Assert.Equal("Hui Jie|Lu Ye", config.areas[0].name + "|" + config.areas[1].name, "the second language");
            }
            finally
            {
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            }
        }

        // Every fixture edge, under the invariant culture and under one with a decimal comma.
        public static void FixtureEdgesAndRefusals()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            foreach (string culture in new[] { "", "de-DE" })
            {
                try
                {
                    Thread.CurrentThread.CurrentCulture = culture == "" ? CultureInfo.InvariantCulture : new CultureInfo(culture);
                    CheckFixtures(culture == "" ? "invariant" : culture);
                }
                finally
                {
                    Thread.CurrentThread.CurrentCulture = saved;
                }
            }
        }

        static void CheckFixtures(string culture)
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var config = new GameConfig(Store("fixtures/config/"));
            List<string> errors = Errors(() =>
            {
                config.LoadNamedDrops();
                config.LoadItems();
                config.LoadEnemies();
                config.LoadSkills();
                config.LoadLevels();
                config.LoadSpawnGroups();
                config.LoadPortals();
                config.LoadKeyedStrings();
                config.LoadNpcs();
            });
            var expected = new[] {
                "config table 2 row 0: cell 5: \"1,5\" is not a number",
                "config table 2 row 3: name Good_02 given twice, the first kept",
                "config table 38 row 2: id 1 given twice, the first kept",
                "config table 40 row 1: skill level 10 is 10 or more",
                "config table 40 row 2: cell 12: \"abc\" is not a number",
                "config table 45 row 0: cell 7: position \"1,2\" has 2 of 3 parts",
                "config table 45 row 2: cell 6: \"x\" is not a whole number",
                "config table 51 row 0: an entry before the first group",
                "config table 51 row 2: no enemy \"nobody\"",
                "config table 51 row 4: group G1 given twice, the first kept",
                "config table 52 row 3: cell 2: position \"1,2\" has 2 of 3 parts",
                "config table 37 row 1: cell 5: points \"a:1\" are not whole numbers",
            };
            Assert.Equal(string.Join("\n", expected), string.Join("\n", errors.ToArray()), culture + ": each refusal");

            NamedDropConfig chest = config.namedDrops["Chest_9"];
            Assert.Equal((byte)0, chest.rarityClass, culture + ": a named drop's closing value is 0");
            Assert.Equal("106 7", chest.pairItems[5] + " " + chest.pairChances[5], culture + ": cell 25 is its sixth pair's");

            Assert.Exactly(1.25f, config.statItems["Good_02"].float5, culture + ": form B");
            Assert.Equal(2, config.statItems["Good_02"].value1, culture + ": the first of a name kept");
            Assert.True(config.valueItems.ContainsKey("Potion_03"), culture + ": kind 9 is a value item");

            Assert.Exactly(0f, config.enemiesByName["grunt"].float9, culture + ": form A \"x\" gives 0");
            Assert.Exactly(1.5f, config.enemiesByName["grunt"].float10, culture + ": form A in the invariant culture");
            Assert.Exactly(-0.5f, config.enemiesByName["beast"].float10, culture + ": a negative form A");
            Assert.Equal(10, config.enemiesById[1].baseHealth, culture + ": the first of an id kept");
            Assert.True(!config.enemiesByName.ContainsKey("again"), culture + ": a refused row is in neither table");

            SkillConfig skill = config.skills[123];
            Assert.Equal("12 3", skill.id + " " + skill.level, culture + ": skill 12/3 under 123");
            Assert.Equal("None,None,None", string.Join(",", skill.targetTypes.ConvertAll(t => t.ToString()).ToArray()), culture + ": three zero targets");
            Assert.Exactly(2.5f, skill.cooldown, culture + ": a cooldown");
            SkillConfig next = config.skills[132];
            Assert.Equal("All,Special,Kind1", string.Join(",", next.targetTypes.ConvertAll(t => t.ToString()).ToArray()), culture + ": three target types");
            Assert.Exactly(10f, next.cooldown, culture + ": an exponent");
            Assert.Equal(2, config.skills.Count, culture + ": level 10 and the bad float refused");

            Assert.Equal("Fine", string.Join(",", new List<string>(config.levels.Keys).ToArray()), culture + ": one good level");
            LevelConfig fine = config.levels["Fine"];
            Assert.Equal(new Vector2(3f, 4f), fine.mapPosition, culture + ": \"3,4\" gives (3, 4)");
            Assert.Equal(new Vector3(-1f, 2f, 3f), fine.positions[1], culture + ": a 3-part position");
            Assert.Equal("no.such.key", fine.description, culture + ": a missing key stays itself");

            Assert.Equal("G1,G2", string.Join(",", new List<string>(config.spawnGroups.Keys).ToArray()), culture + ": the duplicate group kept once");
            List<WaveEntry> g1 = config.spawnGroups["G1"].entries;
            Assert.Equal(2, g1.Count, culture + ": the unknown enemy's row refused");
            Assert.Equal((short)7, config.spawnGroups["G1"].value1, culture + ": the first group's value");
            Assert.Equal((int)EnemyType.Trooper + " 1 2 3 4 0", g1[0].kind + " " + g1[0].configKey + " " + g1[0].count + " " + g1[0].minLevel
                + " " + g1[0].maxLevel + " " + g1[0].reserved, culture + ": an entry");
            Assert.Equal((int)EnemyType.Charger, g1[1].kind, culture + ": a type name ignoring case");

            List<InstancePortalConfig> five = config.portals[5];
            Assert.Equal(2, five.Count, culture + ": two portals of group 5");
            Assert.Equal(new Vector3(1f, 2f, 3f) + " " + new Vector3(4f, 5f, 6f), five[0].position + " " + five[1].position, culture + ": in row order");
            Assert.True(!config.portals.ContainsKey(6), culture + ": a 2-part portal position refused");

            Assert.Equal("first,second,third", string.Join(",", config.hintTexts[3].ToArray()), culture + ": hint order");
            Assert.Equal("only", string.Join(",", config.hintTexts[1].ToArray()), culture + ": a one-text category");

            NpcConfig npc = config.npcs["A"];
            Assert.Equal("3 200", npc.points.value + " " + npc.value7, culture + ": an NPC's values");
            Assert.True(npc.points.entries[0].point == new Vector2(3f, 4f) && npc.points.entries[1].point == new Vector2(10f, -2f),
                culture + ": \"3:4,10:-2\" gives (3, 4) and (10, -2)");
            Assert.Equal(1, config.npcs["C"].points.entries.Count, culture + ": \"5:6,7\" stops at the part 7");
            Assert.True(!config.npcs.ContainsKey("B"), culture + ": malformed points refused");
        }

        public static void ATableTheStoreLacksIsAnError()
        {
            var config = new GameConfig(new RecordTableStore());
            Assert.Equal("config table 0: not loaded", string.Join("|", Errors(config.LoadDrops).ToArray()), "no tables at all");
            Assert.Equal(0, config.drops.Count, "nothing loaded");
        }

        public static void PositionTexts()
        {
            Assert.Equal(new Vector3(3f, 4f, 0f), GameConfig.ParseVector2("3,4"), "two parts");
            Assert.Equal("1|2,3", string.Join("|", GameConfig.SplitFields("1,2,3", 2)), "the last part keeps the separators");
            Assert.Equal("|", string.Join("|", GameConfig.SplitFields(",", 3)), "empty parts kept");
            foreach (string bad in new[] { "3", "3,", "3,4,5", "a,4", "1.5,2" })
                Assert.Throws<ConfigRowException>(() => GameConfig.ParseVector2(bad), bad);
        }
    }
}
