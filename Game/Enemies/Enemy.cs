using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the enemies: the fields the world state's scene records set and the
    // members the level's tables call. The frame and registration members do nothing until the
    // enemies are built, so that a level runs; the rest fail loudly.
    public class Enemy : GameUnit
    {
        // An EnemyType value.
        public int enemyType;
        public int configId;
        public byte level;
        public byte variantFlag;
        public byte spawnIndex;
        public byte memberIndex;
        public Vector3 spawnPosition;
        // The index of the enemy's group when it belongs to one.
        public int groupIndex = -1;
        // Vitals from snapshots are not applied while set.
        public bool keepVitals;
        public bool active;
        // The player ids that the enemy tracks, as the last snapshot named them.
        public readonly List<int> trackedIds = new List<int>();

        public byte Level { get { return level; } }

        // The enemy's group index when it belongs to a group, else its spawn index.
        public int IsLinkedFlagSet()
        {
            return groupIndex >= 0 ? groupIndex : spawnIndex;
        }

        public virtual void InitCombatDefaults()
        {
        }

        public virtual void UpdateMovement(float dt)
        {
        }

        public virtual void Despawn()
        {
            active = false;
        }

        public virtual void RecomputeStats()
        {
        }

        // An active enemy; the enemy's own states add dying.
        public virtual bool IsTargetable()
        {
            return active;
        }

        // A weapon's hit; the enemy kinds apply it.
        public virtual void TakeHit(HitReport report)
        {
        }

        // A shot or a hit heard at a point.
        public virtual void HearNoise(Vector3 point)
        {
        }

        // Whether the enemy reacts to the player's shot.
        public virtual bool ShouldEngage()
        {
            return false;
        }

        // The object whose name keys the enemy in the level's table.
        public static GameObject FindRootObject(GameObject part)
        {
            return part == null ? null : part.transform.root.gameObject;
        }

        public void ApplyTrackedIds(List<int> ids)
        {
            trackedIds.Clear();
            trackedIds.AddRange(ids);
        }

        public void RemoveTrackedEntry(int playerId)
        {
            trackedIds.Remove(playerId);
        }
    }
}
