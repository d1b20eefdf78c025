using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A panel's countdown: the fill shows the time left and, run out, the message goes to the
    // target once (usually one of the panel's buttons, so the countdown answers the box).
    public class MessageBoxTimer : MonoBehaviour
    {
        public UiSprite FillSprite;
        public GameObject Target;
        public string MessageName;
        public float Duration = 15f;
        public float StartTime;
        public bool Fired;

        void OnEnable()
        {
            StartTime = Time.time;
            Fired = false;
        }

        void Update()
        {
            if (Fired)
                return;
            float fraction = Duration > 0f ? (Duration - (Time.time - StartTime)) / Duration : 0f;
            if (fraction < 0f)
                fraction = 0f;
            if (FillSprite != null)
                FillSprite.fillAmount = fraction;
            float shown = FillSprite != null ? FillSprite.fillAmount : fraction;
            if (shown != 0f)
                return;
            if (Target != null && !string.IsNullOrEmpty(MessageName))
                Target.SendMessage(MessageName, SendMessageOptions.DontRequireReceiver);
            Fired = true;
        }
    }
}
