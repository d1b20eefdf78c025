using TarneEngine;

namespace TarneKits
{
    // Finishes after seconds of game time, sending finishEvent when it is set.
    public class WaitAction : StateAction
    {
        public FloatValue seconds;
        public ChartEvent finishEvent;

        float m_Start;

        public override void Reset()
        {
            seconds = new FloatValue(1f);
            finishEvent = new ChartEvent(null);
        }

        public override void OnEnter()
        {
            m_Start = Time.time;
            if (seconds.Value <= 0f)
                Finish();
        }

        public override void OnUpdate()
        {
            if (Time.time - m_Start >= seconds.Value)
                Finish();
        }

        void Finish()
        {
            Finished = true;
            Send(finishEvent);
        }
    }
}
