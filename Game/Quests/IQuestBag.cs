namespace TarneGame
{
    // The bag operations the item objectives need: counts by item id, a removal that takes n only
    // when n are held, and a quest item put in without the online check.
    public interface IQuestBag
    {
        int CountItems(short itemId);
        bool HasItems(short itemId, int n);
        void RemoveItems(short itemId, int n);
        void AddStock(short itemId, bool online);
    }
}
