namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public abstract class SceneChangeRequest : TarneEngine.MonoBehaviour
    {
        // The controller's state number, which other parts read.
        public int state;
        public int nextState = -1;
        public bool skipEnter;
        public bool skipExit;
        public bool keepPrevious;
        public bool pending;

        // Records the request for a later frame; a second request before then replaces it.
        public void Set(int scene, bool skipEnterHandler, bool skipExitHandler, bool keepPreviousState)
        {
            pending = true;
            nextState = scene;
            skipEnter = skipEnterHandler;
            skipExit = skipExitHandler;
            keepPrevious = keepPreviousState;
        }
    }
}
