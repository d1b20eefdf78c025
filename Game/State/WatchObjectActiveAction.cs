using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Looks at the target at most every 0.3 s: its active state into the bool variable, the active
    // event while it is active; after 3 s in the state the timeout event on every frame.
    public class WatchObjectActiveAction : StateAction
    {
        const float kCheckSeconds = 0.3f;
        const float kTimeoutSeconds = 3f;
        const float kNeverChecked = -999f;

        public GameObjectValue target;
        public ChartEvent activeEvent;
        public ChartEvent timeoutEvent;
        public BoolValue active;
        public bool everyFrame;

        float m_LastCheck = kNeverChecked;
        float m_Start;

        public override void Reset()
        {
            target = new GameObjectValue((string)null);
            activeEvent = new ChartEvent(null);
            timeoutEvent = new ChartEvent(null);
            active = new BoolValue(false);
            everyFrame = false;
            m_LastCheck = kNeverChecked;
            m_Start = Time.time;
        }

        public override void OnEnter()
        {
            m_LastCheck = kNeverChecked;
            m_Start = Time.time;
            Check();
            if (!everyFrame)
                Finished = true;
        }

        public override void OnUpdate()
        {
            if (Time.time - m_Start > kTimeoutSeconds)
                Send(timeoutEvent);
            Check();
        }

        void Check()
        {
            float now = Time.time;
            if (now - m_LastCheck <= kCheckSeconds)
                return;
            m_LastCheck = now;
            GameObject go = target.IsSet ? target.Value : null;
            bool isActive = go != null && go.activeSelf;
            active.Store(isActive);
            if (isActive)
                Send(activeEvent);
        }
    }
}
