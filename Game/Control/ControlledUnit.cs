using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of the summons: what the level context's table of controlled units calls.
    // The frame members do nothing until the summons are built.
    public class ControlledUnit : GameUnit
    {
        public string key;
        public bool activeFlag;
        public Player owner;
        public Dictionary<string, Enemy> enemies;
        // The owner's tables key the unit by unitId; netId and netFlag go into the online report.
        public int unitId;
        public int netId;
        public byte netFlag;
        // 2: finished; a finished unit is out of the owner's live units.
        public const int FinishedState = 2;
        public int lifeState;
        // One hit-rate timer per enemy, as the owner keeps: an enemy hits the unit at most once per period.
        public readonly Dictionary<Enemy, CooldownTimer> enemyTimers = new Dictionary<Enemy, CooldownTimer>();

        public virtual void AddEnemyTimer(Enemy enemy)
        {
            if (enemy == null || enemyTimers.ContainsKey(enemy))
                return;
            var timer = new CooldownTimer();
            timer.Start(1f, false);
            enemyTimers.Add(enemy, timer);
        }

        public virtual void RemoveEnemyTimer(Enemy enemy)
        {
            if (enemy != null)
                enemyTimers.Remove(enemy);
        }

        public virtual bool IsHitCooldownReady(Enemy enemy)
        {
            CooldownTimer timer;
            return enemy != null && enemyTimers.TryGetValue(enemy, out timer) && timer.IsReady();
        }

        public virtual void RestartHitCooldown(Enemy enemy)
        {
            CooldownTimer timer;
            if (enemy != null && enemyTimers.TryGetValue(enemy, out timer))
                timer.Restart();
        }

        // An enemy's blow; the summons apply it once they are built.
        public virtual void TakeDamage(int damage)
        {
        }

        // Ends the unit's action; Release then removes it.
        public virtual void End()
        {
        }

        public virtual void Setup(Dictionary<string, Enemy> enemyTable)
        {
            enemies = enemyTable;
        }

        public virtual void Update(float dt)
        {
        }

        public virtual void LateUpdate(float dt)
        {
        }

        public virtual void Release()
        {
        }
    }
}
