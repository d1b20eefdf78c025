using TarneEngine;

namespace TarneGame
{
    // What the explore actions read of their owner: its spot, the group byte of the spot's parent
    // and the quest the spot serves.
    public static class ExploreOwner
    {
        public static ExploreItem Spot(GameObject owner, string action)
        {
            ExploreItem item = owner != null ? owner.GetComponent<ExploreItem>() : null;
            if (item == null)
                Debug.LogError(action + ": " + (owner != null ? owner.name : "no owner") + " has no explore item");
            return item;
        }

        // 0 when the parent has no group.
        public static byte GroupOf(GameObject owner)
        {
            Transform parent = owner.transform.parent;
            ExploreItemGroup group = parent != null ? parent.GetComponent<ExploreItemGroup>() : null;
            return group != null ? group.groupIndex : (byte)0;
        }

        // Null, logged, when the quest manager lacks the spot's quest.
        public static Quest QuestOf(ExploreItem item, string action)
        {
            QuestManager manager = QuestManager.Instance;
            Quest quest = manager != null ? manager.Get(item.questId) : null;
            if (quest == null)
                Debug.LogError(action + ": " + item.name + " names quest " + item.questId + ", which no quest table holds");
            return quest;
        }

        public static bool HasFirstId(ExploreItem item)
        {
            return item.targetIds != null && item.targetIds.Length > 0;
        }

        // Dormant spots may be rolled again on the next entry; empty ones stay empty.
        public static ExploreItemStates TakenState(ExploreItem item)
        {
            return item.respawns ? ExploreItemStates.Taken : ExploreItemStates.Closed;
        }
    }
}
