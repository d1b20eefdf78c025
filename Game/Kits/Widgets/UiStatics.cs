namespace TarneKits
{
    // The widget kit's static values. The reference canvas that layouts and input scripts are
    // written for; the kit's root fits its height to the screen and centres it.
    public static class UiStatics
    {
        public static float CanvasWidth = 960f;
        public static float CanvasHeight = 640f;
    }
}
