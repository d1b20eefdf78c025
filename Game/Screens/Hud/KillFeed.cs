namespace TarneGame
{
    // The versus HUD's kill feed: each line goes to the HUD's notice feed through its message
    // queue, so it shows wherever the notices show and waits in the queue while the feed is full.
    public static class KillFeed
    {
        public static void PostKill(Player killer, Player victim)
        {
            Post(KillLine(killer, victim));
        }

        public static string KillLine(Player killer, Player victim)
        {
            return NameOf(killer) + GameLiterals.Hud.NameSeparator + Text(GameLiterals.Hud.KillKey) + GameLiterals.Hud.NameSeparator + NameOf(victim);
        }

        public static void PostStreak(Player killer, int streak)
        {
            Post(NameOf(killer) + GameLiterals.Hud.NameSeparator + Text(GameLiterals.Hud.StreakKey).Replace(GameLiterals.Hud.CountMarker, streak.ToString()));
        }

        public static void PostSpecialKill(Player killer)
        {
            Post(NameOf(killer) + GameLiterals.Hud.NameSeparator + Text(GameLiterals.Hud.SpecialKillKey));
        }

        public static string NameOf(Player unit)
        {
            if (unit.data != null && !string.IsNullOrEmpty(unit.data.record.name))
                return unit.data.record.name;
            return unit.unitName ?? "";
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        static void Post(string line)
        {
            UserStateHUD.Instance.MessageQueue.PostText(line);
        }
    }
}
