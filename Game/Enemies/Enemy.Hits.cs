using TarneEngine;

namespace TarneGame
{
    // The enemy's blows on the local player and his units, each gated by that unit's hit-rate timer
    // for this enemy.
    public partial class Enemy
    {
        public bool IsWindowOpen(MeleeHitWindow window)
        {
            return IsAnimationPast(window.clipName, window.startFraction) && !IsAnimationPast(window.clipName, window.endFraction);
        }

        public void ApplyPlayerHit(MeleeHitWindow window)
        {
            Player player = localPlayer;
            if (player == null)
                return;
            bool open = IsWindowOpen(window);
            if (player.IsEnemyTimerReady(this) && open && window.Reaches(player))
            {
                player.ReceiveHit(window.damage, this);
                player.RestartEnemyTimer(this);
                PushUnit(player, window.reactionValue);
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
            {
                if (unit.IsHitCooldownReady(this) && open && window.Reaches(unit))
                {
                    unit.TakeDamage(window.damage);
                    unit.RestartHitCooldown(this);
                    PushUnit(unit, window.reactionValue);
                }
            }
        }

        // Element damage over time ticks here once the weapons' hits reach enemies.
        public virtual void UpdateDamageOverTime()
        {
        }
    }
}
