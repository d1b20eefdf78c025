using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Scales its children so that activeHeight canvas pixels fill the height of an orthographic
    // camera of size 1.
    public class UiRoot : MonoBehaviour
    {
        public const int CanvasHeight = 640;

        public bool automatic = false;
        public int manualHeight = CanvasHeight;
        public int minimumHeight = 320;
        public int maximumHeight = 1536;

        // The screen's height within the limits when automatic, else the manual height.
        public int activeHeight
        {
            get
            {
                if (!automatic)
                    return Math.Max(2, manualHeight);
                return Math.Max(minimumHeight, Math.Min(maximumHeight, Screen.height));
            }
        }

        public float pixelSizeAdjustment { get { return 2f / activeHeight; } }

        void Start()
        {
            Apply();
        }

        void Update()
        {
            Apply();
        }

        public void Apply()
        {
            float size = pixelSizeAdjustment;
            Vector3 scale = transform.localScale;
            if (scale.x != size || scale.y != size || scale.z != size)
                transform.localScale = new Vector3(size, size, size);
        }
    }
}
