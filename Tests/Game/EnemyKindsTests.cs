using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The kind numbers: the class the factory makes, the rank each carries, and the level a wave
    // entry gives its enemies.
    public static class EnemyKindsTests
    {
        public static void EveryKindHasItsClassAndRank()
        {
            for (int kind = 0; kind <= 30; ++kind)
            {
                Enemy e = WorldState.CreateEnemy(kind);
                if (kind == 30)
                {
                    Assert.True(e == null, "30: none");
                    continue;
                }
                e.enemyType = kind;
                bool champion = kind >= 13 && kind <= 26, boss = kind >= 27;
                Assert.Equal(champion + " " + boss, e.IsChampionKind() + " " + e.IsBossKind(), "rank of " + kind);
                Assert.Equal(boss, e is BossEnemy, kind + " on the boss base");
            }
            Assert.True(WorldState.CreateEnemy(0) is ChargerEnemy && WorldState.CreateEnemy(13) is ChargerEnemy, "0 and 13 charge");
            Assert.True(WorldState.CreateEnemy(20) is SmasherEnemy && WorldState.CreateEnemy(19) is SmasherEnemy, "19 and 20 are both 6's champions");
            Assert.Equal((int)EnemyType.ChampionSmasher2, 20, "the second champion of 6");
        }

        public static void AWaveEntryOfOneLevelGivesThatLevel()
        {
            var entry = new WaveEntry { kind = 0, count = 4, minLevel = 5, maxLevel = 5 };
            for (int i = 0; i < 50; ++i)
                Assert.Equal((byte)5, entry.DrawLevel(), "5 to 5");
        }
    }
}
