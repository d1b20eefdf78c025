namespace TarneGame
{
    // The UI's design size (fixed: nothing changes it), read where screens convert between the
    // canvas and the screen. The UI root itself is sized by its ScreenFitter (mode 1: the design
    // height, or taller on a screen narrower than the design's aspect, so that the design width
    // always fits).
    public static class UiRootScaler
    {
        public const int DesignHeight = 640;
        public const int DesignWidth = 960;
    }
}
