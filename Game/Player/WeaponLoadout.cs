namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class WeaponLoadout
    {
        public int kind;
        public int loadedCount;

        public int GetKind()
        {
            return kind;
        }

        public int GetLoadedCount()
        {
            return loadedCount;
        }

        public void SetLoadedCount(int count)
        {
            loadedCount = count;
        }
    }
}
