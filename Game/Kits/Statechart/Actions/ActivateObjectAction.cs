using TarneEngine;

namespace TarneKits
{
    // Activates or deactivates target (the owner when unset), with its children when recursive;
    // with resetOnExit the object gets its former state back when the state is left.
    public class ActivateObjectAction : StateAction
    {
        public GameObjectValue target;
        public BoolValue activate;
        public bool recursive;
        public bool resetOnExit;

        GameObject m_Changed;
        bool m_WasActive;

        public override void Reset()
        {
            target = new GameObjectValue((string)null);
            activate = new BoolValue(true);
            recursive = true;
            resetOnExit = false;
        }

        public override void OnEnter()
        {
            Finished = true;
            GameObject go = target.IsSet ? target.Value : Owner;
            m_Changed = go;
            if (go == null)
            {
                Debug.LogWarning("statechart " + Machine.Name + ": ActivateObjectAction has no object");
                return;
            }
            m_WasActive = go.activeSelf;
            Apply(go, activate.Value);
        }

        public override void OnExit()
        {
            if (resetOnExit && m_Changed != null)
                Apply(m_Changed, m_WasActive);
            m_Changed = null;
        }

        void Apply(GameObject go, bool state)
        {
            if (recursive)
                go.SetActiveRecursively(state);
            else
                go.SetActive(state);
        }
    }
}
