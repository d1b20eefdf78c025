using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The spot's first id into the bag of the first quest under way that counts it (online the
    // server is told instead); then event A for a respawning spot, else B.
    public class PickUpQuestItemAction : StateAction
    {
        const string kName = "PickUpQuestItemAction";

        public ChartEvent eventA;
        public ChartEvent eventB;

        public override void Reset()
        {
            eventA = new ChartEvent(null);
            eventB = new ChartEvent(null);
        }

        public override void OnEnter()
        {
            ExploreItem item = ExploreOwner.Spot(Owner, kName);
            if (item == null || !ExploreOwner.HasFirstId(item) || ExploreOwner.QuestOf(item, kName) == null)
            {
                Send(eventB);
                Finished = true;
                return;
            }
            short id = (short)item.targetIds[0];
            GameApp app = GameApp.Instance;
            if (app.netSession.IsOnline())
                app.netClient.Send(new ItemPickedRequest(id));
            else
                GiveToFirstCounter(app.playerData, id);
            Send(item.respawns ? eventA : eventB);
        }

        public static void GiveToFirstCounter(PlayerData data, short id)
        {
            QuestLog log = data.questLog;
            if (!log.HasCounter(id))
                return;
            data.itemBag.AddStock(id, false);
            log.OnItemsChanged(id);
        }
    }
}
