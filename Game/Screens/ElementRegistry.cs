namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class ElementRegistry
    {
        static ElementRegistry s_Instance;

        public static ElementRegistry Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new ElementRegistry();
                return s_Instance;
            }
        }

        // No screen elements register before the screens are built.
        public void UpdateElements()
        {
        }

        public void RefreshAll()
        {
        }
    }
}
