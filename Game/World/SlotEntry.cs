namespace TarneGame
{
    // An item as the bag and the equipment places hold it.
    public class SlotEntry
    {
        public ItemData data;
        public int itemId;
        public int count;

        public SlotEntry(int itemId)
        {
            this.itemId = itemId;
            count = 1;
        }

        public SlotEntry(int itemId, ItemData data)
        {
            this.itemId = itemId;
            this.data = data;
            count = 1;
        }

        public int ItemId
        {
            get { return itemId; }
        }

        public ItemData Data
        {
            get { return data; }
        }

        // Null without data.
        public string ModelName
        {
            get { return data == null ? null : data.modelName; }
        }
    }
}
