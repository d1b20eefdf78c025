using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Sizes the UI root for the design canvas: the root's height is the design height, or taller
    // on a screen narrower than the design's aspect, so that the design width always fits.
    public class UiRootScaler : MonoBehaviour
    {
        public static int DesignHeight = 640;
        public static int DesignWidth = 960;

        void Start()
        {
            Apply();
        }

        public void Apply()
        {
            UiRoot root = GetComponent<UiRoot>();
            if (root == null)
                return;
            root.automatic = false;
            root.manualHeight = HeightFor(Screen.width, Screen.height);
        }

        public static int HeightFor(int screenWidth, int screenHeight)
        {
            if (screenWidth <= 0 || screenHeight <= 0)
                return DesignHeight;
            int fitWidth = (int)Math.Round((double)DesignWidth * screenHeight / screenWidth);
            return Math.Max(DesignHeight, fitWidth);
        }
    }
}
