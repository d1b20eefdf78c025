using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A model with a caption that fades in from black and then plays its clip up to a fraction,
    // where it holds (speed 0) until the fraction is moved on. The presenter that answers the
    // fraction queries is the one set as Current.
    public class AnimatedPresenter : MonoBehaviour
    {
        public static AnimatedPresenter Current;

        // The colour fade over the presenter: it starts black and clears; the clip waits for it.
        public ScreenFader Fader;
        public GameObject Model;
        public UiLabel Label;
        // A fraction of the clip's length.
        public float Threshold;

        void Start()
        {
            SetLabel(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.PresenterCaption));
            if (Fader != null)
                Fader.FadeFromBlack();
            Debug.Log(GameLiterals.ScreenTexts.PresenterStarted);
        }

        void Update()
        {
            if (Fader != null && Fader.IsClear())
                PlayOrPause(GameLiterals.ScreenTexts.PresenterClip);
        }

        Animation ModelAnimation
        {
            get { return Model != null ? Model.GetComponent<Animation>() : null; }
        }

        public void Play(string clip, WrapMode mode, float threshold)
        {
            ClipFades.CrossFadeUnlessHeld(ModelAnimation, clip, mode);
            Threshold = threshold;
        }

        public static bool IsPastFraction(string clip, float fraction)
        {
            if (Current == null)
                return false;
            Animation animation = Current.ModelAnimation;
            AnimationState state = animation != null && clip != null ? animation[clip] : null;
            if (state == null)
                return false;
            if (state.speed < 0f)
                return state.time <= state.length * (1f - fraction);
            return state.time >= state.length * fraction;
        }

        public void PlayOrPause(string clip)
        {
            Animation animation = ModelAnimation;
            AnimationState state = animation != null && clip != null ? animation[clip] : null;
            if (state != null)
                state.speed = IsPastFraction(clip, Threshold) ? 0f : 1f;
        }

        public static bool IsClipDone()
        {
            return IsPastFraction(GameLiterals.ScreenTexts.PresenterClip, 1f);
        }

        public void SetLabel(string text)
        {
            if (Label != null)
                Label.text = text;
        }

        public void SetThreshold(float threshold)
        {
            Threshold = threshold;
        }

        public static void SetCurrent(AnimatedPresenter presenter)
        {
            Current = presenter;
        }

        public static void ClearCurrent()
        {
            Current = null;
        }
    }
}
