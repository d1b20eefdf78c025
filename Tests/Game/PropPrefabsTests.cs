using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The generated props, pickups, projectiles and effect-pool prefabs load as drawn objects; the
    // pickups have colliders on the pickup layer.
    public static class PropPrefabsTests
    {
        static GameObject Load(string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            Assert.True(prefab != null, path + " is a prefab");
            // Drawn by itself or, as the tracer streaks, by a child.
            GameObject drawn = prefab.GetComponent(typeof(MeshFilter)) != null || prefab.transform.childCount == 0 ? prefab
                : prefab.transform.GetChild(0).gameObject;
            var filter = (MeshFilter)drawn.GetComponent(typeof(MeshFilter));
            Assert.True(filter != null && filter.mesh != null && drawn.GetComponent(typeof(Renderer)) != null,
                        path + " is drawn");
            return prefab;
        }

        public static void EveryPropLoadsDrawn()
        {
            foreach (string name in new[] { "Chest", "ExploreItem", "Crate", "Cover", "Npc" })
                Load("Props/" + name);
            foreach (string name in new[] { "Coin", "Potion", "ItemBox" })
            {
                GameObject pickup = Load("Props/" + name);
                Assert.True(pickup.GetComponent(typeof(Collider)) != null, name + " has its collider");
                Assert.Equal(20, pickup.layer, name + "'s layer");
            }
            foreach (string name in new[] { "Tracer", "MuzzleFlash", "Grenade", "Rocket", "Bolt", "WeaponRocket" })
                Load("Projectiles/" + name);
            for (int i = 0; i < 12; i++)
                Load("Effects/Effect" + i);
        }
    }
}
