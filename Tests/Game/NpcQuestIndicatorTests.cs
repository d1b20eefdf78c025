using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The marker a character shows over the quests it gives and takes back, and the content's
    // two quests built from their tables.
    public static class NpcQuestIndicatorTests
    {
        const short kNpc = 1;

        static QuestLog Fresh()
        {
            QuestManager.Instance.Clear();
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.playerData.questLog = new QuestLog();
            return app.playerData.questLog;
        }

        static Quest Define(Quest q, short giver, short reporter, short group)
        {
            q.giver = giver;
            q.reporter = reporter;
            q.groupId = group;
            q.chainId = (short)(100 + q.id);
            QuestManager.Instance.Add(q);
            return q;
        }

        static NpcQuestIndicator Indicator()
        {
            GameObject go = SceneObjects.Make("WorldNpc");
            var indicator = go.AddComponent<NpcQuestIndicator>();
            GameConfig.Instance.npcs["WorldNpc"] = new NpcConfig { id = kNpc, name = "WorldNpc", text3 = "npc.world.greeting", points = new PointList() };
            indicator.CollectTopics();
            return indicator;
        }

        static void Dispose(NpcQuestIndicator indicator)
        {
            Object.DestroyImmediate(indicator.gameObject);
            QuestManager.Instance.Clear();
            GameConfig.Instance.npcs.Remove("WorldNpc");
        }

        public static void ReadyWinsThenAvailableThenInProgress()
        {
            QuestLog log = Fresh();
            Define(new ReportQuest(1), kNpc, 9, 1);
            var both = (TallyQuest)Define(new TallyQuest(2), kNpc, kNpc, 2);
            both.targets.Add(new TallyTarget { targetId = 4, count = 2, points = new PointList() });
            Define(new ReportQuest(3), 9, kNpc, 3);
            Define(new ReportQuest(4), 9, 9, 1);
            NpcQuestIndicator indicator = Indicator();
            try
            {
                Assert.Equal("1:1 2:3 3:2", string.Join(" ", indicator.questTopics.ConvertAll(t => t.questId + ":" + t.relation).ToArray()),
                    "gives, both, takes back; the stranger's quest is not listed");
                Assert.True(indicator.topics.Count == 1 && indicator.topics[0] == 0, "a topic text");
                Assert.Equal(1, indicator.ChooseMarker(log, "waiting"), "two quests to accept");
                log.Accept(2);
                Assert.Equal(1, indicator.ChooseMarker(log, "waiting"), "quest 1 still to accept wins over the one under way");
                log.Accept(1);
                log.Complete(1);
                Assert.Equal(2, indicator.ChooseMarker(log, "waiting"), "done and not repeatable: the one under way shows");
                log.FindActive(2).counters[4].current = 2;
                Assert.Equal(3, indicator.ChooseMarker(log, "waiting"), "ready to hand in wins");
                Assert.Equal(4, indicator.ChooseMarker(log, NpcQuestIndicator.kErrandState), "an errand wins over all");
                log.Complete(2);
                Assert.Equal(0, indicator.ChooseMarker(log, "waiting"), "everything done, nothing to accept: no marker");
            }
            finally
            {
                Dispose(indicator);
            }
        }

        public static void AnUnreachedVisitTargetIsAnErrand()
        {
            QuestLog log = Fresh();
            var visit = (VisitQuest)Define(new VisitQuest(5), 9, 9, 5);
            visit.targetId = kNpc;
            visit.points = new PointList();
            NpcQuestIndicator indicator = Indicator();
            try
            {
                QuestState state = log.Accept(5);
                Assert.Equal(4, indicator.ChooseMarker(log, ""), "the visit's target");
                state.counters[kNpc].current = 1;
                Assert.Equal(0, indicator.ChooseMarker(log, ""), "reached: no longer");
            }
            finally
            {
                Dispose(indicator);
            }
        }

        public static void TheLevelRefreshesEachCharactersMarker()
        {
            QuestLog log = Fresh();
            Define(new ReportQuest(1), kNpc, 9, 1);
            NpcQuestIndicator indicator = Indicator();
            indicator.gameObject.AddComponent<TriggerZone>();
            GameApp app = GameApp.Instance;
            LevelContext previous = app.levelContext;
            app.levelContext = new LevelContext();
            var npc = new Npc { number = kNpc };
            npc.gameObject = indicator.gameObject;
            app.levelContext.npcs[kNpc] = npc;
            try
            {
                Assert.Equal(0, indicator.MarkerState, "nothing shown yet");
                app.levelContext.RefreshNpcQuestMarkers();
                Assert.Equal(1, indicator.MarkerState, "a quest to accept");
                log.Accept(1);
                app.levelContext.RefreshNpcQuestMarkers();
                Assert.Equal(0, indicator.MarkerState, "taken: nothing more to give");
            }
            finally
            {
                app.levelContext = previous;
                Dispose(indicator);
            }
        }

        public static void TheHeroEnteringTheZoneSendsInteractOncePerEntryAndLeftOnceOut()
        {
            StatechartFSM fsm = ChartFixture.Make("machine N\nstart Idle\nstate Idle\n on Interact -> Talk\n on Left -> Gone\nstate Talk\n on back -> Idle\nstate Gone\n on Interact -> Talk\n");
            var zone = fsm.gameObject.AddComponent<TriggerZone>();
            GameObject hero = SceneObjects.Make("Hero");
            hero.layer = LayerNumbers.playerBodyLayer;
            var body = hero.AddComponent<BoxCollider>();
            var other = SceneObjects.Make("Crate").AddComponent<BoxCollider>();
            try
            {
                zone.OnTriggerEnter(other);
                Assert.Equal("Idle", fsm.ActiveStateName, "another object starts nothing");
                zone.OnTriggerEnter(body);
                Assert.Equal("Talk", fsm.ActiveStateName, "the hero starts the talk");
                fsm.SendEvent("back");
                zone.OnTriggerEnter(body);
                Assert.Equal("Idle", fsm.ActiveStateName, "a second collider of one stay does not");
                zone.OnTriggerExit(body);
                Assert.Equal("Idle", fsm.ActiveStateName, "one of two colliders out: still there");
                zone.OnTriggerExit(body);
                Assert.Equal("Gone", fsm.ActiveStateName, "the last out: Left");
                zone.OnTriggerEnter(body);
                Assert.Equal("Talk", fsm.ActiveStateName, "a new entry does");
                Assert.True(!SceneObjects.Make("Bare").AddComponent<TriggerZone>().OnEnter(), "no machine: false");
            }
            finally
            {
                ChartFixture.Destroy(fsm);
                Object.DestroyImmediate(hero);
                Object.DestroyImmediate(other.gameObject);
            }
        }

        public static void TheContentQuestsBuild()
        {
            SaveFixture.LoadTables(GameConfig.SpecialItemTable, GameConfig.NpcTable, 29, 30, 34);
            GameConfig config = GameConfig.Instance;
            config.npcs.Clear();
            config.LoadNpcs();
            config.specialItemsById.Clear();
            config.specialItemsByName.Clear();
            config.LoadSpecialItems();
            try
            {
                QuestManager.CreateQuestHandlers();
                var kill = QuestManager.Instance.Get(1) as TallyQuest;
                Assert.True(kill != null && kill.giver == 1 && kill.reporter == 1, "quest 1: a tally quest given and taken back by the World NPC");
                Assert.True(kill.targets[0].count == 5 && kill.targets[0].targetId == (short)EnemyType.Trooper, "five troopers");
                Assert.True(kill.reward.experience > 0 && kill.reward.money > 0 && kill.reward.items.Count == 1
                    && kill.reward.items[0].itemId == config.specialItemsByName["special.potion"].id, "experience, money and a potion");
                var relic = QuestManager.Instance.Get(2) as CollectQuest;
                Assert.True(relic != null && relic.giver == 2 && relic.targets.Count == 1 && relic.targets[0].count == 1, "quest 2: the Area1 NPC's relic");
                Assert.Equal("Defeat troopers 0/5", kill.GetObjectiveText(null), "the objective's counter");
            }
            finally
            {
                QuestManager.Instance.Clear();
            }
        }
    }
}
