namespace TarneGame
{
    // Declared ahead of the enemies: the base of the three boss kinds.
    public class BossEnemy : Enemy
    {
    }
}
