using TarneEngine;

namespace TarneKits
{
    // Sends eventName when a touch begins while its state is active; a touch already down on entry
    // does not count. Never finishes.
    public class TapEventAction : StateAction
    {
        public ChartEvent eventName;

        public override void Reset()
        {
            eventName = new ChartEvent(null);
        }

        public override void OnUpdate()
        {
            int count = Input.touchCount;
            for (int i = 0; i < count; ++i)
                if (Input.GetTouch(i).phase == TouchPhase.Began)
                {
                    Send(eventName);
                    return;
                }
        }
    }
}
