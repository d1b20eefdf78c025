using TarneEngine;

namespace TarneGame
{
    // Rotates the upper bone and the middle joint of a chain so that its end reaches the target,
    // keeping the bend in the plane the chain already has. Positions follow from the hierarchy.
    public class TwoBoneIkSolver : IkSolver
    {
        // Below full reach and above the shortest fold, so that the triangle stays valid.
        const float kReachFactor = 0.999f;
        const float kFoldFactor = 1.001f;

        public override void Solve(LimbChain chain, Vector3 target)
        {
            Vector3 r = chain.upper.position, m = chain.middle.position, e = chain.end.position;
            Vector3 hint = Vector3.Cross(e - r, Vector3.Cross(e - r, e - m));
            float a = (m - r).magnitude, b = (e - m).magnitude;
            Vector3 knee = FindKnee(r, target, a, b, hint);
            Quaternion q1 = Quaternion.FromToRotation(m - r, knee - r) * chain.upper.rotation;
            // A degenerate chain (zero-length bones, a target at the root) gives no knee and so no
            // rotation; the engine's rotation of a direction that is not a number is not one either.
            if (float.IsNaN(q1.x) || !Finite(knee))
            {
                Warn(q1, r, target, a, b, hint);
                return;
            }
            chain.upper.rotation = q1;
            // The middle and the end moved with the root; the unmoved target is aimed at.
            Vector3 m2 = chain.middle.position, e2 = chain.end.position;
            Quaternion q2 = Quaternion.FromToRotation(e2 - m2, target - knee) * chain.middle.rotation;
            if (float.IsNaN(q2.x) || !Finite(target - knee))
            {
                Warn(q2, r, target, a, b, hint);
                return;
            }
            chain.middle.rotation = q2;
        }

        static bool Finite(Vector3 v)
        {
            return !float.IsNaN(v.x) && !float.IsNaN(v.y) && !float.IsNaN(v.z) && !float.IsInfinity(v.sqrMagnitude);
        }

        static void Warn(Quaternion q, Vector3 r, Vector3 target, float a, float b, Vector3 hint)
        {
            Debug.LogWarning("limb solver: no rotation: q " + q + " root " + r + " target " + target + " upper " + a + " lower " + b +
                             " hint " + hint);
        }

        // The middle joint's position for a root, a target and the two bone lengths; a target out
        // of reach or too close is moved along the root-to-target line first.
        public static Vector3 FindKnee(Vector3 root, Vector3 target, float a, float b, Vector3 hint)
        {
            Vector3 d = target - root;
            float dist = d.magnitude;
            float reach = (a + b) * kReachFactor;
            if (dist > reach)
            {
                target = root + d.normalized * reach;
                d = target - root;
                dist = reach;
            }
            float fold = Mathf.Abs(a - b) * kFoldFactor;
            if (dist < fold)
            {
                target = root + d.normalized * fold;
                d = target - root;
                dist = fold;
            }
            float x = (dist * dist + a * a - b * b) / 2f / dist;
            float y = Mathf.Sqrt(a * a - x * x);
            Vector3 side = Vector3.Cross(d, Vector3.Cross(hint, d));
            return root + x * d.normalized + y * side.normalized;
        }
    }
}
