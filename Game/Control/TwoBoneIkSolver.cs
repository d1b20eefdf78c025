namespace TarneGame
{
    // Declared ahead of the player's control: the solver that places a limb chain's end.
    public class TwoBoneIkSolver
    {
        public readonly float tolerance;

        public TwoBoneIkSolver(float tolerance)
        {
            this.tolerance = tolerance;
        }
    }
}
