using TarneEngine;

namespace TarneGame
{
    // Falls back to the idle clip once one of two one-shot clips has played to its end.
    public class IdleReturn : MonoBehaviour
    {
        public static string idleName = FigureClips.Idle;
        public static string idleNameB = FigureClips.Idle;
        public static string idleNameC = FigureClips.Idle;
        public static string oneShotA = FigureClips.OneShotA;
        public static string oneShotB = FigureClips.OneShotB;

        public float settleStart;

        void Update()
        {
            ReturnToIdle(GetComponent<Animation>(), idleName);
        }

        // Shared with IdleReturnB, which names its first target through the second idle field.
        public static void ReturnToIdle(Animation clips, string firstTarget)
        {
            if (clips == null)
                return;
            if (Finished(clips, oneShotA))
                clips.CrossFade(firstTarget);
            if (Finished(clips, oneShotB))
                clips.CrossFade(idleName);
        }

        static bool Finished(Animation clips, string name)
        {
            AnimationState state = clips[name];
            return state != null && clips.IsPlaying(name) && state.time >= state.length;
        }

        public bool IsSettled()
        {
            return Time.time - settleStart > 1.5f;
        }
    }
}
