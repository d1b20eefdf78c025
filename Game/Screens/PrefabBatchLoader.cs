namespace TarneGame
{
    // Declared ahead of the screens that build it: the level's default prefab set, loaded at the
    // level start and released with the level; no batch is held until the screens are built.
    public static class PrefabBatchLoader
    {
        public static void LoadDefault()
        {
        }

        public static void ReleaseBatch()
        {
        }
    }
}
