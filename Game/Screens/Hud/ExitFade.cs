using TarneEngine;

namespace TarneGame
{
    // The exit transition's fade: the scene's fader from clear to opaque black.
    public class ExitFade : MonoBehaviour
    {
        // The scene's fader; found by name when not set.
        public ScreenFader fader;

        ScreenFader Fader
        {
            get
            {
                if (fader == null)
                    fader = ScreenFader.Find();
                return fader;
            }
        }

        public void StartFadeOut()
        {
            ScreenFader f = Fader;
            if (f != null)
                f.FadeToBlack();
        }

        // A scene without a fader counts as faded out: nothing would ever end the transition.
        public bool IsFadedOut()
        {
            ScreenFader f = Fader;
            return f == null || f.IsOpaque();
        }
    }
}
