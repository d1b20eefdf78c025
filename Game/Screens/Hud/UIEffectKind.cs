namespace TarneGame
{
    // The effect library's nine kinds; each is one prefab with its own placing rule.
    public enum UIEffectKind : byte
    {
        HudBannerA = 0,
        HudBannerB = 1,
        HudBurst = 2,
        WorldOriented = 3,
        WorldBreak = 4,
        WorldHeal = 5,
        CameraOverlay = 6,
        OnPlayer = 7,
        OnTarget = 8,
    }
}
