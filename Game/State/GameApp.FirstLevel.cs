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
            Application.LoadLevel(FirstLevelName());
        }

        // The hub, or the level the "start.level" setting names (tests start in Area1 with it).
        public static string FirstLevelName()
        {
            string level = GameSettings.Get(GameLiterals.LevelKinds.StartLevelKey, "").Trim();
            return level.Length == 0 ? GameLiterals.LevelKinds.FirstLevel : level;
        }
    }
}
