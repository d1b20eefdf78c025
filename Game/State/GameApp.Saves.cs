namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public partial class GameApp
    {
        public const int LoadedCode = 0;
        public const int ErrorCode = 1;
        public const int MissingCode = 2;
        public const int DamagedCode = 3;

        // 0 loaded, 1 error, 2 files missing, 3 damaged. Until the save files are built there are none.
        public int LoadProfile()
        {
            return MissingCode;
        }

        // The profile, then its main character.
        public bool LoadAll()
        {
            throw new NotBuiltException("GameApp.LoadAll");
        }
    }
}
