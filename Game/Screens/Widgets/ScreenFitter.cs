using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Sets the UI root's height for the screen's shape: mode 0 keeps the design height, modes 1
    // and 2 make a screen narrower than the 960 x 640 design taller so that its width fits, mode 3
    // always fits the width. A screen of no width keeps the design height.
    public class ScreenFitter : MonoBehaviour
    {
        public const int DesignWidth = 960;
        public const int DesignHeight = 640;

        public UiRoot root;
        // 0..3.
        public int mode;
        public bool applyPending;
        // The screen at start-up, in pixels.
        public int screenWidth;
        public int screenHeight;

        void Start()
        {
            Apply();
            screenWidth = Screen.width;
            screenHeight = Screen.height;
        }

        void Update()
        {
            if (!applyPending)
                return;
            Apply();
            applyPending = false;
        }

        public void Apply()
        {
            root = GetComponent<UiRoot>();
            if (root == null)
            {
                Debug.Log("screen fitter " + name + ": no UI root");
                return;
            }
            root.automatic = false;
            root.manualHeight = ManualHeight(mode, Screen.width, Screen.height);
        }

        public static int ManualHeight(int mode, int width, int height)
        {
            if (width <= 0 || mode == 0)
                return DesignHeight;
            int fitted = (int)((long)DesignWidth * height / width);
            if (mode == 3)
                return fitted;
            // width / height below 960 / 640, in integers.
            bool narrower = (long)width * DesignHeight < (long)height * DesignWidth;
            return narrower ? fitted : DesignHeight;
        }
    }
}
