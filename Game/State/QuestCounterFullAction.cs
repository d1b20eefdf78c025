using TarneKits;

namespace TarneGame
{
    // Event A when a quest's counter of the spot's first id is full, else B; once on entry, or
    // every frame (never finishing) when everyFrame is set.
    public class QuestCounterFullAction : StateAction
    {
        // Reset leaves everyFrame as the chart text set it.
        public ChartEvent eventA;
        public ChartEvent eventB;
        public bool everyFrame;

        int m_Key;

        public override void Reset()
        {
            eventA = new ChartEvent(null);
            eventB = new ChartEvent(null);
        }

        void Check()
        {
            Send(GameApp.Instance.playerData.questLog.IsCounterFull(m_Key) ? eventA : eventB);
        }

        public override void OnEnter()
        {
            ExploreItem item = ExploreOwner.Spot(Owner, "QuestCounterFullAction");
            m_Key = item != null && ExploreOwner.HasFirstId(item) ? item.targetIds[0] : 0;
            Check();
            if (!everyFrame)
                Finished = true;
        }

        public override void OnUpdate()
        {
            Check();
        }
    }
}
