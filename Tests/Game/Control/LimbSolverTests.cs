using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The two-bone solver: reach and fold limits, a target on the end, and the degenerate chains.
    public static class LimbSolverTests
    {
        // A chain of three transforms along +x, bent a little at the middle towards +y.
        sealed class Chain : System.IDisposable
        {
            public readonly LimbChain limb;
            readonly GameObject root;

            public Chain(float upper, float lower)
            {
                root = new GameObject("Upper");
                var middle = new GameObject("Middle").transform;
                middle.parent = root.transform;
                middle.localPosition = new Vector3(upper, 0.1f, 0f);
                var end = new GameObject("End").transform;
                end.parent = middle;
                end.position = new Vector3(upper + lower * 0.99f, 0f, 0f);
                limb = new LimbChain(root.transform, middle, end);
            }

            public void Dispose()
            {
                Object.DestroyImmediate(root);
            }
        }

        public static void FindKneeKeepsTheTriangleValid()
        {
            Vector3 hint = Vector3.up;
            // Bones of 1 and 1, the target 3 away: placed for a reach of 1.998.
            Vector3 knee = TwoBoneIkSolver.FindKnee(Vector3.zero, new Vector3(3f, 0f, 0f), 1f, 1f, hint);
            Assert.Near(1f, knee.magnitude, 1e-4f, "the upper bone keeps its length");
            Assert.Near(1f, (new Vector3(1.998f, 0f, 0f) - knee).magnitude, 1e-3f, "the lower bone reaches 1.998, not 3");
            Assert.True(knee.y > 0f, "bent towards the hint: " + knee);
            // Bones of 2 and 1, the target 0.5 away: raised to 1.001.
            knee = TwoBoneIkSolver.FindKnee(Vector3.zero, new Vector3(0.5f, 0f, 0f), 2f, 1f, hint);
            Assert.Near(2f, knee.magnitude, 1e-3f, "upper 2");
            Assert.Near(1f, (new Vector3(1.001f, 0f, 0f) - knee).magnitude, 1e-3f, "the lower bone reaches 1.001");
        }

        public static void SolveReachesATargetWithinReachAndStopsShortOfOneBeyond()
        {
            using (var chain = new Chain(1f, 1f))
            {
                var solver = new TwoBoneIkSolver();
                Assert.Near(0.001f, solver.tolerance, 1e-7f, "the base's tolerance");
                var target = new Vector3(1f, 1f, 0f);
                solver.Solve(chain.limb, target);
                Assert.Near(target, chain.limb.end.position, 1e-3f, "the end on a target within reach");
                // The knee is placed for a reach of 1.998; the lower bone then points at the
                // unmoved target, so the end stops short of it, slightly off the line.
                solver.Solve(chain.limb, new Vector3(3f, 0f, 0f));
                Vector3 end = chain.limb.end.position;
                Assert.True(end.magnitude < 1.999f && end.magnitude > 1.997f && end.y > 0.01f, "slightly bent, short of the target: " + end);
            }
        }

        public static void ATargetOnTheEndLeavesTheChainAsItIs()
        {
            using (var chain = new Chain(1f, 1f))
            {
                Vector3 middle = chain.limb.middle.position, end = chain.limb.end.position;
                new TwoBoneIkSolver().Solve(chain.limb, end);
                Assert.Near(middle, chain.limb.middle.position, 1e-3f, "the middle joint stays");
                Assert.Near(end, chain.limb.end.position, 1e-3f, "the end stays");
            }
        }

        public static void DegenerateChainsWarnAndChangeNothing()
        {
            // An upper bone of length 0 gives no knee.
            using (var chain = new Chain(1f, 1f))
            {
                chain.limb.middle.position = chain.limb.upper.position;
                Quaternion upper = chain.limb.upper.rotation, middle = chain.limb.middle.rotation;
                var log = LogLines.While(() => new TwoBoneIkSolver().Solve(chain.limb, new Vector3(0.5f, 0.5f, 0f)));
                Assert.Equal(1, LogLines.Count(log, "limb solver: no rotation"), "warned once");
                Assert.True(upper == chain.limb.upper.rotation && middle == chain.limb.middle.rotation, "nothing rotated");
            }
            // A target so far that the second rotation's direction overflows: the middle joint
            // is left as it was.
            using (var chain = new Chain(1f, 1f))
            {
                Quaternion middle = chain.limb.middle.rotation;
                var log = LogLines.While(() => new TwoBoneIkSolver().Solve(chain.limb, new Vector3(1e30f, 1e30f, 0f)));
                Quaternion after = chain.limb.middle.rotation;
                Assert.Equal(1, LogLines.Count(log, "limb solver: no rotation"), "warned once: " + after);
                Assert.True(middle == after && !float.IsNaN(after.x), "the middle joint unchanged: " + after);
            }
        }
    }
}
