using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The quest log over definitions the tests add to the quest manager, offline.
    public static class QuestLogTests
    {
        static Quest Define(int id, short chain, short order, int kind, params int[] keysAndRequired)
        {
            var quest = new Quest { id = id, chainId = chain, order = order, kind = kind, chained = 1 };
            for (int i = 0; i + 1 < keysAndRequired.Length; i += 2)
                quest.objectives.Add(new QuestState.Conter("quest.counter." + keysAndRequired[i], keysAndRequired[i], 0,
                    0, keysAndRequired[i + 1]));
            QuestManager.Instance.Add(quest);
            return quest;
        }

        static QuestLog Fresh()
        {
            QuestManager.Instance.Clear();
            GameApp app = GameApp.Instance;
            app.worldState = null;
            app.levelContext = null;
            app.playerData.record.ResetForNewGame();
            app.playerData.itemBag.Reset();
            app.playerData.questLog = new QuestLog();
            return app.playerData.questLog;
        }

        static short Tracked
        {
            get { return GameApp.Instance.playerData.record.trackedChain; }
        }

        public static void AcceptRulesAndRepeats()
        {
            QuestLog log = Fresh();
            Quest once = Define(1, 5, 0, 1, 7, 1);
            once.chained = 0;
            Assert.True(log.Accept(1) != null && Tracked == 5, "accepted; the tracked chain becomes its chain");
            GameApp.Instance.playerData.record.trackedChain = 9;
            Assert.True(log.Accept(1) == null && Tracked == 9 && log.active.Count == 1, "a second accept changes nothing");
            Assert.True(!log.CanAccept(1), "an active quest is refused");
            log.Complete(1);
            Assert.True(!log.CanAccept(1), "repeat days 0: never again");
            once.repeatDays = Quest.kAlwaysRepeat;
            Assert.True(log.CanAccept(1), "127: at once");
            once.repeatDays = 3;
            QuestCompleted record = log.FindCompleted(1);
            record.completedAt = DateTime.Now.AddDays(-2.9);
            Assert.True(!log.CanAccept(1), "3 days: not before three days have passed");
            record.completedAt = DateTime.Now.AddDays(-3.01);
            Assert.True(log.CanAccept(1), "and once they have");
            log.Accept(1);
            log.Complete(1);
            Assert.True(log.completed.Count == 1 && log.FindCompleted(1) == record && (DateTime.Now - record.completedAt).TotalSeconds < 5,
                "completing again refreshes the same record");
            var log2 = EngineHost.CaptureLog(() => Assert.True(!log.CanAccept(99), "an unknown id is refused"));
            Assert.True(log2.Count == 1, "and logged");

            Define(20, 8, 1, 1);
            Define(21, 8, 2, 1);
            Define(22, 8, 2, 1);
            Assert.True(!log.CanAccept(21), "order 2 with its order-1 quest open is refused");
            log.Accept(20);
            log.Complete(20);
            Assert.True(log.CanAccept(21), "an open quest of the same order does not block it");
        }

        // The party's quest rules read the logs of the world's remote players, which the quest
        // replies fill; before the mend they read a list nothing filled.
        public static void ThePartysLogsAreTheWorldsRemotePlayers()
        {
            QuestLog log = Fresh();
            Define(40, 6, 0, 1, 7, 3);
            var world = new WorldState();
            GameApp.Instance.worldState = world;
            try
            {
                var mate = new RemotePlayer();
                mate.data.questLog = new QuestLog();
                var state = new QuestState { questId = 40 };
                state.counters[7] = new QuestState.Conter("quest.counter.7", 7, 0, 0, 3);
                mate.data.questLog.active.Add(state);
                Assert.True(log.FindActiveInParty(40) == null && !log.PartyHasCounter(7), "a figure not in the world is no party");
                world.players.Add(mate);
                Assert.True(log.FindActiveInParty(40) == state, "the remote player's active quest is the party's");
                Assert.True(log.PartyHasCounter(7) && !log.HasCounter(7), "and so is its counter, not the local log's");
            }
            finally
            {
                world.players.Clear();
                GameApp.Instance.worldState = null;
            }
        }

        // What an item quest's release does: its items leave the bag (the collect kind's).
        class BagTakingQuest : Quest
        {
            public override void Release(Dictionary<int, QuestState.Conter> counters)
            {
                foreach (QuestState.Conter counter in counters.Values)
                    Bag.RemoveItems((short)counter.key, counter.current);
            }
        }

        // A party member's quest reply replaces its states in the member's log; releasing them
        // took the member's item counts out of the local player's bag.
        public static void APartyMembersRepliedStatesLeaveTheLocalBagAlone()
        {
            QuestLog log = Fresh();
            var relic = new BagTakingQuest { id = 50, chainId = 9, kind = 5 };
            relic.objectives.Add(new QuestState.Conter("special.relic", 30, 1, 0, 1));
            QuestManager.Instance.Add(relic);
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            bag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 1 };
            var member = new QuestLog();
            QuestState state = member.SetRemoteQuest(50, 1);
            state.counters[30].current = 1;
            member.ClearActive();
            Assert.True(member.active.Count == 0 && bag.CountItems(30) == 1, "the member's states gone, the local relic kept");
            log.Accept(50);
            log.RemoveActive(log.FindActive(50));
            Assert.Equal(0, bag.CountItems(30), "the local player's own quest dropped does release its items");
        }

        public static void CountersKeepWithinTheirRequirement()
        {
            QuestLog log = Fresh();
            Define(1, 4, 0, 1, 7, 5).reporter = 1;
            QuestState state = log.Accept(1);
            state.counters[7].current = 4;
            log.OnCountEvent(7);
            log.OnCountEvent(7);
            Assert.Equal(5, state.counters[7].current, "4 of 5 and two kills end at 5");
            Assert.Equal(QuestState.kMet, state.status, "met, waiting for its report");

            Define(2, 6, 0, 5, 30, 3).reporter = 1;
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            bag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 2 };
            QuestState items = log.Accept(2);
            Assert.Equal(2, items.counters[30].current, "an item quest starts from the items held");
            bag.stock[30].count = 1;
            log.OnItemsChanged(30);
            Assert.Equal(1, items.counters[30].current, "the items held, even when fewer");
            bag.stock[30].count = 8;
            log.OnItemsChanged(30);
            Assert.True(items.counters[30].current == 3 && items.status == QuestState.kMet, "capped at 3 and met");
            bag.stock[30].count = 0;
            log.OnItemsChanged(30);
            Assert.Equal(3, items.counters[30].current, "a full counter is not evaluated again");
        }

        public static void AKillCompletingAChainedQuestAcceptsTheNext()
        {
            QuestLog log = Fresh();
            Define(10, 3, 0, 1, 7, 1);
            Define(11, 3, 1, 1, 8, 2);
            Define(12, 3, 2, 1, 9, 1);
            log.Accept(10);
            log.OnCountEvent(7);
            Assert.True(log.IsCompleted(10) && log.IsActive(11) && !log.IsActive(12), "completed; the next order accepted, not the one after");
            Assert.Equal((short)3, Tracked, "the chain tracked");
            log.OnCountEvent(8);
            log.OnCountEvent(8);
            Assert.True(log.IsCompleted(11) && log.IsActive(12), "and on");
            log.OnCountEvent(9);
            Assert.True(log.IsChainCompleted((short)3) && log.active.Count == 0 && Tracked == 0, "the last quest done: no tracked chain");
        }

        // A chained quest that needs no report and whose items are held at acceptance is done at
        // once and its chain goes on; before, it waited at status 2 for a report it never got, and
        // two such quests of one order accepted each other until the stack ran out.
        public static void AChainedItemQuestHeldAtAcceptIsDoneAtOnce()
        {
            QuestLog log = Fresh();
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            bag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 1 };
            Define(10, 3, 0, 1, 7, 1);
            Define(11, 3, 1, 5, 30, 1);
            Define(12, 3, 2, 1, 8, 1);
            log.Accept(10);
            log.OnCountEvent(7);
            Assert.True(log.IsCompleted(11) && log.IsActive(12) && log.active.Count == 1, "the held items' quest done, the next accepted");
            Assert.Equal((short)3, Tracked, "its chain still tracked");

            log = Fresh();
            bag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 1 };
            Define(20, 4, 0, 5, 30, 1);
            Define(21, 4, 0, 5, 30, 1);
            QuestState state = log.Accept(20);
            Assert.True(state.status == QuestState.kMet && log.IsCompleted(20) && log.IsCompleted(21) && log.active.Count == 0,
                "siblings of one order: each done once, the returned state met");

            log = Fresh();
            bag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 1 };
            Define(20, 4, 0, 5, 30, 1).repeatDays = Quest.kAlwaysRepeat;
            Define(21, 4, 0, 5, 30, 1).repeatDays = Quest.kAlwaysRepeat;
            log.Accept(20);
            Assert.True(log.IsCompleted(20) && log.IsCompleted(21) && log.completed.Count == 2 && log.active.Count == 0,
                "siblings that may repeat at once end too, with one record each");

            log = Fresh();
            bag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 1 };
            Define(30, 5, 0, 5, 30, 1).reporter = 1;
            state = log.Accept(30);
            Assert.True(state.status == QuestState.kMet && log.IsActive(30) && !log.IsCompleted(30), "a quest with a report waits for it, met");
        }

        public static void EventsWalkTheLaterAcceptedFirst()
        {
            QuestLog log = Fresh();
            Define(1, 2, 0, 2, 5, 1).reporter = 1;
            Define(2, 2, 1, 2, 5, 1).reporter = 1;
            Define(3, 7, 0, 1, 6, 1).reporter = 1;
            log.Accept(1);
            log.Accept(2);
            log.Accept(3);
            Assert.Equal((short)2, Tracked, "the first chain tracked");
            log.OnTargetReached(5);
            Assert.True(log.active[0].status == QuestState.kMet && log.active[1].status == QuestState.kMet, "both states reached");
            log.OnCountEvent(6);
            Assert.Equal((short)7, Tracked, "progress tracks its chain");
            var order = new List<int>();
            foreach (QuestState s in log.GroupActiveByChain()[2])
                order.Add(s.questId);
            Assert.Equal("1,2", string.Join(",", order.ConvertAll(i => i.ToString()).ToArray()), "grouped in list order");
        }

        public static void ChainsCycleAndNoticesAreTakenOnce()
        {
            QuestLog log = Fresh();
            Define(1, 7, 0, 4);
            Define(2, 3, 0, 4);
            Define(3, 7, 1, 4);
            Define(4, 9, 0, 4);
            foreach (int id in new[] { 1, 2, 3, 4 })
                log.Accept(id);
            Assert.Equal((short)7, log.NextActiveChain(9), "chains 7, 3, 7, 9: after 9 comes 7");
            Assert.Equal((short)3, log.NextActiveChain(4), "an absent chain counts as the first");
            Assert.True(log.CycleTrackedChain() && Tracked == 3, "cycled from 7 to 3");
            Assert.True(!log.TakeChainReadyNotice(), "no chain ready");
            log.FindActive(2).status = QuestState.kMet;
            Assert.True(log.TakeChainReadyNotice(), "chain 3 is ready");
            Assert.True(!log.TakeChainReadyNotice(), "and answers once");
            log.ResetChain(7);
            Assert.True(!log.IsActive(1) && !log.IsActive(3) && log.active.Count == 2, "a reset returns its chain's quests");
        }

        // Targets and texts of its own, to follow which quest the builders ask.
        class PlacedQuest : Quest
        {
            public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
            {
                var targets = new Dictionary<string, PointList>();
                targets["objective " + id] = new PointList();
                return targets;
            }

            public override PointList GetTurnInPoints()
            {
                return new PointList();
            }

            public override string GetProgressText(Dictionary<int, QuestState.Conter> counters)
            {
                return "p" + id;
            }

            public override string GetObjectiveText(Dictionary<int, QuestState.Conter> counters)
            {
                return "left " + id;
            }

            public override string GetDoneObjectiveText()
            {
                return "met " + id;
            }

            public override string GetSummaryText()
            {
                return "c" + id;
            }
        }

        public static void TextsAndTargetsFollowTheChain()
        {
            QuestLog log = Fresh();
            foreach (int id in new[] { 1, 2, 3 })
            {
                var q = new PlacedQuest { id = id, chainId = 4, order = (short)id, kind = 2, chained = 1, reporter = 1, reporterName = "npc" + id,
                    titleKey = "quest.title." + id, descriptionKey = id == 2 ? "" : "quest.text." + id, rewardTier = 3, chainValue = 70 };
                q.objectives.Add(new QuestState.Conter("", 9, 0, 0, 1));
                QuestManager.Instance.Add(q);
            }
            log.Accept(1);
            log.OnTargetReached(9);
            log.Accept(2);
            Assert.Equal("quest.title.1 Reward tier 3 70", log.GetChainTitle(4) + " " + log.GetChainRewardText(4) + " " + log.GetChainValue(4), "the first quest's");
            Assert.Equal("quest.text.1\n\nquest.text.3", log.GetChainDescription(4), "descriptions, the trailing separator cut");
            Assert.Equal("p1 [00ff00]OK[-]\n\np2 [ff8000]...[-]\n\n", log.GetChainProgress(4), "met and open");
            Assert.Equal("- met 1", log.GetChainObjectiveText(4), "the first active quest's, met");
            log.FindActive(1).counters[9].current = 0;
            Assert.Equal("- left 1", log.GetChainObjectiveText(4), "or what is left");
            log.FindActive(1).counters[9].current = 1;
            Dictionary<string, PointList> targets = log.GetChainTargets(4);
            Assert.True(targets.Count == 1 && targets.ContainsKey("objective 2"), "the first unmet quest's targets");
            log.active.RemoveAt(1);
            targets = log.GetChainTargets(4);
            Assert.True(targets.Count == 1 && targets.ContainsKey("npc1"), "a met quest's turn-in under its reporter");
            Assert.True(log.GetChainTargets(0).Count == 0 && log.GetChainTargets(8).Count == 0 && log.GetChainObjectiveTargets(4) == null, "none");
            Assert.Equal("quest.chain.unknown", log.GetChainTitle(8), "an unknown chain's title");
            GameFlags.Instance.sharedChain = 0;
            Assert.True(log.GetSharedObjectiveText() == "" && log.GetSharedTargets() == null, "no shared chain");
        }

        public static void APairListStopsAtAPartWithoutAColon()
        {
            var cut = new PointList();
            List<KeyValuePair<LogType, string>> lines = EngineHost.CaptureLog(() => cut.Parse("5:6,7"));
            Assert.True(cut.Entries.Count == 1 && cut.Entries[0].point == new Vector2(5f, 6f) && lines.Count == 1,
                "\"5:6,7\" keeps (5, 6), stops at the part 7 and logs it");
        }

        public static void RestoresOfUnknownQuestsAddNothing()
        {
            QuestLog log = Fresh();
            Define(1, 2, 0, 1, 7, 3);
            List<KeyValuePair<LogType, string>> lines = EngineHost.CaptureLog(() =>
            {
                log.RestoreActive(50, 2);
                Assert.True(log.RestoreCompleted(51) == null, "no record for an unknown id");
            });
            Assert.True(log.active.Count == 0 && log.completed.Count == 0 && lines.Count == 2, "nothing added, both logged");
            log.RestoreActive(1, 2);
            QuestState state = log.FindActive(1);
            Assert.True(state.status == 2 && state.counters[7].current == 0 && state.counters[7].required == 3, "the status kept, fresh counters");
            QuestCompleted record = log.RestoreCompleted(1);
            Assert.True(record != null && record.groupId == 0 && record.completedAt == default(DateTime) && !log.IsActive(1),
                "a bare record; the state removed");
            Assert.True(log.RestoreCompleted(1) == null, "a second restore gives nothing");
        }
    }
}
