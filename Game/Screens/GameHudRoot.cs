namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class GameHudRoot : TarneEngine.MonoBehaviour
    {
        public static GameHudRoot Instance;
        // The heads-up mode shown; 0 none.
        public int modeKind;

        protected virtual void Awake()
        {
            Instance = this;
        }

        protected virtual void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }
    }
}
