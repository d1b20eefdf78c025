using TarneEngine;

namespace TarneGame
{
    // The on-screen stick shared by the HUD and the player's control: where the stick sits on the
    // screen in pixels (written once by the stick layout) and what the fingers do (written by the
    // control).
    public class TouchStickState
    {
        // Fraction of the screen size below which a finger's movement is a tap.
        const float kTapThreshold = 0.3f;

        public TouchStickState()
        {
            TouchStarts = new Vector2[2];
        }

        // Where finger 0 and finger 1 went down, screen pixels.
        public Vector2[] TouchStarts { get; set; }
        public float TapThreshold { get { return kTapThreshold; } }
        public bool StickDisabled { get; set; }
        public bool Swiped { get; set; }
        public bool StickHeld { get; set; }
        public Vector2 StickCenter { get; set; }
        public Vector2 StickBase { get; set; }
        // Screen pixels.
        public float StickRadius { get; set; }
    }
}
