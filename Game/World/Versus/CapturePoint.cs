using TarneEngine;

namespace TarneGame
{
    // A versus map's capture point: shows the model of the side that owns it (with a transition
    // effect when the owner changes), tells the HUD which point the player stands in, and while
    // the player stays, waits out the capture delay and then sends a tick a second. The owner is
    // only read here: the network messages decide it.
    public class CapturePoint : MonoBehaviour
    {
        // Resource paths of the models by owner and of the two sides' transition effects.
        public const string ModelPrefix = "Versus/CapturePoint";
        public static readonly string[] OwnerModels = { ModelPrefix + "Neutral", ModelPrefix + "SideA", ModelPrefix + "SideB" };
        public const string EffectA = ModelPrefix + "EffectA";
        public const string EffectB = ModelPrefix + "EffectB";
        public const float SwapDelay = 1.5f;

        public CooldownTimer enterTimer = new CooldownTimer();
        public CooldownTimer tickTimer = new CooldownTimer();
        public GameObject visual;
        public CooldownTimer swapTimer = new CooldownTimer();
        public int pointId;
        public float captureDelay = 3f;
        public float tickInterval = 1f;
        public bool capturing;
        public int shownOwner = -1;
        public bool swapPending;

        public void Start()
        {
            capturing = false;
            enterTimer.Stop();
            swapTimer.Start(SwapDelay, false);
            swapPending = false;
        }

        // The game's point set; a missing one (or, defensively, none at all) means no points.
        static TeamState PointSet
        {
            get { return GameApp.Instance.teamState; }
        }

        bool TryOwner(out int owner)
        {
            owner = 0;
            TeamState set = PointSet;
            TargetPointInfo info;
            if (set == null || !set.points.TryGetValue(pointId, out info) || info == null)
                return false;
            owner = info.State;
            return true;
        }

        public void Update()
        {
            int owner;
            if (swapPending)
            {
                if (!swapTimer.IsReady())
                    return;
                swapPending = false;
                if (!TryOwner(out owner))
                    return;
                shownOwner = owner;
                if (visual != null)
                    Object.Destroy(visual);
                visual = AttachCopy(owner == 2 ? OwnerModels[2] : owner == 1 ? OwnerModels[1] : OwnerModels[0]);
                Debug.Log("capture point " + pointId + ": shows owner " + owner);
                return;
            }
            if (!TryOwner(out owner) || owner == shownOwner)
                return;
            swapPending = true;
            swapTimer.Restart();
            Debug.Log("capture point " + pointId + ": owner now " + owner);
            if (owner == 2)
                AttachCopy(EffectB);
            else if (owner == 1)
                AttachCopy(EffectA);
        }

        // A copy of the resource as this object's child at its origin; none when the resource is
        // missing or not a game object.
        GameObject AttachCopy(string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
                return null;
            var copy = Object.Instantiate(prefab, transform.position, transform.rotation) as GameObject;
            if (copy == null)
                return null;
            copy.transform.parent = transform;
            copy.transform.localPosition = Vector3.zero;
            return copy;
        }

        static bool IsPlayer(Collider other)
        {
            return other != null && other.gameObject != null && other.gameObject.layer == LayerNumbers.playerBodyLayer;
        }

        public void OnTriggerEnter(Collider other)
        {
            if (IsPlayer(other))
                UserStateHUD.Instance.TouchedTriggerId = pointId;
        }

        public virtual void OnTriggerExit(Collider other)
        {
            if (!IsPlayer(other))
                return;
            capturing = false;
            enterTimer.Stop();
            UserStateHUD.Instance.TouchedTriggerId = -1;
        }

        public void OnTriggerStay(Collider other)
        {
            if (!IsPlayer(other) || !CanCapture())
                return;
            if (!capturing)
            {
                if (!enterTimer.IsRunning)
                {
                    enterTimer.Start(captureDelay, false);
                    Debug.Log("capture point " + pointId + ": waiting");
                }
                else if (enterTimer.IsReady())
                {
                    capturing = true;
                    tickTimer.Start(tickInterval, false);
                    Debug.Log("capture point " + pointId + ": capturing");
                }
                return;
            }
            if (!tickTimer.IsReady())
                return;
            tickTimer.Restart();
            GameApp app = GameApp.Instance;
            NetSessionState session = app.netSession;
            if (session != null && session.IsOnline() && session.IsVersusMode() && app.netClient != null)
                app.netClient.Send(new CaptureTickMessage((short)pointId));
        }

        public bool CanCapture()
        {
            TeamState set = PointSet;
            // Before the server's point list arrives the rules have nothing to read (and would
            // warn every stay frame).
            if (set == null || set.points.Count < TeamState.PointCount || !set.CanTarget(pointId))
                return false;
            WorldState world = GameApp.Instance.worldState;
            Player player = world != null ? world.LocalPlayer : null;
            return player != null && player.CanAct();
        }
    }
}
