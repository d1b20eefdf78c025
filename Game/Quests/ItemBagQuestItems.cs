namespace TarneGame
{
    // The player's bag seen by the quests. Story items are counted in the bag's stock; the bag's
    // own add and remove operations replace these stock edits once it has them.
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
            return mBag.CountItems(itemId) >= n;
        }

        public void RemoveItems(short itemId, int n)
        {
            StockEntry entry;
            if (n <= 0 || !mBag.stock.TryGetValue(itemId, out entry) || entry.count < n)
                return;
            entry.count -= n;
            if (entry.count == 0)
                mBag.stock.Remove(itemId);
        }

        public void AddStock(short itemId, bool online)
        {
            StockEntry entry;
            if (mBag.stock.TryGetValue(itemId, out entry))
                ++entry.count;
            else
                mBag.stock.Add(itemId, new StockEntry(new SlotEntry(itemId)));
        }
    }
}
