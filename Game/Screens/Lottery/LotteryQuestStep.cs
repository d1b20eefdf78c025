namespace TarneGame
{
    // Leaving the lottery or the prize board is a quest step: a quest under way that counts item
    // 10502 gets one, and online the server is told of it too.
    public static class LotteryQuestStep
    {
        public const short kItem = 10502;

        public static void Run()
        {
            GameApp app = GameApp.Instance;
            PlayerData data = app.playerData;
            if (data == null || !data.questLog.HasCounter(kItem))
                return;
            PickUpQuestItemAction.GiveToFirstCounter(data, kItem);
            if (app.netSession != null && app.netSession.IsOnline() && app.netClient != null)
                app.netClient.Send(new ItemPickedRequest(kItem));
        }
    }
}
