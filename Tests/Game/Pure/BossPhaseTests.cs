using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A boss's phase change: once more than 40 % of its maximum health is gone, at a hurt entry, and
    // never back.
    [PureManaged]
    public static class BossPhaseTests
    {
        public static void ThePhaseChangesBelowSixHundredOfAThousandAndNeverReturns()
        {
            int phase = 0;
            var cases = new[] {
                new { health = 1000, changes = false, phase = 0 },
                new { health = 600, changes = false, phase = 0 },
                new { health = 599, changes = true, phase = 1 },
                new { health = 300, changes = false, phase = 1 },
                new { health = 1000, changes = false, phase = 1 },
            };
            foreach (var c in cases)
            {
                bool changes = BossEnemy.PhaseChanges(phase, c.health, 1000, 0.4f);
                if (changes)
                    phase = 1;
                Assert.Equal(c.changes, changes, "health " + c.health + ": changed now");
                Assert.Equal(c.phase, phase, "health " + c.health + ": phase");
            }
        }
    }
}
