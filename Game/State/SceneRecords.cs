using System.Collections.Generic;

namespace TarneGame
{
    // The scene records the world state keeps per area and level: which enemies exist at which
    // spawn point, which state each explore item has, and the level's flags.
    public class CityInfo
    {
        // By level id.
        public readonly Dictionary<byte, SceneInfo> scenes = new Dictionary<byte, SceneInfo>();
    }

    public class SceneInfo
    {
        // By spawn index; spawn points and enemy groups share one index range.
        public readonly Dictionary<byte, SpawnPointInfo> spawnPoints = new Dictionary<byte, SpawnPointInfo>();
        // By the explore-item group's block id.
        public readonly Dictionary<byte, ExploreItemBlockInfo> exploreBlocks = new Dictionary<byte, ExploreItemBlockInfo>();
        public readonly Dictionary<int, bool> flags = new Dictionary<int, bool>();
    }

    public class SpawnPointInfo
    {
        // By the enemy's member index within its spawn point.
        public readonly Dictionary<byte, Enemy> enemies = new Dictionary<byte, Enemy>();
    }

    public class ExploreItemBlockInfo
    {
        // By the item's index within its group.
        public readonly Dictionary<byte, ExploreItemStatesInfo> items = new Dictionary<byte, ExploreItemStatesInfo>();
    }

    public enum ExploreItemStates
    {
        Closed = 0,
        Open = 1,
        Taken = 2,
    }

    public class ExploreItemStatesInfo
    {
        public short itemCode;
        public ExploreItemStates state;

        public ExploreItemStatesInfo(short itemCode, ExploreItemStates state)
        {
            this.itemCode = itemCode;
            this.state = state;
        }
    }

    // One enemy of a spawn-point snapshot as the server sends it.
    public class EnemySnapshotRecord
    {
        public byte memberIndex;
        public int configId;
        public int enemyType;
        public byte level;
        public byte variantFlag;
        public int health;
        public int valuePool;
        // Percent x 100.
        public short speed;
        public TarneEngine.Vector3 position;
    }
}
