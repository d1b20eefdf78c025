namespace TarneGame
{
    // Declared ahead of the rosters: a spawn group of the scene, its number from the spawn group
    // table; its index is the group id.
    public class EnemyGroupScript : EnemyGroupBase
    {
        public short groupNumber;
    }
}
