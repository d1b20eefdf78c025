using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The HUD's message queue, its composed notices and the bounded message log.
    public static class HudMessagesTests
    {
        public static void MessagesLeaveTheQueueInOrder()
        {
            var queue = new HudMessageQueue();
            queue.Post("A", 3);
            queue.PostText("B");
            queue.PostDefault();
            HudMessage a = queue.Dequeue(), b = queue.Dequeue(), hide = queue.Dequeue();
            Assert.True(a.Text == "A" && a.Number == 3 && a.Style == HudMessage.Banner, "the banner first");
            Assert.True(b.Text == "B" && b.Number == 0 && b.Style == HudMessage.Notice, "the notice second");
            Assert.True(hide.Text == GameLiterals.Hud.HideBanner && hide.Number == 0 && hide.Style == HudMessage.Banner, "the default is the banner's hide text");
            Assert.True(queue.Dequeue() == null && queue.Count() == 0, "then nothing");
        }

        public static void NamesAreColouredByTeam()
        {
            string a = HudMessageQueue.ColourByTeam("X", 0), b = HudMessageQueue.ColourByTeam("X", 1);
            Assert.Equal("X", HudMessageQueue.ColourByTeam("X", 2), "team 2 unchanged");
            Assert.True(a != b && a.EndsWith("X" + GameLiterals.Hud.ColourEnd) && b.EndsWith("X" + GameLiterals.Hud.ColourEnd), "two prefixes, one closing tag");
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var queue = new HudMessageQueue();
            var user = new Player { displayName = "Aria", team = 1 };
            queue.PostUserCountNotice(user, 4);
            string text = queue.Dequeue().Text;
            string name = b.Replace("X", "Aria") + GameLiterals.Hud.NameSeparator;
            string localized = LocalizationManager.Instance.GetText(GameLiterals.Hud.UserCountKey);
            Assert.True(localized.Split(new[] { GameLiterals.Hud.CountMarker }, System.StringSplitOptions.None).Length == 3, "the content's text holds the placeholder twice");
            Assert.Equal(name + localized.Replace(GameLiterals.Hud.CountMarker, "4"), text, "every placeholder replaced");
        }

        // The pickup banners read the content's texts, never a bare key: the stock's by its weapon
        // kind, the coins' their own.
        public static void PickupBannersNameTheirKindAndAmount()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var queue = new HudMessageQueue();
            queue.PostStockPickup(2, 30);
            queue.PostMoneyPickup(120);
            queue.PostStockPickup(16, 5);
            HudMessage stock = queue.Dequeue(), coins = queue.Dequeue(), unknown = queue.Dequeue();
            Assert.True(stock.Text == "Assault rifle" && stock.Number == 30 && stock.Style == HudMessage.Banner, "kind 2's name and 30: " + stock.Text);
            Assert.True(coins.Text == "Gold" && coins.Number == 120, "the coins' text and amount: " + coins.Text);
            Assert.Equal(ItemPickup.GetKindText(0), unknown.Text, "a kind with no name gives the empty key's text");
        }

        // The item notice names the item, its text and the count; the object notice the object's text.
        public static void ItemAndObjectNoticesComposeTheirTexts()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var queue = new HudMessageQueue();
            var item = new ItemData { kind = 2 };
            queue.PostItemNotice(item, 3);
            queue.PostObjectNotice(42);
            queue.PostObjectNotice(null);
            string localized = LocalizationManager.Instance.GetText(GameLiterals.Hud.ItemNoticeKey);
            Assert.True(localized != GameLiterals.Hud.ItemNoticeKey, "the content has the notice's text");
            HudMessage notice = queue.Dequeue();
            Assert.Equal(GameLiterals.Hud.NoticeOpen + item.GetDisplayName() + GameLiterals.Hud.ItemSeparator + localized + GameLiterals.Hud.ItemCountPrefix + "3"
                         + GameLiterals.Hud.ColourEnd, notice.Text, "name, text, count");
            Assert.True(notice.Style == HudMessage.Notice && item.GetDisplayName().Length > 0, "a notice line naming the item: " + item.GetDisplayName());
            Assert.Equal(GameLiterals.Hud.NoticeOpen + "42", queue.Dequeue().Text, "the object's text");
            Assert.Equal(GameLiterals.Hud.NoticeOpen, queue.Dequeue().Text, "none for a null object");
        }

        public static void TheLogKeepsTheLastThirtyLines()
        {
            var log = new HudMessageLog();
            Assert.True(log.IsRead(), "read at first");
            for (int i = 1; i <= 31; ++i)
                log.AddLine("line " + i);
            var lines = log.TakeLines();
            Assert.True(lines.Count == 30 && lines[0] == "line 2" && lines[29] == "line 31", "30 lines, the first gone, the newest last");
            Assert.True(log.IsRead(), "taken");
            log.AddLine("more");
            Assert.True(!log.IsRead(), "a new line is unread");
            log.TakeLines();
            log.Clear();
            Assert.True(!log.IsRead() && log.TakeLines().Count == 0, "a clear is unread and empty");
        }
    }
}
