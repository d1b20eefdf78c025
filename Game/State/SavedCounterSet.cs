namespace TarneGame
{
    // The saved counters' start-up step: the unlock catalogues are read from tables 46-48 before
    // the start-up releases those tables. The counters themselves are built with the start-up.
    public static class SavedCounterSet
    {
        public static void StoreAll()
        {
            UnlockCatalog.Instance.LoadAll();
        }
    }
}
