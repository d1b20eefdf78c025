using System.Collections.Generic;

namespace TarneGame.Bot
{
    // Each watched enemy's state as last seen, for the watchers that tell what enemies do: Update
    // calls back for each enemy whose state differs from the one seen (before is null the first
    // time) and forgets the enemies gone from the level or no longer watched. It only reads.
    public sealed class EnemyStateTrack
    {
        readonly Dictionary<Enemy, EnemyState> seen = new Dictionary<Enemy, EnemyState>();
        readonly List<Enemy> gone = new List<Enemy>();
        readonly System.Predicate<Enemy> watched;

        public EnemyStateTrack(System.Predicate<Enemy> watched)
        {
            this.watched = watched;
        }

        public void Update(LevelContext context, System.Action<Enemy, EnemyState> changed)
        {
            foreach (Enemy e in context.enemies.Values)
            {
                if (e == null || !watched(e))
                    continue;
                EnemyState before;
                bool known = seen.TryGetValue(e, out before);
                if (known && before == e.state)
                    continue;
                seen[e] = e.state;
                changed(e, known ? before : null);
            }
            gone.Clear();
            foreach (Enemy e in seen.Keys)
                if (e == null || !watched(e) || !context.enemies.ContainsValue(e))
                    gone.Add(e);
            foreach (Enemy e in gone)
                seen.Remove(e);
        }
    }
}
