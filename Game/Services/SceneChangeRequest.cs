using System;
using TarneEngine;

namespace TarneGame
{
    // The flow controllers' state machine: states are scene ids. A request is only recorded; the
    // switch (exit of the old state, entry of the new one) runs at the component's next frame step,
    // on the main thread, so that any code may request a scene at any time.
    public abstract class SceneChangeRequest : MonoBehaviour
    {
        public const int kHandlerFault = 101;

        public int previousState = -1;
        public int currentState = -1;
        public int nextState = -1;
        public bool changedThisFrame;
        public bool skipUpdateOnce;
        public bool skipEnter;
        public bool skipExit;
        public bool keepPrevious;
        public bool pending;

        public abstract void ReleaseData();
        public abstract void OnStateUpdate(int state);
        public abstract void OnStateExit(int state);
        public abstract void OnStateEnter(int state);

        // Only one request is held: a second one before the next step replaces the first, options
        // and all.
        public void Set(int state, bool skipEnterHandler, bool skipExitHandler, bool keepPreviousState)
        {
            pending = true;
            nextState = state;
            skipEnter = skipEnterHandler;
            skipExit = skipExitHandler;
            keepPrevious = keepPreviousState;
        }

        public void Request(int state)
        {
            Set(state, false, false, false);
        }

        public bool Changed { get { return changedThisFrame; } }
        public int Current { get { return currentState; } }
        public int Previous { get { return previousState; } }
        public int Next { get { return nextState; } }

        protected virtual void Update()
        {
            Step();
        }

        // One frame of the machine. Each handler is guarded on its own: a throwing exit still
        // completes the switch and runs the entry, so the request is never lost half-way.
        public void Step()
        {
            if (pending)
            {
                pending = false;
                if (!skipExit)
                    Guarded(0, currentState);
                if (!keepPrevious)
                    previousState = currentState;
                currentState = nextState;
                if (!skipEnter)
                    Guarded(1, currentState);
                changedThisFrame = true;
                if (nextState != currentState)
                    skipUpdateOnce = true;
            }
            else
            {
                changedThisFrame = false;
            }
            if (skipUpdateOnce)
                skipUpdateOnce = false;
            else
                Guarded(2, currentState);
            // The network worker only raises its flags; the disconnect is carried out here, on the
            // main thread.
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection != null && (connection.WorkerEnded || connection.WorkerFailed))
                connection.DisconnectLost();
        }

        static readonly string[] s_HandlerNames = { "OnStateExit", "OnStateEnter", "OnStateUpdate" };

        void Guarded(int handler, int state)
        {
            try
            {
                switch (handler)
                {
                    case 0: OnStateExit(state); break;
                    case 1: OnStateEnter(state); break;
                    default: OnStateUpdate(state); break;
                }
            }
            catch (Exception e)
            {
                ErrorLog.Report(e, kHandlerFault, GetType().Name + "." + s_HandlerNames[handler] + "(" + state + ")");
            }
        }
    }
}
