namespace TarneGame
{
    // The least of the notice banner that versus play uses: notice 15, the defeat notice, shown
    // once while it is up.
    public static class NoticeBanner
    {
        public const int DefeatCode = 15;
        static bool s_DefeatShown;

        public static void ShowCode15()
        {
            s_DefeatShown = true;
            UserStateHUD.Instance.MessageQueue.Post(GameLiterals.Hud.DefeatText, DefeatCode);
        }

        public static bool IsDefeatNoticeShown()
        {
            return s_DefeatShown;
        }

        public static void HideDefeatNotice()
        {
            s_DefeatShown = false;
        }
    }
}
