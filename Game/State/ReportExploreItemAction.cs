using TarneKits;

namespace TarneGame
{
    // Online, tells the server the spot's state once its content shows; offline it has nothing to
    // tell. A hidden content keeps the action waiting.
    public class ReportExploreItemAction : StateAction
    {
        const string kName = "ReportExploreItemAction";

        public override void OnEnter()
        {
            GameApp app = GameApp.Instance;
            if (!app.netSession.IsOnline())
            {
                Finished = true;
                return;
            }
            ExploreItem item = ExploreOwner.Spot(Owner, kName);
            if (item == null)
            {
                Finished = true;
                return;
            }
            if (item.content == null || !item.content.activeSelf)
                return;
            byte state = (byte)ExploreOwner.TakenState(item);
            app.netClient.Send(new ExploreItemStateRequest(ExploreOwner.GroupOf(Owner), item.index, state, (short)item.questId));
            Finished = true;
        }
    }
}
