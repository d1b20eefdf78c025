using TarneEngine;

namespace TarneGame
{
    // Bends a limb chain so that its end reaches a target.
    public abstract class IkSolver
    {
        // Kept with the solver; no solver reads it.
        public float tolerance;

        protected IkSolver()
        {
            tolerance = 0.001f;
        }

        public abstract void Solve(LimbChain chain, Vector3 target);
    }
}
