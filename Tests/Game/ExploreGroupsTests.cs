using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Explore groups: the group number in the name, the first roll while the quest is under way,
    // the same spots on re-entry with dormant spots rolled again, reactivation, and faulty spots.
    public static class ExploreGroupsTests
    {
        const int kQuest = 880;

        sealed class Setup : System.IDisposable
        {
            readonly QuestState state;
            readonly byte savedLevel = GameApp.Instance.GetWorldState().levelId;

            public Setup(bool questActive)
            {
                var quest = new Quest { id = kQuest, kind = 5 };
                QuestManager.Instance.quests[kQuest] = quest;
                state = new QuestState { quest = quest, questId = kQuest, status = QuestState.kAccepted };
                if (questActive)
                    GameApp.Instance.playerData.questLog.active.Add(state);
                // A scene of its own, so that no other test's records meet these.
                GameApp.Instance.GetWorldState().levelId = 251;
            }

            public void Activate() { GameApp.Instance.playerData.questLog.active.Add(state); }

            public void Dispose()
            {
                GameApp.Instance.playerData.questLog.active.Remove(state);
                QuestManager.Instance.quests.Remove(kQuest);
                GameApp.Instance.GetWorldState().RemoveExploreBlock(12);
                GameApp.Instance.GetWorldState().levelId = savedLevel;
            }
        }

        static ExploreItemGroup Group(string name, float chance, int spots)
        {
            GameObject root = SceneObjects.Make(name);
            root.tag = TagNames.exploreGroup;
            // Added after the spots, and decided by hand rather than by its start.
            for (int i = 0; i < spots; ++i)
            {
                GameObject spot = SceneObjects.Make("Spot" + i);
                spot.transform.parent = root.transform;
                GameObject content = SceneObjects.Make("Content" + i);
                content.transform.parent = spot.transform;
                var item = spot.AddComponent<ExploreItem>();
                item.content = content;
                item.targetIds = new[] { 40 + i };
                item.chances = new[] { chance };
                item.questId = kQuest;
                item.index = (byte)i;
            }
            var group = root.AddComponent<ExploreItemGroup>();
            group.enabled = false;
            return group;
        }

        static ExploreItemStates Recorded(int spot)
        {
            return GameApp.Instance.GetWorldState().EnsureCurrentSceneInfo(12).items[(byte)spot].state;
        }

        public static void TheGroupNumberIsTheLastPieceOfTheName()
        {
            var cases = new[] {
                new { name = "ExploreGroup_12", ok = true, index = 12 }, new { name = "ExploreGroup_12 (1)", ok = true, index = 12 },
                new { name = "Group_7_255", ok = true, index = 255 }, new { name = "Group_256", ok = false, index = 0 },
                new { name = "Group_", ok = false, index = 0 }, new { name = "Group_x", ok = false, index = 0 }, new { name = "Group_-1", ok = false, index = 0 },
            };
            foreach (var c in cases)
            {
                byte index;
                Assert.Equal(c.ok, ExploreItemGroup.ParseGroupIndex(c.name, out index), c.name);
                if (c.ok)
                    Assert.Equal((byte)c.index, index, c.name);
            }
        }

        public static void TheFirstRollShowsSpotsOnlyWhileTheQuestIsUnderWay()
        {
            SceneObjects.Run(() => {
                using (new Setup(true))
                {
                    ExploreItemGroup never = Group("Explore_12", 0f, 3);
                    never.Decide();
                    for (int i = 0; i < 3; ++i)
                        Assert.Equal(ExploreItemStates.Closed, Recorded(i), "chance 0: spot " + i + " empty");
                    GameApp.Instance.GetWorldState().RemoveExploreBlock(12);
                    ExploreItemGroup always = Group("Explore_12", 1.01f, 2);
                    always.Decide();
                    Assert.Equal(ExploreItemStates.Open, Recorded(0), "a chance above every draw: present");
                    Assert.True(always.transform.GetChild(0).GetComponent<ExploreItem>().content.activeSelf, "its content shown");
                }
            });
        }

        public static void ReEntryKeepsTheSpotsAndRollsOnlyDormantOnes()
        {
            SceneObjects.Run(() => {
                using (var setup = new Setup(false))
                {
                    ExploreItemGroup group = Group("Explore_12 (1)", 1.01f, 2);
                    group.Decide();
                    Assert.Equal(ExploreItemStates.Taken, Recorded(0), "no quest: dormant");
                    Assert.True(!group.transform.GetChild(0).gameObject.activeSelf, "and hidden");
                    group.Decide();
                    Assert.Equal(ExploreItemStates.Taken, Recorded(0), "re-entry without the quest: still dormant");
                    setup.Activate();
                    group.Decide();
                    Assert.Equal(ExploreItemStates.Open, Recorded(0), "the quest under way: the dormant spot rolled again");
                    Assert.True(group.transform.GetChild(0).gameObject.activeSelf, "and its object active again");
                    GameApp.Instance.GetWorldState().SetExploreItemState(12, 1, ExploreItemStates.Closed, kQuest);
                    group.Decide();
                    Assert.Equal(ExploreItemStates.Closed, Recorded(1), "an empty spot is not rolled again");
                }
            });
        }

        // A spot rolled present again puts its collect quest's point back to 0; another target's
        // point keeps its value.
        public static void ARolledSpotResetsItsQuestPoint()
        {
            SceneObjects.Run(() => {
                using (var setup = new Setup(false))
                {
                    var quest = new CollectQuest(kQuest) { kind = 5 };
                    var mine = new PointList();
                    mine.Parse("1:1,2:2");
                    var other = new PointList();
                    other.Parse("3:3");
                    quest.targets.Add(new CollectTarget { itemId = 40, count = 1, points = mine });
                    quest.targets.Add(new CollectTarget { itemId = 77, count = 1, points = other });
                    QuestManager.Instance.quests[kQuest] = quest;
                    ExploreItemGroup group = Group("Explore_12", 1.01f, 1);
                    group.transform.GetChild(0).GetComponent<ExploreItem>().targetElement = 1;
                    group.Decide();
                    mine.entries[1].Value = 1;
                    other.entries[0].Value = 1;
                    setup.Activate();
                    group.Decide();
                    Assert.Equal(ExploreItemStates.Open, Recorded(0), "the dormant spot rolled present");
                    Assert.Equal(0, mine.entries[1].value, "its point back to 0");
                    Assert.Equal(1, other.entries[0].value, "another target's point kept");
                }
            });
        }

        public static void AFaultySpotIsLoggedAndTheOthersStillApply()
        {
            SceneObjects.Run(() => {
                using (new Setup(true))
                {
                    ExploreItemGroup group = Group("Explore_12", 1.01f, 3);
                    Object.DestroyImmediate(group.transform.GetChild(1).GetComponent<ExploreItem>());
                    group.transform.GetChild(2).GetComponent<ExploreItem>().chances = new float[0];
                    List<string> errors = PickupStage.Logged(LogType.Error, group.Decide);
                    Assert.True(errors.Exists(l => l.StartsWith("ExploreItemGroup Explore_12: spot 1") && l.Contains("no explore item")), "the spot without an item");
                    Assert.True(errors.Exists(l => l.Contains("spot 2") && l.Contains("no chances")), "the spot without chances");
                    Assert.Equal(ExploreItemStates.Open, Recorded(0), "the good spot applied");
                    Assert.Equal(3, group.states.Count, "a state for every child");
                    ExploreItemGroup bad = Group("Explore_x", 1.01f, 1);
                    errors = PickupStage.Logged(LogType.Error, bad.Decide);
                    Assert.True(errors.Exists(l => l.StartsWith("ExploreItemGroup Explore_x: the name")), "a bad name logged");
                    Assert.Equal(0, bad.states.Count, "and the group left as it is");
                    Assert.True(bad.transform.GetChild(0).GetComponent<ExploreItem>().content.activeSelf, "its spot untouched");
                }
            });
        }

        static void Receive(short opcode, params byte[] payload)
        {
            NetReply reply = NetReply.Create(opcode);
            reply.opcode = opcode;
            reply.Deserialize(payload);
            reply.Handle();
        }

        // The host's states (191) reach the tagged group of the block only: it first shows the
        // states of its own last roll, so a spot the host does not name keeps its kept state.
        public static void TheHostsStatesReachTheTaggedGroupOverItsKeptStates()
        {
            SceneObjects.Run(() => {
                using (new Setup(true))
                {
                    ExploreItemGroup group = Group("Explore_12", 1.01f, 2);
                    group.Decide();
                    group.states[1] = ExploreItemStates.Taken;
                    WorldState world = GameApp.Instance.GetWorldState();
                    world.RemoveExploreBlock(12);
                    ExploreItemGroup untagged = Group("Explore_12 (2)", 1.01f, 1);
                    untagged.gameObject.tag = "Untagged";
                    untagged.groupIndex = 12;
                    Assert.True(WorldState.FindExploreGroup(12) == group, "found by the tag and the block id");
                    // Block 12, one state: spot 0 empty, the quest's code.
                    Receive(191, 12, 1, 0, kQuest >> 8, kQuest & 0xFF, (byte)ExploreItemStates.Closed);
                    ExploreItem spot0 = group.transform.GetChild(0).GetComponent<ExploreItem>();
                    ExploreItem spot1 = group.transform.GetChild(1).GetComponent<ExploreItem>();
                    Assert.True(Recorded(0) == ExploreItemStates.Closed && !spot0.content.activeSelf, "the host's empty spot recorded and shown empty");
                    Assert.True(!spot1.gameObject.activeSelf, "the spot the host did not name keeps its kept state: taken");
                    Assert.True(untagged.transform.GetChild(0).GetComponent<ExploreItem>().content.activeSelf, "an untagged group is not the block's");
                }
            });
        }

        // The server's layout of a block (168) on the room's maker: the tagged group shows what
        // its last roll kept, then rolls its spots anew and shows them, and the block's states go
        // back (165) as recorded.
        public static void TheSessionsLayoutRollsTheTaggedGroupOverItsKeptStates()
        {
            SceneObjects.Run(() => {
                using (new Setup(true))
                {
                    ExploreItemGroup group = Group("Explore_12", 1.01f, 2);
                    group.Decide();
                    group.states[1] = ExploreItemStates.Taken;
                    GameApp.Instance.GetWorldState().RemoveExploreBlock(12);
                    RecordingConnection connection = RecordingConnection.Install(true);
                    var log = new List<string>();
                    Application.RegisterLogCallback((text, trace, type) => log.Add(text));
                    try
                    {
                        Receive(168, 12);
                    }
                    finally
                    {
                        Application.RegisterLogCallback(null);
                        RecordingConnection.Uninstall();
                    }
                    int kept = log.FindIndex(l => l.Contains("Explore_12 shows its kept states"));
                    int rolled = log.FindIndex(l => l.Contains("12: quest " + kQuest));
                    Assert.True(kept >= 0 && rolled > kept, "the kept states first, then the roll: " + string.Join("|", log.ToArray()));
                    Assert.True(Recorded(0) == ExploreItemStates.Open && Recorded(1) == ExploreItemStates.Open
                                && group.transform.GetChild(1).gameObject.activeSelf, "both spots rolled present and shown, the kept taken one too");
                    var answer = connection.sent.Count == 1 ? connection.sent[0] as ExploreGroupStatesRequest : null;
                    Assert.True(answer != null && answer.GroupKey == 12 && answer.Slots.Count == 2
                                && answer.Flags.TrueForAll(f => f == (int)ExploreItemStates.Open), "the block's states sent back");
                    // A layout that comes before a group's start still finds it by its number.
                    Object.DestroyImmediate(group.gameObject);
                    GameApp.Instance.GetWorldState().RemoveExploreBlock(12);
                    ExploreItemGroup early = Group("Explore_12", 1.01f, 1);
                    connection = RecordingConnection.Install(true);
                    try
                    {
                        Receive(168, 12);
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                    }
                    Assert.True(Recorded(0) == ExploreItemStates.Open && early.transform.GetChild(0).GetComponent<ExploreItem>().content.activeSelf,
                                "the undecided group laid out under its own number");
                }
            });
        }

        // A chained collect quest taken when its chain advances: offline the groups weigh their
        // dormant spots against it at once; online the server hears of it (191) instead.
        public static void ACollectQuestFollowingInItsChainBindsTheGroups()
        {
            foreach (bool online in new[] { false, true })
                SceneObjects.Run(() => {
                    GameApp app = GameApp.Instance;
                    QuestLog saved = app.playerData.questLog;
                    byte savedLevel = app.GetWorldState().levelId;
                    RecordingConnection connection = null;
                    try
                    {
                        QuestManager.Instance.Clear();
                        app.playerData.questLog = new QuestLog();
                        app.GetWorldState().levelId = 251;
                        var kill = new Quest { id = kQuest - 1, chainId = 41, order = 0, kind = 1, chained = 1 };
                        kill.objectives.Add(new QuestState.Conter("quest.counter.7", 7, 0, 0, 1));
                        QuestManager.Instance.Add(kill);
                        var collect = new Quest { id = kQuest, chainId = 41, order = 1, kind = 5, chained = 1 };
                        collect.objectives.Add(new QuestState.Conter("quest.counter.55", 55, 0, 0, 1));
                        QuestManager.Instance.Add(collect);
                        app.playerData.questLog.Accept(kQuest - 1);
                        ExploreItemGroup group = Group("Explore_12", 1.01f, 1);
                        group.Decide();
                        Assert.Equal(ExploreItemStates.Taken, Recorded(0), "before the collect quest: dormant");
                        connection = RecordingConnection.Install(online);
                        app.playerData.questLog.OnCountEvent(7);
                        Assert.True(app.playerData.questLog.IsActive(kQuest), "the chain's collect quest taken");
                        bool told = connection.Lines.Exists(l => l == "191 value=" + kQuest);
                        if (online)
                            Assert.True(told && Recorded(0) == ExploreItemStates.Taken, "online: 191 sent, the spot left to the server: " + string.Join("|", connection.Lines.ToArray()));
                        else
                            Assert.True(!told && Recorded(0) == ExploreItemStates.Open && group.transform.GetChild(0).gameObject.activeSelf,
                                        "offline: the dormant spot rolled again and shown");
                    }
                    finally
                    {
                        if (connection != null)
                            RecordingConnection.Uninstall();
                        GameApp.Instance.GetWorldState().RemoveExploreBlock(12);
                        QuestManager.Instance.Clear();
                        app.playerData.questLog = saved;
                        app.GetWorldState().levelId = savedLevel;
                    }
                });
        }
    }
}
