namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class LocalHero : Player
    {
        // The one-shot cue sound waits for play to resume.
        public bool cueSoundPending;

        public virtual void Heal(int amount)
        {
            throw new NotBuiltException("LocalHero.Heal");
        }

        public virtual void AddValuePool(int amount)
        {
            throw new NotBuiltException("LocalHero.AddValuePool");
        }

        public void RequestCueSound()
        {
            cueSoundPending = true;
        }
    }
}
