namespace TarneGame
{
    // The saved counters in both their roles: the start-up step that reads the unlock catalogues
    // from tables 46-48 before the start-up releases those tables, and the item catalogue that the
    // carousel shop reads and changes over them. The counters themselves are built with the start-up.
    public sealed class SavedCounterSet
    {
        static SavedCounterSet s_Instance;

        public static SavedCounterSet Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new SavedCounterSet();
                return s_Instance;
            }
        }

        public static void StoreAll()
        {
            UnlockCatalog.Instance.LoadAll();
        }

        // Over the catalogues as last loaded; their states are the character record's.
        public ItemCatalog CreateCatalog(PlayerData playerData)
        {
            UnlockCatalog lists = UnlockCatalog.Instance;
            return new ItemCatalog(playerData, lists.list0, lists.list1, lists.list2);
        }
    }

    // The items of categories 0-2 as the carousel shop names their changes: owned is unlocked,
    // equipped is selected (state 2, one a category).
    public sealed class ItemCatalog : UnlockTracker
    {
        public ItemCatalog(PlayerData playerData, System.Collections.Generic.List<CatalogEntry> list0,
                           System.Collections.Generic.List<CatalogEntry> list1, System.Collections.Generic.List<CatalogEntry> list2)
            : base(playerData, list0, list1, list2)
        {
        }

        public void MarkOwned(int category, int index) { Unlock(category, index); }
        public void Equip(int category, int index) { Select(category, index); }
        public void Unequip(int category) { Deselect(category); }
    }
}
