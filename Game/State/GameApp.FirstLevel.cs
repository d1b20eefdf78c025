using TarneEngine;

namespace TarneGame
{
    public partial class GameApp
    {
        // Set when play with the loaded character is asked for; the level start loads the
        // character's current level from it.
        public bool firstLevelRequested;

        public void RequestFirstLevel()
        {
            firstLevelRequested = true;
            Debug.Log(kLog + "the first level of \"" + playerData.record.name + "\" is requested");
        }
    }
}
