using TarneEngine;

namespace TarneGame
{
    public partial class GameApp
    {
        // Set when play with the loaded character is asked for.
        public bool firstLevelRequested;

        // The character screen's Start: the first level of the story loads, and its driver starts it.
        public void RequestFirstLevel()
        {
            firstLevelRequested = true;
            Debug.Log(kLog + "the first level of \"" + playerData.record.name + "\" is requested");
            Application.LoadLevel(GameLiterals.LevelKinds.FirstLevel);
        }
    }
}
