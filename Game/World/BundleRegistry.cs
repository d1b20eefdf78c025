using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Every bundle the running level knows, each with a reference count. Components acquire and
    // release bundles by name; the background loader loads what is wanted and unloads what nobody
    // uses. One per session (GameApp.BundleRegistry).
    public class BundleRegistry
    {
        const string kLog = "bundles: ";

        // In registration order; names are unique in practice, not by rule: lookups take the first.
        public readonly List<BundleEntry> entries = new List<BundleEntry>();
        // Zones whose release is pending.
        public readonly List<BundleZone> waiters = new List<BundleZone>();

        public List<BundleEntry> Entries { get { return entries; } }

        public BundleEntry Find(string name)
        {
            for (int i = 0; i < entries.Count; ++i)
                if (entries[i].name == name)
                    return entries[i];
            return null;
        }

        // A name not yet known is about to be loaded: every zone that is only waiting out its delay
        // gives its bundles back first.
        public void Acquire(string name, int kind)
        {
            BundleEntry entry = Find(name);
            if (entry != null)
            {
                if (entry.preloaded)
                    entry.preloaded = false;
                else
                    ++entry.refCount;
                return;
            }
            var waiting = new List<BundleZone>(waiters);
            waiters.Clear();
            foreach (BundleZone zone in waiting)
                if (zone != null)
                    zone.ReleaseAll();
            entries.Add(new BundleEntry { name = name, kind = kind, refCount = 1 });
        }

        // The count never goes below 0: a release without a use is an error naming the bundle.
        public void Release(string name)
        {
            BundleEntry entry = Find(name);
            if (entry == null)
            {
                Debug.LogError(kLog + "release of unknown bundle " + name);
                return;
            }
            if (entry.refCount <= 0)
            {
                Debug.LogError(kLog + "release of unused bundle " + name);
                return;
            }
            --entry.refCount;
        }

        public void AddEntry(BundleEntry entry)
        {
            if (entry != null && !entries.Contains(entry))
                entries.Add(entry);
        }

        // False while a wanted scene piece has neither loaded nor failed.
        public bool IsReady()
        {
            foreach (BundleEntry e in entries)
                if (e.kind == 1 && e.refCount > 0 && e.bundle == null && e.instance == null && e.error == null)
                    return false;
            return true;
        }

        // Some entry is loaded but unused, or wanted and neither loaded nor failed.
        public bool NeedsRefresh()
        {
            foreach (BundleEntry e in entries)
                if (e.refCount <= 0 ? e.bundle != null || e.instance != null : e.bundle == null && e.error == null)
                    return true;
            return false;
        }

        Object MainAssetOf(string name)
        {
            foreach (BundleEntry e in entries)
                if (e.name == name && e.bundle != null && e.bundle.mainAsset != null)
                    return e.bundle.mainAsset;
            return null;
        }

        public bool HasMainAsset(string name)
        {
            return MainAssetOf(name) != null;
        }

        public GameObject InstantiateGameObject(string name)
        {
            Object main = MainAssetOf(name);
            return main == null ? null : Object.Instantiate(main, Vector3.zero, Quaternion.identity) as GameObject;
        }

        public Texture2D InstantiateTexture(string name)
        {
            Object main = MainAssetOf(name);
            return main == null ? null : Object.Instantiate(main, Vector3.zero, Quaternion.identity) as Texture2D;
        }

        // The error of the named bundle's failed load; null when it did not fail.
        public string ErrorOf(string name)
        {
            BundleEntry e = Find(name);
            return e != null ? e.error : null;
        }

        // The first bundle of an enemy kind whose load failed, or null.
        public string FailedBundleOf(int enemyType)
        {
            string main = EnemyLiterals.MainBundle(enemyType);
            if (main != null && ErrorOf(main) != null)
                return main;
            foreach (string extra in EnemyLiterals.ExtraBundles(enemyType))
                if (ErrorOf(extra) != null)
                    return extra;
            return null;
        }

        public void UnloadAll()
        {
            foreach (BundleEntry e in entries)
                e.Unload();
            waiters.Clear();
            entries.Clear();
        }

        public void AddWaiter(BundleZone zone)
        {
            if (!waiters.Contains(zone))
                waiters.Add(zone);
        }

        public void RemoveWaiter(BundleZone zone)
        {
            waiters.Remove(zone);
        }
    }
}
