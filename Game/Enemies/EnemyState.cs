namespace TarneGame
{
    // One frame of a state's behaviour on one enemy. State objects hold no data: one of each is
    // shared by every enemy, which keeps a reference to its current one; transitions are the enemy's
    // own operations. The delta time is not passed on.
    public abstract class EnemyState
    {
        public abstract void Execute(Enemy enemy, float dt);
    }

    // A state that runs its update only while the enemy has health; at 0 or less it dies instead.
    public abstract class EnemyGuardedState : EnemyState
    {
        public sealed override void Execute(Enemy enemy, float dt)
        {
            if (enemy.Health > 0)
                Run(enemy);
            else
                enemy.Die();
        }

        protected abstract void Run(Enemy enemy);
    }

    public sealed class EnemyIdleState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateIdle(); }
    }

    public sealed class EnemyWanderState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateWander(); }
    }

    public sealed class EnemyCombatReadyState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateCombatReady(); }
    }

    public sealed class EnemyChaseState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateChase(); }
    }

    public sealed class EnemyAttackState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateAttack(); }
    }

    public sealed class EnemyHurtState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateHurt(); }
    }

    // Runs whatever the health: the body falls and lands with 0.
    public sealed class EnemyDeadState : EnemyState
    {
        public override void Execute(Enemy enemy, float dt) { enemy.UpdateDead(); }
    }

    public sealed class EnemyReturnHomeState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateReturnHome(); }
    }

    public sealed class EnemyAlertedState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateAlerted(); }
    }

    public sealed class EnemySpecialState : EnemyGuardedState
    {
        protected override void Run(Enemy enemy) { enemy.UpdateSpecial(); }
    }

    public sealed class EnemyRemovedState : EnemyState
    {
        public override void Execute(Enemy enemy, float dt) { enemy.UpdateRemoved(); }
    }

    // A kind's own state: it runs the kind's update only on an enemy of that kind (or one derived
    // from it); any other enemy does nothing in it while it has health, and dies without.
    public sealed class EnemyKindState<T> : EnemyState where T : Enemy
    {
        readonly System.Action<T> m_Update;

        public EnemyKindState(System.Action<T> update)
        {
            m_Update = update;
        }

        public override void Execute(Enemy enemy, float dt)
        {
            if (enemy.Health <= 0)
            {
                enemy.Die();
                return;
            }
            var kind = enemy as T;
            if (kind != null)
                m_Update(kind);
        }
    }
}
