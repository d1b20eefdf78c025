using System;
using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Whole seconds counting down on the calendar clock from the last restart, and one message at
    // zero to the target (or to the label's own object). Never restarted, it starts from the zero
    // date: it shows 0 and sends its message on the first frame.
    public class CountdownLabel : MonoBehaviour
    {
        public UiLabel label;
        // May be empty.
        public GameObject target;
        public string messageName = GameLiterals.ScreenTexts.CountdownMessage;
        public int seconds = 10;
        public DateTime start;
        public bool fired;
        int mShown = -1;

        // Clamped to the int range: from the zero date the seconds elapsed overflow an int.
        public int GetRemaining()
        {
            double elapsed = Math.Truncate((DateTime.Now - start).TotalSeconds);
            double remaining = seconds - elapsed;
            return remaining < int.MinValue ? int.MinValue : remaining > int.MaxValue ? int.MaxValue : (int)remaining;
        }

        public void Restart()
        {
            start = DateTime.Now;
            fired = false;
        }

        void Update()
        {
            int remaining = Math.Max(GetRemaining(), 0);
            if (label != null && remaining != mShown)
            {
                mShown = remaining;
                label.text = remaining.ToString(CultureInfo.InvariantCulture);
            }
            if (fired || remaining != 0)
                return;
            fired = true;
            GameObject receiver = target != null ? target : label != null ? label.gameObject : gameObject;
            receiver.SendMessage(messageName, SendMessageOptions.DontRequireReceiver);
        }
    }
}
