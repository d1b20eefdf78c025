using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Takes the owner's spot: its quest marks the point reached, the spot's content goes and the
    // world state remembers the spot as dormant (when it respawns) or empty.
    public class TakeExploreItemAction : StateAction
    {
        protected virtual string Name { get { return "TakeExploreItemAction"; } }
        protected virtual bool HidesContent { get { return true; } }

        public override void OnEnter()
        {
            Finished = true;
            ExploreItem item = ExploreOwner.Spot(Owner, Name);
            if (item == null)
                return;
            Quest quest = ExploreOwner.QuestOf(item, Name);
            if (quest == null)
                return;
            if (ExploreOwner.HasFirstId(item))
                quest.SetPointState((short)item.targetIds[0], item.targetElement, 1);
            if (HidesContent && item.content != null)
                item.content.SetActiveRecursively(false);
            byte group = ExploreOwner.GroupOf(Owner);
            Debug.Log(Name + ": group " + group + " spot " + item.index);
            GameApp.Instance.GetWorldState().RecordExploreItemState(group, item.index,
                new ExploreItemStatesInfo((short)item.questId, ExploreOwner.TakenState(item)));
            Taken();
        }

        protected virtual void Taken()
        {
        }
    }
}
