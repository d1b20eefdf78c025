namespace TarneGame
{
    // The player's bag seen by the quests: its own counting, adding and removing, so that a quest
    // handed in or dropped takes its items back as the bag's other users see them.
    public class ItemBagQuestItems : IQuestBag
    {
        readonly ItemBag mBag;

        public ItemBagQuestItems(ItemBag bag)
        {
            mBag = bag;
        }

        public int CountItems(short itemId)
        {
            return mBag.CountItems(itemId);
        }

        public bool HasItems(short itemId, int n)
        {
            return mBag.HasItems(itemId, n);
        }

        // Once at least n are held the bag drops the item's whole stock entry; a counter at 0 takes
        // nothing back.
        public void RemoveItems(short itemId, int n)
        {
            if (n > 0)
                mBag.RemoveItems(itemId, n);
        }

        public void AddStock(short itemId, bool online)
        {
            mBag.AddStock(itemId, online);
        }
    }
}
