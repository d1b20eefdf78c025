namespace TarneGame
{
    // Declared ahead of the part of the game that builds it. The members the level start, the
    // hero's frame and his vitals reach do nothing until the skills exist; the others fail loudly.
    public class PlayerSkillSet
    {
        public Player owner;

        public void Bind(Player player)
        {
            owner = player;
        }

        public void UpdateTimedEffects()
        {
        }

        public void OnValuePoolChanged(int value, float ratio)
        {
        }

        public void OnHealthChanged(int health, float ratio)
        {
        }

        public void ClearTransientEffects()
        {
            throw new NotBuiltException("PlayerSkillSet.ClearTransientEffects");
        }
    }
}
