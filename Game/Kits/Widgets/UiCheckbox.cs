using TarneEngine;

namespace TarneKits.Widgets
{
    // A tap flips it; its mark fades in and out. Checkboxes that share a radio button root form a
    // group of which checking one unchecks the others, and with optionCanBeNone false the checked
    // one of a group cannot be unchecked by a tap. Every change, and the state at start, is
    // notified: functionName (the state) to the event receiver and onStateChange.
    public class UiCheckbox : MonoBehaviour
    {
        public delegate void OnStateChange(bool state);

        public static UiCheckbox current;

        public UiSprite checkSprite;
        public bool startsChecked = true;
        public Transform radioButtonRoot;
        public bool optionCanBeNone;
        // The checkbox's own object when unset.
        public GameObject eventReceiver;
        public string functionName = "OnActivate";
        public OnStateChange onStateChange;

        bool mChecked = true;
        bool mStarted;

        public bool isChecked
        {
            get { return mChecked; }
            set { SetChecked(value); }
        }

        // A grouped checkbox that may not leave its group empty refuses to be unchecked directly;
        // it is unchecked by checking another.
        public void SetChecked(bool state)
        {
            if (!state && mStarted && radioButtonRoot != null && !optionCanBeNone)
                return;
            Set(state);
        }

        void Awake()
        {
            mChecked = startsChecked;
        }

        void Start()
        {
            mStarted = true;
            mChecked = !startsChecked;
            Set(startsChecked, true);
        }

        void OnClick()
        {
            if (enabled)
                isChecked = !isChecked;
        }

        void Set(bool state, bool instant = false)
        {
            if (!mStarted)
            {
                // Applied, and notified, at start.
                startsChecked = state;
                mChecked = state;
                return;
            }
            if (mChecked == state)
                return;
            if (state && radioButtonRoot != null)
            {
                UiCheckbox[] group = radioButtonRoot.gameObject.GetComponentsInChildren<UiCheckbox>();
                foreach (UiCheckbox other in group)
                    if (other != this && other.radioButtonRoot == radioButtonRoot)
                        other.Set(false);
            }
            mChecked = state;
            if (checkSprite != null)
            {
                if (instant)
                    checkSprite.alpha = state ? 1f : 0f;
                else
                    UiTweenAlpha.Begin(checkSprite.gameObject, 0.15f, state ? 1f : 0f);
            }
            UiCheckbox previous = current;
            current = this;
            if (onStateChange != null)
                onStateChange(state);
            WidgetTools.Notify(eventReceiver, gameObject, functionName, state);
            current = previous;
        }
    }
}
