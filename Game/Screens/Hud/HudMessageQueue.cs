using System.Collections.Generic;

namespace TarneGame
{
    // Banners and notices for the HUD's message panel, first in, first out; the composing
    // operations build the usual notices from localized texts with names coloured by team. Main
    // thread only.
    public class HudMessageQueue
    {
        readonly List<HudMessage> messages = new List<HudMessage>();

        public void Enqueue(string text, int number, int style)
        {
            messages.Add(new HudMessage(text, number, style));
        }

        public void Post(string text, int number)
        {
            Enqueue(text, number, HudMessage.Banner);
        }

        // A stock pickup's notice: the name of the weapon kind it stocks, and the amount.
        public void PostStockPickup(int stockKind, int amount)
        {
            Post(ItemPickup.GetKindText(stockKind), amount);
        }

        public void PostMoneyPickup(int amount)
        {
            Post(Text(GameLiterals.TextKeys.CurrencyPickup), amount);
        }

        // The banner's hide text: the banner widget hides itself on it.
        public void PostDefault()
        {
            Enqueue(GameLiterals.Hud.HideBanner, 0, HudMessage.Banner);
        }

        public void PostText(string text)
        {
            Enqueue(text, 0, HudMessage.Notice);
        }

        // Null when empty.
        public HudMessage Dequeue()
        {
            if (messages.Count == 0)
                return null;
            HudMessage first = messages[0];
            messages.RemoveAt(0);
            return first;
        }

        public int Count()
        {
            return messages.Count;
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        // The coloured name and the space before the text that follows it.
        static string NameOf(Player user)
        {
            return ColourByTeam(user.displayName, user.team) + GameLiterals.Hud.NameSeparator;
        }

        public void PostUserNotice(Player user)
        {
            PostText(NameOf(user) + Text(GameLiterals.Hud.UserNoticeKey));
        }

        public void PostUserPairNotice(Player first, Player second)
        {
            PostText(NameOf(first) + Text(GameLiterals.Hud.UserPairKey) + GameLiterals.Hud.NameSeparator + ColourByTeam(second.displayName, second.team));
        }

        // Every placeholder of the text is replaced by the count.
        public void PostUserCountNotice(Player user, int count)
        {
            PostText(NameOf(user) + Text(GameLiterals.Hud.UserCountKey).Replace(GameLiterals.Hud.CountMarker, count.ToString()));
        }

        public void PostScoreNotice(string name, int a, int b)
        {
            PostText(GameLiterals.Hud.NoticeOpen + name + " " + a + " : " + b + GameLiterals.Hud.ColourEnd);
        }

        public void PostFixedNotice()
        {
            PostText(GameLiterals.Hud.NoticeOpen + Text(GameLiterals.Hud.FixedNoticeKey) + GameLiterals.Hud.ColourEnd);
        }

        public void PostCountNotice(int count)
        {
            PostText(GameLiterals.Hud.NoticeOpen + Text(GameLiterals.Hud.CountNoticeKey) + " " + count + GameLiterals.Hud.ColourEnd);
        }

        public void PostItemNotice(ItemData item, int count)
        {
            PostText(GameLiterals.Hud.NoticeOpen + item.GetDisplayName() + GameLiterals.Hud.ItemSeparator + Text(GameLiterals.Hud.ItemNoticeKey)
                     + GameLiterals.Hud.ItemCountPrefix + count + GameLiterals.Hud.ColourEnd);
        }

        // The object's own text form; nothing after it for a null one.
        public void PostObjectNotice(object o)
        {
            PostText(GameLiterals.Hud.NoticeOpen + (o != null ? o.ToString() : ""));
        }

        // Team 0 and team 1 in their two colours; any other team uncoloured.
        public static string ColourByTeam(string name, int team)
        {
            switch (team)
            {
                case 0: return GameLiterals.Hud.TeamColourA + name + GameLiterals.Hud.ColourEnd;
                case 1: return GameLiterals.Hud.TeamColourB + name + GameLiterals.Hud.ColourEnd;
                default: return name;
            }
        }
    }
}
