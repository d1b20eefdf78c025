using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    public static class ObjectPoolTests
    {
        static ObjectPool Pool(string name, int count, float lifetime, out GameObject prefab)
        {
            prefab = new GameObject(name + " prefab");
            var pool = new ObjectPool();
            pool.Create(name, prefab, count, lifetime);
            return pool;
        }

        static void Dispose(ObjectPool pool, GameObject prefab)
        {
            foreach (GameObject copy in pool.objects)
                if (copy != null)
                    Object.DestroyImmediate(copy);
            Object.DestroyImmediate(pool.root);
            Object.DestroyImmediate(prefab);
        }

        public static void CopiesWaitInactiveUnderATaggedRoot()
        {
            GameObject prefab;
            ObjectPool pool = Pool("shots", 3, 1f, out prefab);
            Assert.Equal("shots", pool.root.name, "the root is named after the pool");
            Assert.Equal(GameLiterals.Tags.Pool, pool.root.tag, "and carries the pool tag");
            Assert.Equal(3, pool.objects.Count, "three copies");
            Assert.True(pool.transforms.Count == 3 && pool.spawnTimes.Count == 3, "lists of one length");
            foreach (GameObject copy in pool.objects)
            {
                Assert.True(!copy.activeSelf, "idle");
                Assert.True(copy.transform.parent == pool.root.transform, "under the root");
            }
            Assert.True(!pool.hasAnimation && !pool.hasParticles, "no animation, no particles");
            Dispose(pool, prefab);
        }

        public static void AFullPoolGrowsByACopyOfTheFirst()
        {
            GameObject prefab;
            ObjectPool pool = Pool("sparks", 3, 1f, out prefab);
            var spawned = new List<GameObject>();
            for (int i = 0; i < 4; ++i)
                spawned.Add(pool.Spawn(new Vector3(i, 0f, 0f), Vector3.zero, Quaternion.identity));
            Assert.Equal(4, pool.objects.Count, "grown to four");
            Assert.True(spawned[0] == pool.objects[0] && spawned[2] == pool.objects[2], "the idle copies first, in order");
            GameObject grown = spawned[3];
            Assert.True(grown == pool.objects[3] && grown.activeSelf, "the fourth is new and out");
            Assert.Equal(pool.objects[0].name, grown.name, "named as the first");
            Assert.Near(new Vector3(3f, 0f, 0f), grown.transform.position, 1e-5f, "at the requested position");
            Assert.True(grown.transform.parent == pool.root.transform, "under the root");
            Dispose(pool, prefab);
        }

        public static void FacingComesFromTheDirectionOrTheRotation()
        {
            GameObject prefab;
            ObjectPool pool = Pool("turned", 1, 1f, out prefab);
            GameObject copy = pool.Spawn(Vector3.zero, new Vector3(1f, 0f, 0f), Quaternion.identity);
            Assert.Near(Quaternion.LookRotation(new Vector3(1f, 0f, 0f)), copy.transform.rotation, 1e-4f, "faces the direction");
            pool.Despawn(copy);
            copy = pool.Spawn(Vector3.zero, Vector3.zero, Quaternion.identity);
            Assert.Near(Quaternion.LookRotation(new Vector3(1f, 0f, 0f)), copy.transform.rotation, 1e-4f, "zero direction, identity: kept");
            pool.Despawn(copy);
            Quaternion tilted = Quaternion.Euler(0f, 0f, 45f);
            copy = pool.Spawn(Vector3.zero, new Vector3(0f, 0f, 1f), tilted);
            Assert.Near(tilted, copy.transform.rotation, 1e-4f, "the rotation wins over the direction");
            Dispose(pool, prefab);
        }

        public static void CopiesComeBackStrictlyAfterTheirLifetime()
        {
            GameObject prefab;
            ObjectPool pool = Pool("pickups", 2, 2f, out prefab);
            // Past the nominal step the host's clock takes after a reset of the time scale.
            for (int i = 0; i < 3; ++i)
                EngineHost.StepFrame(0.25f);
            var holder = new GameObject("holder");
            GameObject copy = pool.Spawn(Vector3.zero, Vector3.zero, Quaternion.identity);
            copy.transform.parent = holder.transform;
            for (int i = 0; i < 8; ++i)
                EngineHost.StepFrame(0.25f);
            pool.RecycleExpired();
            Assert.True(copy.activeSelf, "not at exactly the lifetime");
            EngineHost.StepFrame(0.25f);
            pool.RecycleExpired();
            Assert.True(!copy.activeSelf, "recycled after it");
            Assert.True(copy.transform.parent == pool.root.transform, "back under the root from its owner's parent");

            GameObject other = pool.Spawn(Vector3.zero, Vector3.zero, Quaternion.identity);
            pool.RecycleAll();
            Assert.True(!other.activeSelf, "RecycleAll whatever the age");
            Object.DestroyImmediate(holder);
            Dispose(pool, prefab);
        }

        public static void DestroyedCopiesAreSkipped()
        {
            GameObject prefab;
            ObjectPool pool = Pool("fragile", 2, 1f, out prefab);
            GameObject first = pool.objects[0];
            Object.DestroyImmediate(first);
            GameObject copy = null;
            var log = EngineHost.CaptureLog(() => copy = pool.Spawn(Vector3.one, Vector3.zero, Quaternion.identity));
            Assert.True(copy == pool.objects[1], "the live copy");
            Assert.Equal(0, log.Count, "a dead entry is passed over silently");
            GameObject grown = pool.Spawn(Vector3.one, Vector3.zero, Quaternion.identity);
            Assert.True(grown != null && grown == pool.objects[2], "grown from the first live copy");
            Object.DestroyImmediate(copy);
            for (int i = 0; i < 8; ++i)
                EngineHost.StepFrame(0.25f);
            pool.RecycleExpired();
            Assert.True(!grown.activeSelf, "recycling goes past the dead entries");
            pool.KeepAcrossScenes();
            Dispose(pool, prefab);
        }

        public static void APoolWithNoLiveCopyAnswersNull()
        {
            GameObject prefab;
            ObjectPool empty = Pool("empty", 0, 1f, out prefab);
            GameObject spawned = null;
            var log = EngineHost.CaptureLog(() => spawned = empty.Spawn(Vector3.zero, Vector3.zero, Quaternion.identity));
            Assert.True((object)spawned == null, "no copy");
            Assert.Equal(1, log.Count, "one message");
            Assert.Equal(LogType.Error, log[0].Key, "an error");
            Assert.Equal("object pool empty has no copy to spawn", log[0].Value, "its text");
            Dispose(empty, prefab);

            ObjectPool gone = Pool("gone", 2, 1f, out prefab);
            foreach (GameObject copy in gone.objects)
                Object.DestroyImmediate(copy);
            log = EngineHost.CaptureLog(() => spawned = gone.Spawn(Vector3.zero, Vector3.zero, Quaternion.identity));
            Assert.True((object)spawned == null, "every copy destroyed: none");
            Assert.Equal("object pool gone has no copy to spawn", log[0].Value, "the same error");
            Dispose(gone, prefab);
        }
    }
}
