namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class EquipmentSet
    {
        public virtual void Reset()
        {
        }

        // Runs once per level gained.
        public virtual void OnLevelGained()
        {
        }
    }
}
