using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Plays a menu model's idle clip on the real clock while the game time is stopped; the clip
    // loops from its start.
    public class RealTimeAnimator : UiRealTimeBehaviour
    {
        public GameObject Target;
        [System.NonSerialized] public AnimationState State;

        void Start()
        {
            Transform model = Target != null ? Target.transform.Find(GameLiterals.HudWidgets.AnimatedModelName) : null;
            Animation clips = model != null ? model.gameObject.animation : null;
            State = clips != null ? clips[GameLiterals.HudWidgets.AnimatedModelClip] : null;
        }

        void Update()
        {
            float d = UpdateRealTimeDelta();
            if (d == 0f || Target == null)
                return;
            Advance(State, d);
        }

        // Past its length the state starts again at 0, not at the overshoot.
        public static void Advance(AnimationState state, float seconds)
        {
            if (state == null)
                return;
            float time = state.time + state.speed * seconds;
            state.time = time > state.length ? 0f : time;
        }
    }
}
