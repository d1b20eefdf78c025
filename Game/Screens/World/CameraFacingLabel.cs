using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A world-space label that turns its front to the main camera every frame; a scene without a
    // main camera leaves it as it is until one exists.
    public class CameraFacingLabel : MonoBehaviour
    {
        public UiLabel label;
        public Transform Target;

        void Start()
        {
            Camera main = Camera.main;
            if (main != null)
                Target = main.transform;
        }

        void Update()
        {
            if (Target == null)
            {
                Camera main = Camera.main;
                if (main != null)
                    Target = main.transform;
                return;
            }
            transform.LookAt(Target);
            transform.RotateAround(transform.position, transform.up, 180f);
        }

        // A colour number outside the player colours keeps the colour, logged.
        public void SetText(string text, int colorIndex)
        {
            if (label == null)
                return;
            label.text = text;
            Color[] colours = GameConstants.PlayerColours;
            if (colorIndex < 0 || colorIndex >= colours.Length)
            {
                Debug.LogWarning("camera facing label " + name + ": no colour " + colorIndex + " of " + colours.Length + ", kept");
                return;
            }
            label.color = colours[colorIndex];
        }
    }
}
