using System.Collections.Generic;
using TarneEngine;

namespace TarneKits
{
    // The component that runs one chart for its object. The chart is read at Awake from source
    // (a text asset of Game/Content/Machines); a refused text is logged and leaves a machine
    // without states. The start state is entered on the first enable; while the component is
    // disabled nothing runs and events wait.
    public class StatechartFSM : MonoBehaviour
    {
        public TextAsset source;

        Statechart m_Machine;

        public Statechart Machine { get { return m_Machine; } }
        public string ActiveStateName { get { return m_Machine != null ? m_Machine.ActiveStateName : null; } }
        public bool Finished { get { return m_Machine != null && m_Machine.Finished; } }

        // False when the object has no machine.
        public static bool Send(GameObject target, string eventName)
        {
            if (target == null)
                return false;
            var fsm = target.GetComponent<StatechartFSM>();
            if (fsm == null || fsm.m_Machine == null)
                return false;
            fsm.m_Machine.SendEvent(eventName);
            return true;
        }

        public void SendEvent(string eventName)
        {
            if (m_Machine != null)
                m_Machine.SendEvent(eventName);
        }

        public void SendEventAfter(string eventName, float seconds)
        {
            if (m_Machine != null)
                m_Machine.SendEventAfter(eventName, seconds);
        }

        public StringVariable FindStringVariable(string name) { return m_Machine != null ? m_Machine.FindStringVariable(name) : null; }
        public IntVariable FindIntVariable(string name) { return m_Machine != null ? m_Machine.FindIntVariable(name) : null; }
        public FloatVariable FindFloatVariable(string name) { return m_Machine != null ? m_Machine.FindFloatVariable(name) : null; }
        public BoolVariable FindBoolVariable(string name) { return m_Machine != null ? m_Machine.FindBoolVariable(name) : null; }
        public ObjectVariable FindObjectVariable(string name) { return m_Machine != null ? m_Machine.FindObjectVariable(name) : null; }

        // A definition read elsewhere (tests read theirs with their own action classes); takes
        // effect only before the first enable.
        public void Define(ChartDefinition definition)
        {
            Use(new Statechart(definition, gameObject));
        }

        void Use(Statechart machine)
        {
            m_Machine = machine;
            if (machine.UsesLaterPhases && GetComponent<StatechartLaterPhases>() == null)
                gameObject.AddComponent<StatechartLaterPhases>();
        }

        void Awake()
        {
            if (m_Machine != null)
                return;
            ChartDefinition definition = null;
            if (source == null)
                Debug.LogError("statechart " + name + ": no source");
            else
            {
                try
                {
                    definition = ChartParser.Parse(source.name, source.text);
                }
                catch (ChartException e)
                {
                    Debug.LogError(e.Message);
                }
            }
            Use(new Statechart(definition, gameObject));
        }

        void OnEnable()
        {
            if (m_Machine != null)
                m_Machine.Enable();
        }

        void OnDisable()
        {
            if (m_Machine != null)
                m_Machine.Disable();
        }

        void Update()
        {
            m_Machine.Update();
        }
    }

    // The late and fixed phases of the machine on the same object, added only for a chart whose
    // actions use them. The machine itself knows whether its component is enabled.
    public class StatechartLaterPhases : MonoBehaviour
    {
        StatechartFSM m_Owner;

        void Awake()
        {
            m_Owner = GetComponent<StatechartFSM>();
        }

        void LateUpdate()
        {
            if (m_Owner != null && m_Owner.Machine != null)
                m_Owner.Machine.LateUpdate();
        }

        void FixedUpdate()
        {
            if (m_Owner != null && m_Owner.Machine != null)
                m_Owner.Machine.FixedUpdate();
        }
    }
}
