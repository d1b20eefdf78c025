namespace TarneGame
{
    // Declared ahead of the non-player characters: what the level context's table calls.
    public class Npc : GameUnit
    {
        public short number;
        public int kind;

        public virtual void ResetBehaviour()
        {
        }

        public virtual void Update(float dt)
        {
        }

        public virtual void RefreshQuestState()
        {
        }
    }
}
