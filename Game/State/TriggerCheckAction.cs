using TarneKits;

namespace TarneGame
{
    // Event A when the owner's trigger zone takes its check, else B (also without a zone).
    public class TriggerCheckAction : StateAction
    {
        public ChartEvent eventA;
        public ChartEvent eventB;

        public override void Reset()
        {
            eventA = new ChartEvent(null);
            eventB = new ChartEvent(null);
        }

        public override void OnEnter()
        {
            var zone = Owner.GetComponent<TriggerZone>();
            Send(zone != null && zone.OnEnter() ? eventA : eventB);
        }
    }
}
