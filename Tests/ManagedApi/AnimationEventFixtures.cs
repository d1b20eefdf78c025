using System.Collections;
using System.Globalization;
using TarneEngine;

// Handlers of animation events, one per parameter kind; each records what it received.
namespace GameScripts
{
    public enum EventMood
    {
        Calm = 0,
        Angry = 3,
    }

    public class EventReceiver : MonoBehaviour
    {
        void OnFloat(float value) { Recorder.Add("float " + value.ToString(CultureInfo.InvariantCulture)); }
        void OnInt(int value) { Recorder.Add("int " + value); }
        void OnText(string value) { Recorder.Add("string " + value); }
        void OnMood(EventMood mood) { Recorder.Add("enum " + mood); }
        void OnNothing() { Recorder.Add(name + ".nothing"); }
        void OnTwo(int a, int b) { Recorder.Add("two"); }
        void OnTarget(GameObject target) { Recorder.Add("object " + (target != null ? target.name : "none")); }
        void OnEvent(AnimationEvent animationEvent) { Recorder.Add("event " + (animationEvent != null)); }
        IEnumerator OnRoutine() { Recorder.Add("routine"); yield return null; Recorder.Add("routine resumed"); }
    }

    // Has only the parameterless handler, so it still hears events whose other handler is refused.
    public class QuietEventReceiver : MonoBehaviour
    {
        void OnTwo() { Recorder.Add("quiet two"); }
    }
}
