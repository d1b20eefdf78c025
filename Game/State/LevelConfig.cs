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
        // Cells 14-18, empty for a level without a map: the map picture's prefab name, its size in
        // UI units, and the world points of its edges: the left one's x is the left edge, the right
        // one's x the right edge and its z the top, the bottom one's z the bottom.
        public string mapPrefab;
        public Vector2 mapSize;
        public Vector3 mapLeft;
        public Vector3 mapRight;
        public Vector3 mapBottom;

        // The world rectangle the map shows on the ground plane, from its edge points.
        public Vector2 WorldMin { get { return new Vector2(mapLeft.x, mapBottom.z); } }
        public Vector2 WorldMax { get { return new Vector2(mapRight.x, mapRight.z); } }
    }
}
