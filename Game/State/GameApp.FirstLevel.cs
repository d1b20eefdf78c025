namespace TarneGame
{
    public partial class GameApp
    {
        // The level the last start of play with a loaded character asked for; null before one.
        public string startedLevel;
        // Set by the first start of the run: the "start.level" setting names where it goes.
        public bool startLevelTaken;

        // Where a start of play goes when the character's own level is given: the run's first
        // start to the level the "start.level" setting names, when it names one (tests begin where
        // they play), every other start to the character's own.
        public string StartLevelName(string own)
        {
            string level = startLevelTaken ? "" : GameSettings.Get(GameLiterals.LevelKinds.StartLevelKey, "").Trim();
            startLevelTaken = true;
            return level.Length == 0 ? own : level;
        }
    }
}
