using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The pair lists of quest and configuration data (a part without a colon logs: QuestLogTests).
    [PureManaged]
    public static class QuestRecordsTests
    {
        public static void PairsUntilAPartWithoutAColon()
        {
            var list = new PointList();
            list.Parse("3:4,10:-2");
            Assert.Equal(2, list.Entries.Count, "two pairs");
            Assert.True(list.Entries[0].point == new Vector2(3f, 4f) && list.Entries[1].point == new Vector2(10f, -2f), "(3, 4) and (10, -2)");
            var empty = new PointList();
            empty.Parse("");
            empty.Parse(null);
            Assert.Equal(0, empty.Entries.Count, "nothing from an empty text");
            Assert.Throws<FormatException>(() => new PointList().Parse("a:1"), "a piece that is not a number fails");
        }

        public static void RecordsStartEmpty()
        {
            var state = new QuestState();
            Assert.True(state.counters.Count == 0 && !state.noticeShown && state.status == 0, "a state with no counters");
            var done = new QuestCompleted();
            Assert.True(done.groupId == 0 && done.completedAt == default(DateTime), "a record with group 0 and the zero date");
            var counter = new QuestState.Conter();
            Assert.True(counter.name == "" && counter.IsFull, "a counter of 0 of 0 is full");
        }
    }
}
