using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Headings, the name ordering of transforms and the matrix helpers of the aiming pose.
    public static class FacingMatricesTests
    {
        public static void HeadingsAreMeasuredFromXTowardsZAndDeltasAreNotWrapped()
        {
            var cases = new[] {
                new { v = new Vector3(0f, 5f, -1f), heading = -90f },
                new { v = new Vector3(0f, 0f, 1f), heading = 90f },
                new { v = new Vector3(0f, 0f, 0f), heading = 90f },
                new { v = new Vector3(-1f, 0f, 0f), heading = 180f },
                new { v = new Vector3(1f, 0f, -1f), heading = 315f },
                new { v = new Vector3(1f, 0f, 0f), heading = 0f },
                new { v = new Vector3(-1f, 0f, -1f), heading = 225f },
            };
            foreach (var c in cases)
                Assert.Near(c.heading, FacingAngles.Heading(c.v), 1e-3f, "heading of " + c.v);
            var facing = new Vector3(Mathf.Cos(350f * Mathf.Deg2Rad), 0f, Mathf.Sin(350f * Mathf.Deg2Rad));
            var direction = new Vector3(Mathf.Cos(10f * Mathf.Deg2Rad), 0f, Mathf.Sin(10f * Mathf.Deg2Rad));
            Assert.Near(340f, FacingAngles.HeadingDelta(facing, direction), 1e-2f, "350 against 10 gives 340");
        }

        public static void ThePlayersHeadingToAPointAheadIsZero()
        {
            using (var rig = new CameraRig())
            {
                rig.hero.transform.rotation = Quaternion.Euler(0f, 30f, 0f);
                Vector3 ahead = rig.hero.transform.position + rig.hero.transform.forward * 10f + Vector3.up * 3f;
                Assert.Near(0f, FacingAngles.PlayerHeadingTo(ahead), 1e-3f, "straight ahead, height ignored");
                var marker = new GameObject("Marker");
                try
                {
                    marker.transform.position = rig.hero.transform.position + rig.hero.transform.right * 10f;
                    // Facing at 60, the right side at 330: not wrapped.
                    Assert.Near(-270f, FacingAngles.PlayerHeadingToObject(marker), 1e-3f, "to the right: 60 - 330");
                }
                finally
                {
                    Object.DestroyImmediate(marker);
                }
            }
        }

        public static void SortingByNamePutsMissingTransformsFirst()
        {
            var b = new GameObject("b").transform;
            var a = new GameObject("a").transform;
            try
            {
                var list = new List<Transform> { b, null, a };
                list.Sort(new TransformNameComparer());
                Assert.True(list[0] == null && list[1] == a && list[2] == b, "null, a, b");
                var comparer = new TransformNameComparer();
                Assert.True(comparer.Compare(null, null) == 0 && comparer.Compare(null, a) == -1 && comparer.Compare(a, null) == 1, "the null rules");
            }
            finally
            {
                Object.DestroyImmediate(a.gameObject);
                Object.DestroyImmediate(b.gameObject);
            }
        }

        public static void MatricesBuildAndDecompose()
        {
            Quaternion identity = MatrixHelpers.RotationFromMatrix(Matrix4x4.identity);
            Assert.True(identity.x == 0f && identity.y == 0f && identity.z == 0f && identity.w == 1f, "identity gives (0, 0, 0, 1): " + identity);
            Quaternion turn = Quaternion.Euler(10f, 70f, -20f);
            Matrix4x4 m = Matrix4x4.TRS(Vector3.zero, turn, Vector3.one);
            Quaternion back = MatrixHelpers.RotationFromMatrix(m);
            Assert.True(Mathf.Abs(Quaternion.Dot(turn, back)) > 0.9999f, "a rotation matrix gives its rotation: " + back);
            Matrix4x4 axes = MatrixHelpers.MatrixFromAxes(Vector3.forward, Vector3.up, Vector3.left, new Vector3(1f, 2f, 3f));
            Assert.Near(new Vector3(1f, 2f, 3f) + Vector3.forward, axes.MultiplyPoint(Vector3.right), 1e-5f, "x axis forward, moved");
            Assert.True(axes[3, 3] == 1f && axes[3, 0] == 0f, "the bottom row");
            Matrix4x4 shift = MatrixHelpers.TranslationMatrix(new Vector3(4f, 5f, 6f));
            Assert.Near(new Vector3(5f, 5f, 6f), shift.MultiplyPoint(Vector3.right), 1e-5f, "a translation");
            var a = new GameObject("A").transform;
            var b = new GameObject("B").transform;
            try
            {
                a.position = new Vector3(1f, 0f, 0f);
                b.position = new Vector3(0f, 0f, 5f);
                b.rotation = Quaternion.Euler(0f, 90f, 0f);
                Matrix4x4 rel = MatrixHelpers.RelativeMatrix(a, b);
                Assert.Near(b.InverseTransformPoint(a.TransformPoint(Vector3.up)), rel.MultiplyPoint(Vector3.up), 1e-4f, "a's space into b's");
            }
            finally
            {
                Object.DestroyImmediate(a.gameObject);
                Object.DestroyImmediate(b.gameObject);
            }
        }
    }
}
