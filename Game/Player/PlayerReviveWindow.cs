using TarneEngine;

namespace TarneGame
{
    // The countdown after a knock-out: while active the hero is down and an ally may revive him;
    // when it runs out the local hero is defeated.
    public class PlayerReviveWindow
    {
        public readonly CooldownTimer timer = new CooldownTimer();
        public readonly Player owner;
        // Where the hero went down; the window itself does not read it.
        public Vector3 anchor;
        public bool active;

        public PlayerReviveWindow(Player owner)
        {
            this.owner = owner;
        }

        public CooldownTimer Timer { get { return timer; } }
        public bool Active { get { return active; } set { active = value; } }

        public void Open()
        {
            active = true;
            timer.Start(owner.reviveDelay, false);
        }

        public void SetAnchor(float x, float y, float z)
        {
            anchor = new Vector3(x, y, z);
        }

        public void Execute(Player player, float dt)
        {
            if (player.IsLocalPlayer() && active && timer.IsReady())
                Die();
        }

        // The window closed unrevived: here by its timer, for another player by the server (158).
        public void Die()
        {
            Transform t = owner.transform;
            if (t != null)
                t.rotation = Quaternion.Euler(0f, t.eulerAngles.y, 0f);
            owner.ResetStance();
            owner.wasRevived = true;
            owner.OnDeath();
            owner.ChangeState(Player.DeadState);
            active = false;
            timer.Restart();
        }

        // The share of the maximum health the revive ratio gives, a full value pool.
        public void Revive()
        {
            Restore((int)(owner.maxHealth * owner.reviveRatio), owner.maxValue);
        }

        // Each value clamped to 0 and its maximum.
        public void ReviveWith(int health, int shield)
        {
            Restore(Mathf.Clamp(health, 0, owner.maxHealth), Mathf.Clamp(shield, 0, owner.maxValue));
        }

        void Restore(int health, int shield)
        {
            active = false;
            owner.Health = health;
            owner.ValuePool = shield;
            if (!owner.IsLocalPlayer())
                return;
            owner.ResetStance();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && owner.transform != null)
                sounds.PlayAtDefault(GameLiterals.PlayerClips.ReviveSound, owner.Position);
        }
    }
}
