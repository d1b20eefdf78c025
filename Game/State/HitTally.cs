namespace TarneGame
{
    // The local player's hits on other players as the server's results credit them (115): every
    // hit, the critical ones among them, and the players they left without health. A match's
    // start clears it with the match statistics.
    public sealed class HitTally
    {
        public int hits, criticalHits, kills;

        public void Credit(bool critical, bool killed)
        {
            ++hits;
            if (critical)
                ++criticalHits;
            if (killed)
                ++kills;
        }

        public void Reset()
        {
            hits = criticalHits = kills = 0;
        }
    }
}
