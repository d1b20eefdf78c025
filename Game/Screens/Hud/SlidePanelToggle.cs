using TarneEngine;

namespace TarneGame
{
    // Opens and closes a sliding panel, turning its arrow.
    public class SlidePanelToggle : MonoBehaviour
    {
        public TweenPlayer Tweens;
        public Component Arrow;
        [System.NonSerialized] public bool Open = true;

        public void Toggle()
        {
            if (Open)
                Close();
            else
                OpenPanel();
        }

        public void Close()
        {
            if (!Open)
                return;
            if (Tweens != null)
                Tweens.PlayForward();
            if (Arrow != null)
                Arrow.transform.localEulerAngles = new Vector3(0f, 0f, 180f);
            Open = false;
        }

        public void OpenPanel()
        {
            if (Open)
                return;
            if (Tweens != null)
                Tweens.PlayReverse();
            if (Arrow != null)
                Arrow.transform.localEulerAngles = Vector3.zero;
            Open = true;
        }
    }
}
