using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [PureManaged]
    public static class GeometryTests
    {
        public static void RectContainsExcludesTheFarEdges()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.True(r.Contains(new Vector2(0f, 0f)), "near corner");
            Assert.True(r.Contains(new Vector2(9.99f, 5f)), "inside");
            Assert.True(!r.Contains(new Vector2(10f, 5f)), "far x edge");
            Assert.True(!r.Contains(new Vector3(5f, 10f, 0f)), "far y edge");
            Assert.True(r.Contains(new Vector3(5f, 5f, 100f)), "z is ignored");
            Assert.True(!r.Contains(new Vector2(float.NaN, 5f)), "NaN");
            Rect inverted = Rect.FromEdges(5f, 5f, 1f, 1f);
            Assert.Exactly(-4f, inverted.width, "width");
            Assert.Exactly(-4f, inverted.height, "height");
            Assert.True(!inverted.Contains(new Vector2(3f, 3f)), "an inverted rectangle contains nothing");
        }

        public static void MovingAnEdgeKeepsTheOpposite()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            r.xMin = 4f;
            Assert.True(r == new Rect(4f, 0f, 6f, 10f), "xMin");
            r = new Rect(0f, 0f, 10f, 10f);
            r.xMax = 4f;
            Assert.True(r == new Rect(0f, 0f, 4f, 10f), "xMax");
            r.yMin = 2f;
            Assert.True(r == new Rect(0f, 2f, 4f, 8f), "yMin");
            r.yMax = 3f;
            Assert.True(r == new Rect(0f, 2f, 4f, 1f), "yMax");
            Assert.True(new Rect(r) == r && !(new Rect(r) != r), "copy");
        }

        public static void RectEqualityAndHash()
        {
            Rect nan = new Rect(float.NaN, 0f, 1f, 1f), copy = nan;
            Assert.True(!(nan == copy) && nan != copy, "float == on NaN");
            Assert.True(nan.Equals(nan), "Equals counts NaN equal");
            // Order x, width, y, height.
            Rect r = new Rect(0f, 1f, 1f, 0f);
            Assert.Equal((0x3F800000 << 2) ^ (0x3F800000 >> 2), r.GetHashCode(), "hash");
        }

        public static void PlaneKeepsTheDistanceOfTheGivenNormal()
        {
            Plane scaled = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 1f, 0f));
            Assert.Equal(Vector3.up, scaled.normal, "normal normalised");
            Assert.Exactly(-2f, scaled.distance, "distance from the unnormalised normal");
            Plane unit = new Plane(Vector3.up, new Vector3(0f, 1f, 0f));
            Assert.Exactly(0f, Vector3.Dot(unit.normal, new Vector3(0f, 1f, 0f)) + unit.distance, "point on the plane");
        }

        public static void RaycastWritesEnterInEveryCase()
        {
            Plane ground = new Plane(Vector3.up, Vector3.zero);
            float enter;
            Assert.True(ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.down), out enter), "hits");
            Assert.Exactly(5f, enter, "distance");
            Assert.True(!ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.right), out enter), "parallel");
            Assert.Exactly(0f, enter, "parallel enter");
            Assert.True(!ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.up), out enter), "pointing away");
            Assert.Exactly(-5f, enter, "behind");
        }

        public static void RayNormalisesItsDirectionOnce()
        {
            Ray ray = new Ray(new Vector3(1f, 2f, 3f), new Vector3(0f, 0f, 4f));
            Assert.Equal(Vector3.forward, ray.direction, "normalised");
            Assert.Equal(new Vector3(1f, 2f, 5f), ray.GetPoint(2f), "point along");
            Ray still = new Ray(new Vector3(1f, 2f, 3f), Vector3.zero);
            Assert.Equal(Vector3.zero, still.direction, "zero direction kept");
            Assert.Equal(new Vector3(1f, 2f, 3f), still.GetPoint(100f), "any distance gives the origin");
        }

        public static void KeyframeAndLayerMaskHoldTheirValues()
        {
            Assert.Exactly(1.5f, new Keyframe(1.5f, 2f, 0f, 0f).time, "time");
            LayerMask mask = 1 << 8;
            int bits = mask;
            Assert.Equal(256, bits, "round trip");
        }
    }
}
