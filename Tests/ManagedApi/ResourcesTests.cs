using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The sample project's Resources table: "prefabs/resource marker" names a game object with a
    // transform, kept in its resources.assets.
    public static class ResourcesTests
    {
        public static void LoadFindsTheAssetByPathAndType()
        {
            GameObject marker = Resources.Load("Prefabs/Resource Marker") as GameObject;
            Assert.True(marker != null, "loaded by its path, without regard to case");
            Assert.Equal("Resource Marker", marker.name, "the described object");
            Assert.True(Resources.Load("prefabs/resource marker", typeof(GameObject)) == marker, "by its own type, once");

            Transform transform = Resources.Load("prefabs/resource marker", typeof(Transform)) as Transform;
            Assert.True(transform != null && transform.gameObject == marker, "a component of the type on the game object");
            Assert.True(Resources.Load("prefabs/resource marker", typeof(Camera)) == null, "no component of that type");
            Assert.True(Resources.Load("prefabs/missing") == null && Resources.Load(null) == null, "nothing at the path");
            Assert.Throws<NullReferenceException>(() => Resources.Load("prefabs/resource marker", null), "(null)", "null type");

            bool found = false;
            foreach (Object loaded in Resources.FindObjectsOfTypeAll(typeof(GameObject)))
                found |= loaded == marker;
            Assert.True(found, "an asset is among all loaded objects");
        }
    }
}
