namespace TarneGame
{
    // A summon's state: a shared stateless object whose per-frame step calls back into the unit.
    public abstract class SummonState
    {
        public abstract void Update(SummonedUnit unit);
    }

    public class SummonSpawnState : SummonState
    {
        public override void Update(SummonedUnit unit)
        {
            if (unit.Health > 0)
                unit.UpdateSpawnState();
            else
                unit.EnterDeadState();
        }
    }

    public class SummonActiveState : SummonState
    {
        public override void Update(SummonedUnit unit)
        {
            if (unit.Health > 0)
                unit.UpdateActiveState();
            else
                unit.EnterDeadState();
        }
    }

    public class SummonDeadState : SummonState
    {
        public override void Update(SummonedUnit unit)
        {
            unit.UpdateDeadState();
        }
    }

    public class SummonExpiredState : SummonState
    {
        public override void Update(SummonedUnit unit)
        {
            unit.UpdateExpiredState();
        }
    }

    // A state of a kind: its step runs while the unit has health and is of the kind.
    public class SummonKindState<T> : SummonState where T : SummonedUnit
    {
        readonly System.Action<T> step;

        public SummonKindState(System.Action<T> step)
        {
            this.step = step;
        }

        public override void Update(SummonedUnit unit)
        {
            if (unit.Health <= 0)
            {
                unit.EnterDeadState();
                return;
            }
            var kind = unit as T;
            if (kind != null)
                step(kind);
        }
    }
}
