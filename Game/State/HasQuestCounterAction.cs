using TarneKits;

namespace TarneGame
{
    // Event A while some quest under way counts the key, else B; once on entry, or every frame
    // (never finishing) when everyFrame is set.
    public class HasQuestCounterAction : StateAction
    {
        // Reset leaves the key and everyFrame as the chart text set them.
        public IntValue key = new IntValue(0);
        public ChartEvent eventA;
        public ChartEvent eventB;
        public bool everyFrame;

        public override void Reset()
        {
            eventA = new ChartEvent(null);
            eventB = new ChartEvent(null);
        }

        void Check()
        {
            Send(GameApp.Instance.playerData.questLog.HasCounter(key.Value) ? eventA : eventB);
        }

        public override void OnEnter()
        {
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
