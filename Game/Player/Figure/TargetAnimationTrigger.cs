using TarneEngine;

namespace TarneGame
{
    // Cross-fades another object's Animation to the figures' base clip.
    public class TargetAnimationTrigger : MonoBehaviour
    {
        public GameObject target;

        public void Play()
        {
            var clips = target == null ? null : target.GetComponent<Animation>();
            if (clips != null)
                clips.CrossFade(AnimationNames.idle + GameLiterals.Models.BaseClipSuffix);
        }
    }
}
