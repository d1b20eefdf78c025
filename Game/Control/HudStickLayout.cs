using TarneEngine;

namespace TarneGame
{
    // The stick layout the player control shares with the heads-up display: where the movement
    // stick and the attack zone sit on the screen in pixels, and what the fingers are doing there
    // (the display draws the flags). Until the display's stick layout reports its sticks, the
    // places are those of the HUD's sticks on the 960 x 640 canvas scaled to the screen: the stick
    // at (144, 160) from the bottom left, the attack zone at (816, 160), both of radius 60.
    public class HudStickLayout
    {
        const float kCanvasHeight = 640f;
        const float kCanvasWidth = 960f;
        static readonly Vector2 kCanvasStick = new Vector2(144f, 160f);
        static readonly Vector2 kCanvasAttack = new Vector2(816f, 160f);
        const float kCanvasRadius = 60f;

        static HudStickLayout s_Current;

        public Vector2 stickCentre;
        public Vector2 attackCentre;
        // Pixels; 0 or less while nothing is laid out.
        public float radius;
        // The stick stays where it is instead of re-centring under a new touch.
        public bool fixedStick;
        // A new touch left of this share of the screen width re-centres the stick.
        public float floatingAreaFraction = 0.4f;
        public bool stickPressed;
        public bool dragging;
        // One screen position per processed touch index.
        public readonly Vector2[] touchPositions = new Vector2[2];

        public static HudStickLayout Current
        {
            get
            {
                if (s_Current == null)
                {
                    s_Current = new HudStickLayout();
                    s_Current.LayOutForScreen(Screen.width, Screen.height);
                }
                return s_Current;
            }
            set { s_Current = value; }
        }

        // The canvas places for a screen: the canvas fits the screen's height, centred across it.
        public void LayOutForScreen(int width, int height)
        {
            float scale = height / kCanvasHeight;
            var left = new Vector2((width - kCanvasWidth * scale) / 2f, 0f);
            stickCentre = left + kCanvasStick * scale;
            attackCentre = left + kCanvasAttack * scale;
            radius = kCanvasRadius * scale;
        }
    }
}
