namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: the scene's tagged objects prepared at
    // the level start; nothing to prepare until the world objects are built.
    public static class ScenePreparation
    {
        public static void PrepareTaggedObjects()
        {
        }
    }
}
