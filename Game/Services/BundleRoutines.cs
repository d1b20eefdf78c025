using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Loads the preloader's bundles from the data folder, when it was made for the current level:
    // its kind-3, kind-4 and kind-2 lists, then its scene pieces, each registered as a preloaded entry. A failed download records its error
    // in the entry, which then counts as settled.
    public class BundleLoadRoutine : GameRoutine
    {
        public readonly BundlePreloader owner;

        public BundleLoadRoutine(BundlePreloader routineOwner)
        {
            owner = routineOwner;
        }

        protected override IEnumerator Steps()
        {
            // The current level's id is taken as the level starts, before its objects start.
            WorldState world = GameApp.Instance.worldState;
            if (world == null || owner.sceneId != world.LevelId)
            {
                Debug.Log("bundles: a set made for level " + owner.sceneId + " stays unloaded in " + Application.loadedLevelName);
                yield break;
            }
            BundleRegistry registry = GameApp.Instance.BundleRegistry;
            List<string>[] lists = { owner.kind3Names, owner.kind4Names, owner.kind2Names, new List<string>(owner.pieceNames) };
            int[] kinds = { 3, 4, 2, 1 };
            for (int l = 0; l < lists.Length; ++l)
                foreach (string name in lists[l])
                {
                    var entry = new BundleEntry {
                        kind = kinds[l], preloaded = true, refCount = 1,
                        name = GameLiterals.BundleKeys.Of(Application.loadedLevelName, kinds[l], name),
                    };
                    var request = new WWW(GameLiterals.BundleUrl.Of(entry.name));
                    yield return request;
                    BackgroundBundleLoadRoutine.Store(entry, request);
                    registry.AddEntry(entry);
                }
            owner.isDone = true;
            int count = lists[0].Count + lists[1].Count + lists[2].Count + lists[3].Count;
            FlowLog.Write("bundles: " + Application.loadedLevelName + " preloaded " + count + (count == 1 ? " bundle" : " bundles"));
        }
    }

    // One pass of the background loader: waits for the scene to be ready, unloads what nobody uses,
    // then loads every wanted entry that has neither a bundle nor an error.
    public class BackgroundBundleLoadRoutine : GameRoutine
    {
        const string kBundleLog = "bundles: ";
        // The scene object the pieces are placed under.
        const string kPieceParent = "Level";
        public readonly BundleRegistry owner;

        public BackgroundBundleLoadRoutine(BundleRegistry registry)
        {
            owner = registry;
        }

        // The request's bundle, or its error (a request without either failed without saying why).
        public static void Store(BundleEntry entry, WWW request)
        {
            string error = request.error;
            AssetBundle bundle = string.IsNullOrEmpty(error) ? request.assetBundle : null;
            if (bundle == null && string.IsNullOrEmpty(error))
                error = "no bundle in " + entry.name;
            entry.bundle = bundle;
            entry.error = bundle == null ? error : null;
            if (entry.error != null)
                Debug.LogError(kBundleLog + entry.name + ": " + entry.error);
        }

        // The scene's controller, when one is there and enabled, says when the scene is ready.
        static bool SceneReady()
        {
            var controller = (WorldSceneController)Object.FindObjectOfType(typeof(WorldSceneController));
            return controller == null || !controller.enabled || WorldSceneController.IsReady;
        }

        protected override IEnumerator Steps()
        {
            while (!SceneReady())
                yield return 0;
            foreach (BundleEntry e in owner.Entries)
                if (e.refCount <= 0)
                    e.Unload();
            yield return 0;
            // By index: an acquisition while a request runs appends to the list.
            for (int i = 0; i < owner.Entries.Count; ++i)
            {
                BundleEntry e = owner.Entries[i];
                if (e.bundle != null || e.error != null || e.refCount <= 0)
                    continue;
                var request = new WWW(GameLiterals.BundleUrl.Of(e.name));
                request.threadPriority = (ThreadPriority)GameLimits.downloadThreadPriority;
                yield return request;
                Store(e, request);
                if (e.kind == 1 && e.bundle != null && e.bundle.mainAsset != null)
                {
                    var copy = Object.Instantiate(e.bundle.mainAsset) as GameObject;
                    e.instance = copy;
                    GameObject parent = GameObject.Find(kPieceParent);
                    if (copy != null && parent != null)
                        copy.transform.parent = parent.transform;
                    if (copy != null)
                        FlowLog.Write("bundles: scene piece " + e.name + " placed at " + copy.transform.position);
                }
            }
        }
    }
}
