using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the enemies' spawn points: the index the level's random spawns give a spawn
    // point and the entries it may spawn. Releasing and restoring its enemies come with the enemies.
    public class EnemySpawnPointScript : MonoBehaviour
    {
        // Shared with the enemy groups: one index range per level.
        public byte index;
        public readonly List<SpawnEntry> candidates = new List<SpawnEntry>();

        public void AddCandidate(SpawnEntry entry)
        {
            candidates.Add(entry);
        }

        public virtual void ReleaseSpawned()
        {
        }

        public virtual void RestoreFromWorld()
        {
        }
    }
}
