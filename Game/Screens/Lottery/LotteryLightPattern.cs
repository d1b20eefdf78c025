using TarneEngine;

namespace TarneGame
{
    // One decorative row of lights under its object, running the pattern of its mode (0 off,
    // 1 alternating, 2 chasing).
    public class LotteryLightPattern : MonoBehaviour
    {
        public const float kChaseStepMs = 20f;

        [System.NonSerialized] public LotterySlotHighlight[] lights;
        [System.NonSerialized] public LightPattern pattern;
        [System.NonSerialized] public int mode;

        void Start()
        {
            lights = GetComponentsInChildren<LotterySlotHighlight>();
            if (lights.Length == 0)
            {
                Destroy(this);
                return;
            }
            pattern = new LightsOffPattern(lights);
            mode = 0;
        }

        void Update()
        {
            if (pattern != null)
                pattern.Step();
        }

        // The running mode, or one that is none of the three, keeps the pattern as it is.
        public void SetMode(int newMode)
        {
            if (newMode == mode || newMode < 0 || newMode > 2 || lights == null)
                return;
            pattern = newMode == 0 ? new LightsOffPattern(lights)
                : newMode == 1 ? (LightPattern)new AlternatingLightsPattern(lights)
                : new ChasingLightsPattern(lights, kChaseStepMs);
            mode = newMode;
        }
    }
}
