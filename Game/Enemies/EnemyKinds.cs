namespace TarneGame
{
    // Declared ahead of the enemies: the classes the world state's factory makes by EnemyType value.
    public sealed class GunnerBossEnemy : BossEnemy { }
    public sealed class MechBossEnemy : BossEnemy { }
}
