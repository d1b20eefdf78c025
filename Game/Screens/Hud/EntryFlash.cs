using TarneEngine;

namespace TarneGame
{
    // A white flash with the camera's kick each time it is enabled.
    public class EntryFlash : MonoBehaviour
    {
        public ScreenFader fader;
        public CameraFovKick kick;

        void OnEnable()
        {
            if (fader == null)
                fader = ScreenFader.Find();
            EntryFade.PlayFromWhite(fader, kick);
        }
    }
}
