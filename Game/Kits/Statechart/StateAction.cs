using TarneEngine;

namespace TarneKits
{
    // One action of a state. The machine creates it from the chart text: Reset first, then the
    // text's fields. Hooks run in the order the state lists its actions; OnUpdate and the two
    // later hooks only while the action is not Finished. OnEvent returning true consumes the event
    // before the state's transition sees it.
    public abstract class StateAction
    {
        public GameObject Owner { get; internal set; }
        public Statechart Machine { get; internal set; }
        bool m_Finished;

        public bool Finished
        {
            get { return m_Finished; }
            set
            {
                if (m_Finished == value)
                    return;
                m_Finished = value;
                // The machine may be calling its one unfinished action alone each frame.
                if (Machine != null)
                    Machine.ActionFinishedChanged();
            }
        }

        public virtual void Reset() { }
        public virtual void OnEnter() { }
        public virtual void OnUpdate() { }
        public virtual void OnLateUpdate() { }
        public virtual void OnFixedUpdate() { }
        public virtual void OnExit() { }
        public virtual bool OnEvent(string name) { return false; }

        // Sends the event when it is set.
        protected void Send(ChartEvent chartEvent)
        {
            if (chartEvent != null && chartEvent.IsSet)
                Machine.SendEvent(chartEvent.Name);
        }
    }
}
