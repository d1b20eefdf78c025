namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public abstract class SceneChangeRequest : TarneEngine.MonoBehaviour
    {
        // The controller's state number, which other parts read.
        public int state;
    }
}
