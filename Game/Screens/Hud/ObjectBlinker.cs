using TarneEngine;

namespace TarneGame
{
    // Switches an object on and off every Interval seconds of game time (so it rests while the
    // game is paused).
    public class ObjectBlinker : MonoBehaviour
    {
        public GameObject Target;
        public float Interval = 1f;
        [System.NonSerialized] public float LastToggle;

        void OnEnable()
        {
            LastToggle = Time.time;
        }

        void Update()
        {
            if (Target == null || !(Time.time - LastToggle > Interval))
                return;
            LastToggle = Time.time;
            Target.SetActive(!Target.activeSelf);
        }
    }
}
