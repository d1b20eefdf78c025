namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class SceneUtil
    {
        // The object with its children.
        public static void DestroyTree(TarneEngine.GameObject root)
        {
            if (root != null)
                TarneEngine.Object.Destroy(root);
        }
    }
}
