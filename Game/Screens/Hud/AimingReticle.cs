using TarneEngine;

namespace TarneGame
{
    // The aiming reticle: its arms (or box corners) spread with the current weapon's spread, and
    // every 0.2 s it turns red over an enemy or a user of the other team, green otherwise.
    public class AimingReticle : MonoBehaviour
    {
        const float kCheckSeconds = 0.2f;
        // Offsets are pixels: the weapon's spread and its centre spread of 7.
        const float kMinimumOffset = Weapon.CentreSpread;
        // The device generation whose denser screen draws the reticle half again as large.
        const int kLargeGeneration = 3;
        static readonly Vector3 kLargeScale = new Vector3(1.5f, 1.5f, 1f);

        public GameObject root;
        public Camera cameraHolder;
        public Transform armUp, armDown, armLeft, armRight;
        public Transform cornerTopLeft, cornerBottomLeft, cornerTopRight, cornerBottomRight;
        public float lastCheck;
        [SerializeField] float mSpread;

        public float spread { get { return mSpread; } set { mSpread = value; } }

        void Start()
        {
            if (root != null)
                root.SetActive(false);
            lastCheck = Time.time;
            foreach (Transform corner in new[] { cornerTopLeft, cornerBottomLeft, cornerTopRight, cornerBottomRight })
                if (corner != null)
                    corner.gameObject.SetActive(false);
            if (iPhone.generation == kLargeGeneration)
                transform.localScale = kLargeScale;
        }

        // The base spread held between the lower bound + 7 and the upper bound, the upper winning.
        public static float SpreadFor(float baseSpread, int lower, int upper)
        {
            float s = baseSpread;
            if (s < lower + kMinimumOffset)
                s = lower + kMinimumOffset;
            if (upper < s)
                s = upper;
            return s;
        }

        void Update()
        {
            Player player = GameApp.Instance.worldState != null ? GameApp.Instance.worldState.LocalPlayer : null;
            Weapon weapon = player != null ? player.currentWeapon : null;
            if (weapon != null)
            {
                float h = cameraHolder != null ? cameraHolder.pixelHeight : Screen.height;
                int a = (int)(weapon.GetMaxSpreadRatio() * h * 0.5f);
                int b = (int)(weapon.GetMinSpreadRatio() * h * 0.5f);
                spread = SpreadFor(weapon.Spread, b, a);
            }
            TintGroup tint = root != null && root.activeSelf ? root.GetComponent<TintGroup>() : null;
            if (tint != null)
            {
                float s = spread;
                if (tint.first != null && tint.first.activeSelf)
                {
                    Place(armUp, 0f, s);
                    Place(armDown, 0f, -s);
                    Place(armLeft, -s, 0f);
                    Place(armRight, s, 0f);
                }
                else if (tint.second != null && tint.second.activeSelf)
                {
                    PlaceWorld(cornerTopLeft, -s, s);
                    PlaceWorld(cornerBottomLeft, -s, -s);
                    PlaceWorld(cornerTopRight, s, s);
                    PlaceWorld(cornerBottomRight, s, -s);
                }
            }
            if (!(Time.time - lastCheck > kCheckSeconds))
                return;
            lastCheck = Time.time;
            UserStateHUD state = UserStateHUD.Instance;
            HudTarget target = state.CurrentTarget;
            Color colour;
            switch (target.Kind)
            {
                case HudTarget.KindNone: colour = Color.green; break;
                case HudTarget.KindEnemy: colour = Color.red; break;
                case HudTarget.KindUser: colour = target.GetTeam() == state.GetLocalTeam() ? Color.green : Color.red; break;
                default: return;
            }
            // Not recursive: the box corners under the cross stay hidden.
            if (root != null && !root.activeSelf)
                root.SetActive(true);
            if (tint == null && root != null)
                tint = root.GetComponent<TintGroup>();
            if (tint != null)
                tint.SetColor(colour);
        }

        static void Place(Transform t, float x, float y)
        {
            if (t != null)
                t.localPosition = new Vector3(x, y, t.localPosition.z);
        }

        static void PlaceWorld(Transform t, float x, float y)
        {
            if (t != null)
                t.position = new Vector3(x, y, t.position.z);
        }
    }
}
