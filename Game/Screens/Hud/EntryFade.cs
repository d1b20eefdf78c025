using TarneEngine;

namespace TarneGame
{
    // The entry transition's fade: the scene's fader from opaque white to clear while the camera's
    // field of view eases back from wide.
    public class EntryFade : MonoBehaviour
    {
        public ScreenFader fader;
        public CameraFovKick kick;

        ScreenFader Fader
        {
            get
            {
                if (fader == null)
                    fader = ScreenFader.Find();
                return fader;
            }
        }

        public void Play()
        {
            PlayFromWhite(Fader, kick);
        }

        // Shared by the flash, which plays the same and has no completion.
        public static void PlayFromWhite(ScreenFader f, CameraFovKick k)
        {
            if (f != null)
                f.FadeFromWhite();
            if (k != null)
                k.Begin(CameraFovKick.ModeNarrow);
        }

        public bool IsDone()
        {
            ScreenFader f = Fader;
            return (f == null || f.IsClear()) && (kick == null || kick.IsIdle());
        }
    }
}
