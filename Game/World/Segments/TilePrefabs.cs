using TarneEngine;

namespace TarneGame
{
    // One prefab per tile code, loaded when the library is first asked for. A tile that failed to
    // load is logged once and its cells build nothing.
    public class TilePrefabs
    {
        static TilePrefabs sInstance;

        readonly GameObject[] mPrefabs;

        public TilePrefabs(GameObject[] prefabs)
        {
            mPrefabs = new GameObject[TileCodes.Count];
            if (prefabs != null)
                System.Array.Copy(prefabs, mPrefabs, System.Math.Min(prefabs.Length, TileCodes.Count));
        }

        public static TilePrefabs Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = Load();
                return sInstance;
            }
        }

        static TilePrefabs Load()
        {
            var prefabs = new GameObject[TileCodes.Count];
            for (int code = 0; code < TileCodes.Count; ++code)
            {
                prefabs[code] = Resources.Load(GameLiterals.Segments.TilePath + code) as GameObject;
                if (prefabs[code] == null)
                    Debug.LogError("TilePrefabs: tile " + code + " missing");
            }
            return new TilePrefabs(prefabs);
        }

        // Null for a code of 9 or more.
        public GameObject GetPrefab(byte code)
        {
            return code < TileCodes.Count ? mPrefabs[code] : null;
        }
    }
}
