using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneKits
{
    public sealed class ChartState
    {
        static readonly StateAction[] s_NoActions = new StateAction[0];
        static readonly ChartTransition[] s_NoTransitions = new ChartTransition[0];

        public readonly string Name;
        public readonly bool Final;

        public ChartState(string name, bool final)
        {
            Name = name;
            Final = final;
            Actions = s_NoActions;
            Transitions = s_NoTransitions;
        }

        // Arrays, not lists: the frame walks them for every machine.
        public StateAction[] Actions { get; internal set; }
        public ChartTransition[] Transitions { get; internal set; }

        public ChartTransition FindTransition(string eventName)
        {
            for (int i = 0; i < Transitions.Length; ++i)
                if (Transitions[i].Event == eventName)
                    return Transitions[i];
            return null;
        }
    }

    public sealed class ChartTransition
    {
        public readonly string Event;
        public readonly ChartState Target;

        public ChartTransition(string eventName, ChartState target)
        {
            Event = eventName;
            Target = target;
        }
    }

    // A running machine of one owner, built from a ChartDefinition. Events sent while a hook runs
    // (or while the machine is disabled) wait in a queue and are handled in order once the hooks'
    // pass is over; otherwise an event is handled when sent.
    public sealed class Statechart
    {
        public const string FinishedEvent = "FINISHED";
        public const string FinishedMessage = "OnStatechartFinished";
        public const int MaxTransitionsPerFrame = 64;

        enum Hook
        {
            Enter,
            Update,
            LateUpdate,
            FixedUpdate,
            Exit,
            Event,
        }

        struct DelayedEvent
        {
            public string Name;
            public float Due;
            public ChartState State;
        }

        readonly string m_Name;
        readonly GameObject m_Owner;
        readonly List<ChartState> m_States = new List<ChartState>();
        readonly ChartState m_Start;
        readonly Dictionary<string, ChartVariable> m_Variables = new Dictionary<string, ChartVariable>();
        readonly HashSet<string> m_MissingReported = new HashSet<string>();
        readonly Queue<string> m_Queue = new Queue<string>();
        int m_Queued; // m_Queue.Count, read every frame without the generic call
        readonly List<DelayedEvent> m_Delayed = new List<DelayedEvent>();
        ChartState m_Active;
        // The one unfinished action of the active state and its index, while the machine runs
        // and no delayed event waits: each frame's update then calls it without the checks and
        // the walk. Set by a walk that found one running; null again on any change of a Finished
        // flag, the state, the enable, a stop, or an event sent or delayed.
        StateAction m_OnlyRunning;
        int m_OnlyRunningIndex;
        bool m_Enabled;
        bool m_Started;
        bool m_Stopped;
        bool m_Draining;
        bool m_FinishedSent;
        int m_PassDepth;
        int m_Walking = -1; // the action in its update, late or fixed hook; -1 outside those walks
        int m_TransitionFrame = -1;
        int m_TransitionCount;

        // A null definition (a refused text) makes a machine without states.
        public Statechart(ChartDefinition definition, GameObject owner)
        {
            m_Owner = owner;
            m_Name = definition != null ? definition.Name : (owner != null ? owner.name : "");
            if (definition == null)
                return;
            foreach (ChartVariableDefinition variable in definition.Variables)
                m_Variables.Add(variable.Name, CreateVariable(variable));
            foreach (ChartStateDefinition state in definition.States)
                m_States.Add(new ChartState(state.Name, state.Final));
            for (int i = 0; i < m_States.Count; ++i)
            {
                ChartStateDefinition state = definition.States[i];
                var transitions = new ChartTransition[state.Transitions.Count];
                for (int t = 0; t < transitions.Length; ++t)
                    transitions[t] = new ChartTransition(state.Transitions[t].Event, FindState(state.Transitions[t].Target));
                m_States[i].Transitions = transitions;
                var actions = new StateAction[state.Actions.Count];
                for (int a = 0; a < actions.Length; ++a)
                    actions[a] = CreateAction(m_States[i], state.Actions[a]);
                m_States[i].Actions = actions;
            }
            m_Start = FindState(definition.Start);
            foreach (ChartStateDefinition state in definition.States)
                foreach (ChartActionDefinition action in state.Actions)
                    if (Overrides(action.ActionType, "OnLateUpdate") || Overrides(action.ActionType, "OnFixedUpdate"))
                        UsesLaterPhases = true;
        }

        static bool Overrides(Type type, string hook)
        {
            return type.GetMethod(hook, Type.EmptyTypes).DeclaringType != typeof(StateAction);
        }

        public string Name { get { return m_Name; } }
        public GameObject Owner { get { return m_Owner; } }
        public IList<ChartState> States { get { return m_States; } }
        public ChartState ActiveState { get { return m_Active; } }
        public string ActiveStateName { get { return m_Active != null ? m_Active.Name : null; } }
        // Set once a final state is entered.
        public bool Finished { get; private set; }

        public ChartState FindState(string name)
        {
            foreach (ChartState state in m_States)
                if (state.Name == name)
                    return state;
            return null;
        }

        public void SendEvent(string name)
        {
            if (string.IsNullOrEmpty(name) || m_Stopped)
                return;
            m_Queue.Enqueue(name);
            m_Queued++;
            m_OnlyRunning = null; // the lone update call then ends its pass with the event
            Drain();
        }

        // Counted in game time. A name already waiting keeps the earlier of the two.
        public void SendEventAfter(string name, float seconds)
        {
            if (string.IsNullOrEmpty(name) || m_Stopped)
                return;
            float due = Time.time + seconds;
            for (int i = 0; i < m_Delayed.Count; ++i)
                if (m_Delayed[i].Name == name)
                {
                    if (due < m_Delayed[i].Due)
                        m_Delayed[i] = new DelayedEvent { Name = name, Due = due, State = m_Delayed[i].State };
                    return;
                }
            m_Delayed.Add(new DelayedEvent { Name = name, Due = due, State = m_Active });
            m_OnlyRunning = null;
        }

        // The first enable enters the start state.
        public void Enable()
        {
            m_Enabled = true;
            if (!m_Started && m_Start != null)
            {
                m_Started = true;
                Enter(m_Start);
            }
            Drain();
        }

        public void Disable()
        {
            m_Enabled = false;
            m_OnlyRunning = null;
        }

        // A Finished flag of one of its actions changed.
        internal void ActionFinishedChanged()
        {
            m_OnlyRunning = null;
        }

        // The frame's update pass. A hook that throws is logged, its action counts finished and
        // the walk goes on from the next one. In a state with one unfinished action the usual
        // frame is that action's call alone; the pass's end runs only when the hook sent an event
        // or changed a Finished flag.
        public void Update()
        {
            StateAction only = m_OnlyRunning;
            if (only == null)
            {
                UpdateEveryAction();
                return;
            }
            m_Walking = m_OnlyRunningIndex;
            try
            {
                only.OnUpdate();
            }
            catch (Exception e)
            {
                EndWalk(ResumeWalk(m_Active, Hook.Update, e));
                return;
            }
            m_Walking = -1;
            if (m_OnlyRunning == null)
                EndPhase(!only.Finished);
        }

        void UpdateEveryAction()
        {
            if (!Running)
                return;
            if (m_Delayed.Count > 0)
            {
                FireDueEvents();
                if (!Running)
                    return;
            }
            if (RunPhase(Hook.Update) == 1 && Running && m_Delayed.Count == 0)
                FindOnlyRunning();
        }

        // What the walk found may have changed in the pass's end (events, FINISHED): looks again.
        void FindOnlyRunning()
        {
            StateAction[] actions = m_Active.Actions;
            int found = -1;
            for (int i = 0; i < actions.Length; ++i)
                if (!actions[i].Finished)
                {
                    if (found >= 0)
                        return;
                    found = i;
                }
            if (found < 0)
                return;
            m_OnlyRunning = actions[found];
            m_OnlyRunningIndex = found;
        }

        public void LateUpdate()
        {
            if (Running)
                RunPhase(Hook.LateUpdate);
        }

        public void FixedUpdate()
        {
            if (Running)
                RunPhase(Hook.FixedUpdate);
        }

        // Whether an action of the chart has work in the late or fixed phase; the component runs
        // those phases only then, as each costs a call per machine and frame.
        public bool UsesLaterPhases { get; private set; }

        bool Running { get { return m_Enabled && !m_Stopped && m_Active != null; } }

        public StringVariable FindStringVariable(string name) { return Find<StringVariable>(name, "string"); }
        public IntVariable FindIntVariable(string name) { return Find<IntVariable>(name, "int"); }
        public FloatVariable FindFloatVariable(string name) { return Find<FloatVariable>(name, "float"); }
        public BoolVariable FindBoolVariable(string name) { return Find<BoolVariable>(name, "bool"); }
        public ObjectVariable FindObjectVariable(string name) { return Find<ObjectVariable>(name, "object"); }

        T Find<T>(string name, string kind) where T : ChartVariable
        {
            ChartVariable variable;
            if (name != null && m_Variables.TryGetValue(name, out variable) && variable is T)
                return (T)variable;
            if (m_MissingReported.Add(kind + " " + name))
                Debug.LogWarning("statechart " + m_Name + ": no " + kind + " variable '" + name + "'");
            return null;
        }

        void FireDueEvents()
        {
            // One at a time: a transition drops the delayed events of the state it leaves.
            while (Running && m_Delayed.Count > 0)
            {
                int next = -1;
                float now = Time.time;
                for (int i = 0; i < m_Delayed.Count; ++i)
                    if (m_Delayed[i].Due <= now && (next < 0 || m_Delayed[i].Due < m_Delayed[next].Due))
                        next = i;
                if (next < 0)
                    return;
                string name = m_Delayed[next].Name;
                m_Delayed.RemoveAt(next);
                SendEvent(name);
            }
        }

        void Drain()
        {
            if (m_Draining || m_PassDepth > 0 || m_Walking >= 0 || !m_Enabled)
                return;
            m_Draining = true;
            try
            {
                while (m_Queued > 0 && !m_Stopped && m_Enabled)
                {
                    m_Queued--;
                    Handle(m_Queue.Dequeue());
                }
            }
            finally
            {
                m_Draining = false;
            }
        }

        void Handle(string name)
        {
            ChartState state = m_Active;
            if (state == null)
                return;
            m_PassDepth++;
            try
            {
                StateAction[] actions = state.Actions;
                for (int i = 0; i < actions.Length; ++i)
                    if (Invoke(state, actions[i], Hook.Event, name))
                        return;
            }
            finally
            {
                m_PassDepth--;
            }
            ChartTransition transition = state.FindTransition(name);
            if (transition == null)
                return;
            int frame = Time.frameCount;
            if (frame != m_TransitionFrame)
            {
                m_TransitionFrame = frame;
                m_TransitionCount = 0;
            }
            if (++m_TransitionCount > MaxTransitionsPerFrame)
            {
                Debug.LogError("statechart " + m_Name + ": more than " + MaxTransitionsPerFrame +
                               " transitions in one frame, stopped in " + state.Name);
                m_Stopped = true;
                m_Queue.Clear();
                m_Queued = 0;
                m_Delayed.Clear();
                m_OnlyRunning = null;
                return;
            }
            RunPass(Hook.Exit);
            for (int i = m_Delayed.Count - 1; i >= 0; --i)
                if (m_Delayed[i].State == state)
                    m_Delayed.RemoveAt(i);
            Enter(transition.Target);
        }

        void Enter(ChartState state)
        {
            m_Active = state;
            m_OnlyRunning = null;
            m_FinishedSent = false;
            StateAction[] actions = state.Actions;
            for (int i = 0; i < actions.Length; ++i)
                actions[i].Finished = false;
            RunPass(Hook.Enter);
            if (state.Final && !Finished)
            {
                Finished = true;
                if (m_Owner != null)
                    m_Owner.SendMessage(FinishedMessage, SendMessageOptions.DontRequireReceiver);
            }
            CheckAllFinished();
        }

        void CheckAllFinished()
        {
            if (m_FinishedSent || m_Active == null)
                return;
            StateAction[] actions = m_Active.Actions;
            for (int i = 0; i < actions.Length; ++i)
                if (!actions[i].Finished)
                    return;
            m_FinishedSent = true;
            SendEvent(FinishedEvent);
        }

        // A frame pass over the unfinished actions; how many were still unfinished after it. A hook
        // that throws is logged and the walk resumes after its action. Events the hooks send wait
        // for the end of the walk, so the state does not change during it.
        int RunPhase(Hook hook)
        {
            ChartState state = m_Active;
            int running;
            m_Walking = 0;
            try
            {
                running = Walk(state.Actions, hook);
            }
            catch (Exception e)
            {
                running = ResumeWalk(state, hook, e);
            }
            EndWalk(running);
            return running;
        }

        void EndWalk(int running)
        {
            m_Walking = -1;
            EndPhase(running > 0);
        }

        // The events the pass's hooks sent, then FINISHED when the pass found every action done.
        void EndPhase(bool unfinished)
        {
            ChartState state = m_Active;
            if (m_Queued > 0)
                Drain();
            // An action still running means no FINISHED yet, without a second walk.
            if (!m_FinishedSent && (!unfinished || m_Active != state))
                CheckAllFinished();
        }

        // After the action at m_Walking threw from its frame hook: logs it, counts it finished and
        // walks on from the next; how many of those after it are still unfinished.
        int ResumeWalk(ChartState state, Hook hook, Exception thrown)
        {
            int running = 0;
            while (true)
            {
                StateAction failed = state.Actions[m_Walking];
                LogFailure(state.Name, failed, thrown);
                failed.Finished = true;
                m_Walking++;
                try
                {
                    running += Walk(state.Actions, hook);
                    return running;
                }
                catch (Exception e)
                {
                    thrown = e;
                }
            }
        }

        // From m_Walking on, which names the action in its hook; how many are still unfinished.
        int Walk(StateAction[] actions, Hook hook)
        {
            int running = 0;
            for (; m_Walking < actions.Length; ++m_Walking)
            {
                StateAction action = actions[m_Walking];
                if (action.Finished)
                    continue;
                if (hook == Hook.Update)
                    action.OnUpdate();
                else if (hook == Hook.LateUpdate)
                    action.OnLateUpdate();
                else
                    action.OnFixedUpdate();
                if (!action.Finished)
                    running++;
            }
            return running;
        }

        // Entry and exit: every action of the state, finished or not.
        void RunPass(Hook hook)
        {
            ChartState state = m_Active;
            m_PassDepth++;
            try
            {
                StateAction[] actions = state.Actions;
                for (int i = 0; i < actions.Length; ++i)
                {
                    Invoke(state, actions[i], hook, null);
                    // A hook may have stopped the machine.
                    if (m_Stopped)
                        break;
                }
            }
            finally
            {
                m_PassDepth--;
            }
            Drain();
        }

        // A hook that throws is logged and its action counts finished.
        bool Invoke(ChartState state, StateAction action, Hook hook, string eventName)
        {
            try
            {
                switch (hook)
                {
                    case Hook.Enter: action.OnEnter(); break;
                    case Hook.Exit: action.OnExit(); break;
                    case Hook.Event: return action.OnEvent(eventName);
                }
            }
            catch (Exception e)
            {
                LogFailure(state.Name, action, e);
                action.Finished = true;
            }
            return false;
        }

        void LogFailure(string stateName, StateAction action, Exception e)
        {
            Debug.LogError("statechart " + m_Name + ": state " + stateName + ", action " + action.GetType().Name + ": " + e);
        }

        static ChartVariable CreateVariable(ChartVariableDefinition definition)
        {
            switch (definition.Kind)
            {
                case ChartVariableKind.String: return new StringVariable(definition.Name, (string)definition.Value);
                case ChartVariableKind.Int: return new IntVariable(definition.Name, (int)definition.Value);
                case ChartVariableKind.Float: return new FloatVariable(definition.Name, (float)definition.Value);
                case ChartVariableKind.Bool: return new BoolVariable(definition.Name, (bool)definition.Value);
                default: return new ObjectVariable(definition.Name, (string)definition.Value);
            }
        }

        // Reset runs before the text's fields are set, so the text overrides what Reset chose.
        StateAction CreateAction(ChartState state, ChartActionDefinition definition)
        {
            var action = (StateAction)Activator.CreateInstance(definition.ActionType);
            action.Owner = m_Owner;
            action.Machine = this;
            try
            {
                action.Reset();
            }
            catch (Exception e)
            {
                LogFailure(state.Name, action, e);
            }
            foreach (ChartFieldSetting setting in definition.Fields)
                setting.Field.SetValue(action, FieldValue(setting));
            return action;
        }

        object FieldValue(ChartFieldSetting setting)
        {
            Type type = setting.Field.FieldType;
            ChartVariable variable = null;
            if (setting.Variable != null)
                m_Variables.TryGetValue(setting.Variable, out variable);
            if (type == typeof(ChartEvent))
                return new ChartEvent((string)setting.Literal);
            if (type == typeof(StringVariableRef))
                return new StringVariableRef((StringVariable)variable);
            if (type == typeof(GameObjectValue))
                return variable != null ? new GameObjectValue((ObjectVariable)variable) : new GameObjectValue((string)setting.Literal);
            if (type == typeof(IntValue))
                return variable != null ? new IntValue((IntVariable)variable) : new IntValue((int)setting.Literal);
            if (type == typeof(FloatValue))
                return variable != null ? new FloatValue((FloatVariable)variable) : new FloatValue((float)setting.Literal);
            if (type == typeof(BoolValue))
                return variable != null ? new BoolValue((BoolVariable)variable) : new BoolValue((bool)setting.Literal);
            return setting.Literal;
        }
    }
}
