namespace TarneGame
{
    // The player's down guard: blocked while the player is down, which stops every action check;
    // releasing it revives the player. Its timed window comes with the player's control.
    public class PlayerReviveWindow : PlayerState
    {
        public readonly Player owner;
        public bool blocked;

        public PlayerReviveWindow(Player owner)
        {
            this.owner = owner;
        }

        public bool Blocked { get { return blocked; } set { blocked = value; } }

        // The revival: the share of the maximum health the revive ratio gives, a full value pool.
        public void Release()
        {
            blocked = false;
            owner.Health = (int)(owner.maxHealth * owner.reviveRatio);
            owner.ValuePool = owner.maxValue;
        }
    }
}
