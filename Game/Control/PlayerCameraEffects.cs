namespace TarneGame
{
    // The four camera effects on the local player's view: the view kicks. Kind 3, the effect
    // library's shudder, is played locked so that no other kick cuts it short.
    public static class PlayerCameraEffects
    {
        public const int LibraryKind = 3;

        // False when there is no local player or another locked kick still plays.
        public static bool Play(int kind)
        {
            Player player = GameApp.Instance.GetWorldState().LocalPlayer;
            if (player == null || player.viewKick == null)
                return false;
            return kind == LibraryKind ? player.viewKick.PlayLocked(kind) : player.viewKick.Play(kind);
        }
    }
}
