using TarneEngine;

namespace TarneGame
{
    // The screens' one way of fading an animation in: a clip already held at its end keeps
    // playing as it is, any other fades in with the given wrap mode.
    public static class ClipFades
    {
        public const float FadeSeconds = 0.2f;

        // False when the animation has no such clip.
        public static bool CrossFadeUnlessHeld(Animation animation, string clip, WrapMode mode)
        {
            AnimationState state = animation != null && clip != null ? animation[clip] : null;
            if (state == null)
                return false;
            if (animation.IsPlaying(clip) && state.wrapMode == WrapMode.ClampForever)
                return true;
            state.wrapMode = mode;
            animation.CrossFade(clip, FadeSeconds);
            return true;
        }
    }
}
