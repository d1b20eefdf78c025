using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The chest: its rolls by slot and drop rate, the weapon pair of low ids, opening once, the
    // remote opening, its quest items, its quest marker and a chest without configuration.
    public static class TreasureChestTests
    {
        const string kName = "Chest_Test";

        static NamedDropConfig Row(PickupStage stage, short id, byte chance)
        {
            var row = new NamedDropConfig { id = id, name = kName, extraValue = chance };
            for (int i = 0; i < row.dropValues.Length; ++i)
                row.dropValues[i] = chance;
            stage.Put(GameConfig.Instance.namedDrops, kName, row);
            return row;
        }

        static TreasureChest Chest(string name = kName)
        {
            var chest = SceneObjects.Make(name, new Vector3(0f, 0f, 5f)).AddComponent<TreasureChest>();
            HostClock.Frames(1, 0.03f);
            return chest;
        }

        static List<PreSpawnBuffer> Rolled(TreasureChest chest, float factor)
        {
            DropGenerator drops = GameApp.Instance.DropGenerator;
            float saved = drops.dropRateFactor;
            drops.dropRateFactor = factor;
            try
            {
                chest.dropList.Clear();
                chest.Roll(Vector3.zero);
                return chest.dropList;
            }
            finally
            {
                drops.dropRateFactor = saved;
            }
        }

        public static void LowIdsAlwaysGiveTwoWeaponsAndTheRateScalesEveryChance()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    Row(stage, 1000, 0);
                    TreasureChest chest = Chest();
                    List<PreSpawnBuffer> pair = Rolled(chest, 1f);
                    Assert.True(pair.Count == 2 && pair[0].kind == 15 && pair[1].kind == 15, "id 1000: slot 13's two weapons");
                    Assert.True(pair[0].category == 8 && pair[0].modelName.StartsWith("Weapon_"), "each a weapon model of category 8");
                    NamedDropConfig high = Row(stage, 1001, 0);
                    chest.chestId = high.id;
                    Assert.Equal(0, Rolled(chest, 1f).Count, "id 1001: none");
                    Row(stage, 1001, 100);
                    TreasureChest full = Chest();
                    Assert.Equal(0, Rolled(full, 0f).Count, "rate 0: nothing");
                    Row(stage, 1001, 50);
                    TreasureChest half = Chest();
                    Assert.Equal(12, Rolled(half, 2f).Count, "rate 2: every chance of 50 succeeds");
                    stage.PlayerLevel = 1;
                    foreach (PreSpawnBuffer d in Rolled(half, 2f))
                        Assert.Equal((byte)1, d.level, "a level-1 player's drops are level 1");
                }
            });
        }

        public static void ItOpensOnceAndAnOpenedChestStaysOpen()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    Row(stage, 1001, 0);
                    TreasureChest chest = Chest();
                    chest.Open();
                    Assert.True(chest.opened, "opened");
                    WorldState world = GameApp.Instance.GetWorldState();
                    Assert.True(world.IsChestOpened(1001), "the world state keeps it");
                    List<string> again = PickupStage.Logged(LogType.Log, chest.Open);
                    Assert.True(again.Exists(l => l.Contains("already open")), "a second opening only logs");
                    TreasureChest revisit = Chest();
                    Assert.True(revisit.opened, "entered again: open");
                }
            });
        }

        public static void ARemoteOpeningLeavesNoFlagAndAQuestItemNeedsItsQuest()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    NamedDropConfig row = Row(stage, 1002, 0);
                    row.pairItems[0] = 700;
                    row.pairChances[0] = 100;
                    stage.Put(GameConfig.Instance.specialItemsById, (short)700, new SpecialItemConfig { id = 700, name = "Relic", text2 = "Relic", value3 = 14, value4 = 7, value6 = 1 });
                    TreasureChest chest = Chest();
                    chest.gameObject.tag = TagNames.chest;
                    Assert.True(chest.itemIds.Count == 1 && chest.itemIds[0] == 700, "its listed item");
                    new ExploreItemActivateResponse { itemId = 1002 }.Handle();
                    Assert.True(chest.opened && !GameApp.Instance.GetWorldState().IsChestOpened(1002), "message 185: open for the visit, no flag");
                    Assert.Equal(0, chest.dropList.Count, "and no roll of this player's own");
                    TreasureChest own = Chest();
                    List<string> lines = PickupStage.Logged(LogType.Log, own.Open);
                    Assert.True(own.dropList.Exists(d => d.isItem && d.itemId == 700), "the item rolled");
                    Assert.True(lines.Exists(l => l.Contains("quest item 700 skipped")), "but not spawned without its quest");
                }
            });
        }

        // Only a floating marker is moved under the chest, its path rising 1 m from there; both
        // kinds start hidden.
        public static void OnlyAFloatingMarkerIsMovedUnderTheChest()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    Row(stage, 1001, 0);
                    GameObject floating = SceneObjects.Make("Floating", new Vector3(3f, 2f, 5f));
                    var path = floating.AddComponent<PathMarker>();
                    GameObject still = SceneObjects.Make("Still", new Vector3(0f, 2.5f, 5f));
                    foreach (GameObject marker in new[] { floating, still })
                    {
                        var chest = SceneObjects.Make(kName, new Vector3(0f, 0.4f, 5f)).AddComponent<TreasureChest>();
                        chest.marker = marker;
                        HostClock.Frames(1, 0.03f);
                        Assert.True(!marker.activeSelf, marker.name + ": hidden at start");
                    }
                    Assert.True(Vector3.Distance(path.pointA, new Vector3(0f, -0.4f, 5f)) < 1e-4f && Vector3.Distance(path.pointB, new Vector3(0f, 0.6f, 5f)) < 1e-4f,
                                "the floating marker's path from 0.8 under the chest, 1 m up: " + path.pointA + " to " + path.pointB);
                    Assert.True(Vector3.Distance(still.transform.position, new Vector3(0f, 2.5f, 5f)) < 1e-4f, "the other stays where it was put");
                }
            });
        }

        // The marker shows while its quest has a count other than 0: each kill refreshes it, the
        // quest's completion hides it again, and an opened chest keeps it hidden.
        public static void ItsMarkerFollowsTheProgressOfItsQuest()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    GameApp app = GameApp.Instance;
                    QuestLog savedLog = app.playerData.questLog;
                    LevelContext savedLevel = app.levelContext;
                    const int kQuest = 900;
                    const int kKill = 7;
                    var quest = new Quest { id = kQuest, chainId = 90, kind = 1, chained = 1 };
                    quest.objectives.Add(new QuestState.Conter("quest.counter.7", kKill, 0, 0, 2));
                    QuestManager.Instance.Add(quest);
                    try
                    {
                        app.playerData.questLog = new QuestLog();
                        app.levelContext = new LevelContext();
                        Row(stage, 1003, 0);
                        var chests = new List<TreasureChest>();
                        foreach (string markerName in new[] { "Marker", "OpenedMarker" })
                        {
                            GameObject marker = SceneObjects.Make(markerName, new Vector3(0f, 2f, 5f));
                            var chest = SceneObjects.Make(kName, new Vector3(0f, 0.4f, 5f)).AddComponent<TreasureChest>();
                            chest.gameObject.tag = TagNames.chest;
                            chest.marker = marker;
                            chest.questId = kQuest;
                            chests.Add(chest);
                        }
                        HostClock.Frames(1, 0.03f);
                        chests[1].opened = true;
                        QuestLog log = app.playerData.questLog;
                        log.Accept(kQuest);
                        Assert.True(!chests[0].marker.activeSelf, "accepted, no count yet: hidden");
                        log.OnCountEvent(kKill);
                        Assert.Equal(1, log.FindActive(kQuest).counters[kKill].current, "the first kill counted");
                        Assert.True(chests[0].marker.activeSelf, "the first kill shows it");
                        Assert.True(!chests[1].marker.activeSelf, "an opened chest's stays hidden");
                        log.OnCountEvent(kKill);
                        Assert.True(log.IsCompleted(kQuest) && !chests[0].marker.activeSelf, "the quest done: hidden again");
                    }
                    finally
                    {
                        QuestManager quests = QuestManager.Instance;
                        quests.quests.Remove(kQuest);
                        quests.chains[quest.chainId].Remove(quest);
                        quests.offers[quest.groupId].Remove(quest);
                        app.playerData.questLog = savedLog;
                        app.levelContext = savedLevel;
                    }
                }
            });
        }

        public static void AChestWithoutConfigurationNeverOpens()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    TreasureChest chest = null;
                    List<string> errors = PickupStage.Logged(LogType.Error, () => chest = Chest("Chest_Unlisted"));
                    Assert.True(errors.Exists(l => l.Contains("no chest configuration")), "logged at start");
                    RecordingConnection net = RecordingConnection.Install(true);
                    try
                    {
                        chest.Open();
                        chest.Open();
                        Assert.Equal(0, net.sent.Count, "nothing announced");
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                    }
                    Assert.True(!chest.opened && chest.dropList.Count == 0, "still closed, nothing rolled");
                }
            });
        }
    }
}
