namespace TarneGame
{
    // One capture point of the team mode: its scene object or record, its owner (0 nobody, 1 and
    // 2 the sides as the server reports them) and two values (the points, an extra).
    public class TargetPointInfo
    {
        object target;
        byte state;
        short valueA;
        short valueB;

        public TargetPointInfo(object target, byte state, short valueA, short valueB)
        {
            this.target = target;
            this.state = state;
            this.valueA = valueA;
            this.valueB = valueB;
        }

        public object Target { get { return target; } }
        public byte State { get { return state; } }
        public short ValueB { get { return valueB; } }

        public short ValueA
        {
            get { return valueA; }
            set { valueA = value; }
        }

        // Only an owner the server can report is stored.
        public void SetState(byte value)
        {
            if (value <= 2)
                state = value;
        }
    }
}
