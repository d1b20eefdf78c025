using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Short-lived effects on request of game code: banners over the HUD, effects in the world, on
    // the camera, on the player and on a target. A kind created too recently is refused. The
    // cooldowns read the engine's monotonic real-time clock, so a change of the calendar clock
    // neither blocks a kind nor lets it repeat.
    public class UIEffectLibrary
    {
        public const int KindCount = 9;
        const string kLog = "effects: ";
        static readonly Vector3 kBannerPosition = new Vector3(0f, 150f, 0f);
        static readonly Vector3 kBannerScale = new Vector3(180f, 180f, 1f);
        static readonly Vector3 kBurstPosition = new Vector3(0f, -200f, 0f);
        static readonly Vector3 kBurstScale = new Vector3(360f, 360f, 1f);

        static UIEffectLibrary sInstance;

        // Real-time seconds of each kind's last creation; -infinity until the first, which passes.
        readonly double[] mLastCreated = new double[KindCount];
        // Milliseconds a kind waits after its last creation.
        readonly int[] mCooldown = new int[KindCount];
        // The depth of the next HUD banner: 0, then in (-100, -50], each in front of the last.
        public float hudDepth;

        public static UIEffectLibrary Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new UIEffectLibrary();
                return sInstance;
            }
        }

        public UIEffectLibrary()
        {
            for (int i = 0; i < KindCount; ++i)
                mLastCreated[i] = double.NegativeInfinity;
            mCooldown[(int)UIEffectKind.WorldOriented] = 750;
        }

        public static string GetEffectPath(UIEffectKind kind)
        {
            int k = (int)kind;
            return k < KindCount ? GameLiterals.HudWidgets.EffectPaths[k] : "";
        }

        // The gate, load and copy every placing shares; the copy is not placed. A missing prefab
        // also starts the kind's cooldown.
        public GameObject GetEffect(UIEffectKind kind)
        {
            int k = (int)kind;
            if (k >= KindCount)
            {
                Debug.LogWarning(kLog + "kind " + k + " is no effect kind");
                return null;
            }
            double now = Time.realtimeSinceStartup;
            double elapsed = System.Math.Floor((now - mLastCreated[k]) * 1000.0);
            Debug.Log(kLog + "kind " + k + " after " + (double.IsInfinity(elapsed) ? "none" : elapsed + " ms"));
            if (!(elapsed > mCooldown[k]))
                return null;
            mLastCreated[k] = now;
            var prefab = Resources.Load(GetEffectPath(kind), typeof(GameObject)) as GameObject;
            if (prefab == null || prefab.GetComponent<TimedDestroy>() == null)
            {
                Debug.LogWarning(kLog + "no effect prefab for kind " + k);
                return null;
            }
            return Object.Instantiate(prefab) as GameObject;
        }

        public GameObject PlaceEffectZero()
        {
            return PlaceBanner(UIEffectKind.HudBannerA);
        }

        public GameObject PlaceEffectOne()
        {
            return PlaceBanner(UIEffectKind.HudBannerB);
        }

        // The pool-break burst; the camera shudders whether or not the burst was made.
        public GameObject PlaceEffectTwo()
        {
            GameObject copy = PlaceOnHud(GetEffect(UIEffectKind.HudBurst), kBurstPosition, kBurstScale);
            PlayerCameraEffects.Play(PlayerCameraEffects.LibraryKind);
            return copy;
        }

        public GameObject PlaceEffectThree(Vector3 position, Quaternion rotation, Vector3 scale)
        {
            GameObject copy = GetEffect(UIEffectKind.WorldOriented);
            if (copy == null)
                return null;
            Transform t = copy.transform;
            t.position = position;
            t.rotation = rotation;
            t.localScale = scale;
            return copy;
        }

        public GameObject PlaceEffectFour(Vector3 position)
        {
            GameObject copy = PlaceAt(GetEffect(UIEffectKind.WorldBreak), position);
            PlayerCameraEffects.Play(PlayerCameraEffects.LibraryKind);
            return copy;
        }

        public GameObject PlaceEffectFive(Vector3 position)
        {
            return PlaceAt(GetEffect(UIEffectKind.WorldHeal), position);
        }

        public GameObject PlaceEffectSix()
        {
            GameObject copy = GetEffect(UIEffectKind.CameraOverlay);
            if (copy == null)
                return null;
            Camera camera = Camera.main;
            if (camera != null)
            {
                Transform view = camera.transform;
                copy.transform.position = view.position;
                copy.transform.rotation = view.rotation;
                copy.transform.parent = view;
            }
            return copy;
        }

        // Null without a level context or a local player: nothing is requested then.
        public GameObject PlaceEffectOnPlayer()
        {
            Player player = GameApp.Instance.levelContext != null ? GameApp.Instance.GetWorldState().LocalPlayer : null;
            if (player == null || player.transform == null)
                return null;
            GameObject copy = GetEffect(UIEffectKind.OnPlayer);
            if (copy == null)
                return null;
            Transform on = player.transform;
            copy.transform.position = on.position + Vector3.up * 1.5f + on.forward * 0.5f;
            copy.transform.parent = on;
            return copy;
        }

        public GameObject PlaceEffectOnTarget(Transform target)
        {
            if (GameApp.Instance.levelContext == null || target == null)
                return null;
            GameObject copy = GetEffect(UIEffectKind.OnTarget);
            if (copy == null)
                return null;
            copy.transform.position = target.position + Vector3.up;
            copy.transform.parent = target;
            return copy;
        }

        GameObject PlaceBanner(UIEffectKind kind)
        {
            GameObject copy = PlaceOnHud(GetEffect(kind), new Vector3(kBannerPosition.x, kBannerPosition.y, hudDepth), kBannerScale);
            if (copy != null)
                hudDepth = ((hudDepth - 1f) % 50f) - 50f;
            return copy;
        }

        // A HUD kind's copy under the effect section, drawn by the HUD's panel; without a HUD root
        // it has nowhere to be and goes.
        static GameObject PlaceOnHud(GameObject copy, Vector3 position, Vector3 scale)
        {
            if (copy == null)
                return null;
            GameHudRoot root = GameHudRoot.Instance;
            if (root == null || root.EffectSection == null)
            {
                Debug.LogWarning(kLog + "no HUD for " + copy.name);
                Object.Destroy(copy);
                return null;
            }
            Transform t = copy.transform;
            t.parent = root.EffectSection.transform;
            t.localPosition = position;
            t.localEulerAngles = Vector3.zero;
            t.localScale = scale;
            UiPanel own = copy.GetComponent<UiPanel>();
            if (own != null)
                Object.Destroy(own);
            return copy;
        }

        static GameObject PlaceAt(GameObject copy, Vector3 position)
        {
            if (copy != null)
                copy.transform.position = position;
            return copy;
        }
    }
}
