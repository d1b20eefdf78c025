using TarneEngine;

namespace TarneGame
{
    // A level of record table 45, kept under its scene name (the engine's loaded-level name). Level
    // ids count from 32 in the player data's level states.
    public class LevelConfig
    {
        public byte levelId;
        public string sceneName;
        public byte areaId;
        // Winning the level opens every level whose levelId or altLevelId is this.
        public byte nextLevelId;
        // Localised at load time.
        public string title;
        public string description;
        // Cell 6.
        public Vector2 mapPosition;
        // Cells 7-10.
        public Vector3[] positions = new Vector3[4];
        public byte altLevelId;
        // Cell 12: the level's play clock limit in whole seconds; 0 for the clock's own 1500.
        public short playLimit;
        // Cell 13: the battle map's stage the level is; 0 for a level off the map.
        public byte mapStage;
    }
}
