using TarneEngine;

namespace TarneGame
{
    // Turns a widget's tap, long press and release into one message to a target, with the kind of
    // event. A press held past holdTime reports a hold once, its release a release after a hold,
    // and no tap; with a release delay above 0 the delay's end after a release is reported unless
    // the widget is pressed again first. Times are unscaled real time, which a change of the
    // calendar clock does not move.
    public class HoldButtonNotifier : MonoBehaviour
    {
        public GameObject tapShown;
        public GameObject tapHidden;
        public GameObject target;
        public string messageName;
        public Object parameter;
        // Seconds.
        public float holdTime = 2f;
        // Seconds after a release; 0 or less: off.
        public float releaseDelay = -1f;
        // False sends the message without an argument.
        public bool sendEvent = true;
        public bool pressed;
        public bool releaseTimerRunning;
        // No hold has been reported since the last press.
        public bool tapPending = true;
        // Seconds of Time.realtimeSinceStartup.
        public float pressTime;
        public float releaseTime;

        public void Notify(HoldEventKind kind)
        {
            if (target == null || string.IsNullOrEmpty(messageName))
                return;
            if (sendEvent)
                target.SendMessage(messageName, new HoldButtonEvent(parameter, kind), SendMessageOptions.DontRequireReceiver);
            else
                target.SendMessage(messageName, SendMessageOptions.DontRequireReceiver);
        }

        public void FireTap()
        {
            Notify(HoldEventKind.Tap);
            if (tapShown != null)
                tapShown.SetActive(true);
            if (tapHidden != null)
                tapHidden.SetActive(false);
        }

        void OnPress(bool isPressed)
        {
            pressed = isPressed;
            if (releaseDelay > 0f)
                releaseTimerRunning = !isPressed;
            float now = Time.realtimeSinceStartup;
            if (isPressed)
            {
                tapPending = true;
                pressTime = now;
                return;
            }
            if (!tapPending)
                Notify(HoldEventKind.ReleasedAfterHold);
            releaseTime = now;
        }

        void OnClick()
        {
            if (tapPending)
                FireTap();
        }

        // The widget's one-argument event: something dropped on it.
        void OnDrop(GameObject dropped)
        {
            Notify(HoldEventKind.WidgetEvent);
        }

        void Update()
        {
            float now = Time.realtimeSinceStartup;
            if (pressed && tapPending && now - pressTime > holdTime)
            {
                tapPending = false;
                Notify(HoldEventKind.HoldReached);
            }
            if (releaseTimerRunning && now - releaseTime > releaseDelay)
            {
                releaseTimerRunning = false;
                Notify(HoldEventKind.ReleaseDelayElapsed);
            }
        }
    }
}
