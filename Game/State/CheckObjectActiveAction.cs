using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Event A when the object (unset: the owner spot's content) is active, else B.
    public class CheckObjectActiveAction : StateAction
    {
        public GameObjectValue target;
        public ChartEvent eventA;
        public ChartEvent eventB;

        public override void Reset()
        {
            target = new GameObjectValue((string)null);
            eventA = new ChartEvent(null);
            eventB = new ChartEvent(null);
        }

        public override void OnEnter()
        {
            GameObject go = null;
            if (target.IsSet)
                go = target.Value;
            else
            {
                ExploreItem item = ExploreOwner.Spot(Owner, "CheckObjectActiveAction");
                if (item != null)
                    go = item.content;
            }
            Send(go != null && go.activeSelf ? eventA : eventB);
        }
    }
}
