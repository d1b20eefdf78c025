namespace TarneKits
{
    // Sends eventName on entry, or after delay seconds of game time.
    public class SendEventAction : StateAction
    {
        public ChartEvent eventName;
        public FloatValue delay;

        public override void Reset()
        {
            eventName = new ChartEvent(null);
            delay = new FloatValue(0f);
        }

        public override void OnEnter()
        {
            Finished = true;
            if (!eventName.IsSet)
                return;
            if (delay.Value > 0f)
                Machine.SendEventAfter(eventName.Name, delay.Value);
            else
                Machine.SendEvent(eventName.Name);
        }
    }
}
