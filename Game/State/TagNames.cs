namespace TarneGame
{
    // The tags the level context, the world state, spawn placement and enemies search and compare;
    // the content's tag list holds each.
    public static class TagNames
    {
        public const string player = GameLiterals.Tags.Player;
        public const string enemy = GameLiterals.Tags.Enemy;
        public const string heroStart = GameLiterals.Tags.HeroStart;
        public const string teamSpawn = GameLiterals.Tags.TeamSpawn;
        public const string teamSpawnB = GameLiterals.Tags.TeamSpawnB;
        public const string spawnRoot = GameLiterals.Tags.SpawnRoot;
        public const string areaObject = GameLiterals.Tags.AreaObject;
        public const string areaComponent = GameLiterals.Tags.AreaComponent;
        public const string twoEnded = GameLiterals.Tags.TwoEnded;
        public const string enemySpawn = GameLiterals.Tags.EnemySpawn;
        public const string spawnGroup = GameLiterals.Tags.SpawnGroup;
        public const string respawnPoint = GameLiterals.Tags.RespawnPoint;
        public const string npc = GameLiterals.Tags.Npc;
        public const string chest = GameLiterals.Tags.Chest;
        public const string exploreItem = GameLiterals.Tags.ExploreItem;
        public const string exploreGroup = GameLiterals.Tags.ExploreGroup;
        public const string portal = GameLiterals.Tags.Portal;
        public const string capturePoint = GameLiterals.Tags.CapturePoint;
        public const string battleSpawnA = GameLiterals.Tags.BattleSpawnA;
        public const string battleSpawnB = GameLiterals.Tags.BattleSpawnB;
        // The scene linker's tags.
        public const string endpoint = GameLiterals.Tags.Endpoint;
        public const string pair = GameLiterals.Tags.Pair;
        public const string group = GameLiterals.Tags.Group;
        public const string member = GameLiterals.Tags.Member;
        public const string route = GameLiterals.Tags.Route;
        public const string firstPoint = GameLiterals.Tags.FirstPoint;
        public const string secondPoint = GameLiterals.Tags.SecondPoint;
        public const string start = GameLiterals.Tags.Start;
        public const string path = GameLiterals.Tags.Path;
        public const string startZone = GameLiterals.Tags.StartZone;
    }
}
