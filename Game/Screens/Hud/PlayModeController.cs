using TarneEngine;

namespace TarneGame
{
    // The controller of the mode in play on the HUD root: decides which sections show and turns
    // the control panel's events into actions. Active follows the component's enabled state and
    // the root's pending commands.
    public abstract class PlayModeController : MonoBehaviour
    {
        bool active;
        bool mRetired;

        public bool IsActive { get { return active; } }

        protected abstract void OnModeDestroy();
        protected abstract void OnModeUpdate();
        protected abstract void OnModeAwake();
        protected abstract void OnModeDeactivated();
        protected abstract void OnModeActivated();

        public void Activate()
        {
            if (active)
                return;
            active = true;
            OnModeActivated();
        }

        public void Deactivate()
        {
            if (!active)
                return;
            active = false;
            OnModeDeactivated();
        }

        // Deactivates and runs the destroy hook now, for a controller the root replaces in the
        // frame it adds the next one; its destruction later runs nothing again.
        public void Retire()
        {
            Deactivate();
            enabled = false;
            if (mRetired)
                return;
            mRetired = true;
            OnModeDestroy();
        }

        void Awake()
        {
            OnModeAwake();
        }

        void OnEnable()
        {
            if (!mRetired)
                Activate();
        }

        void Update()
        {
            if (active)
                OnModeUpdate();
        }

        void OnDisable()
        {
            Deactivate();
        }

        void OnDestroy()
        {
            if (mRetired)
                return;
            mRetired = true;
            OnModeDestroy();
        }
    }
}
