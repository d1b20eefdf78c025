namespace TarneGame
{
    // One state of a player's state machine: a player is in a state when its state member holds
    // that very object. The state objects are shared by every player, so they keep no per-player
    // data beyond what their actions set just before entering them.
    public abstract class PlayerState
    {
        // The state's action, run once a frame for the player in it.
        public virtual void Execute(Player player, float dt)
        {
        }
    }
}
