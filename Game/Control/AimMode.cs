using TarneEngine;

namespace TarneGame
{
    // One enemy the aim assist may take, and how far the camera would turn to point at it.
    public class AimTarget
    {
        public Enemy enemy;
        // Which of the enemy's two points is aimed at: its HUD anchor, else its aim point.
        public bool useHudAnchor;
        // Degrees per axis (x pitch, y yaw).
        public Vector3 angleDelta;
        // Pixels from the screen centre, z 0.
        public Vector3 screenOffset;

        public Vector3 ChosenPoint()
        {
            return useHudAnchor ? HudAnchor(enemy) : AimPoint(enemy);
        }

        // The enemy's two points: its effect anchor, and its second (HUD) anchor; either falls
        // back to the enemy's position, else the origin.
        public static Vector3 AimPoint(Enemy e)
        {
            return AnchorOrPosition(e, e.effectAnchor);
        }

        public static Vector3 HudAnchor(Enemy e)
        {
            return AnchorOrPosition(e, e.secondAnchor);
        }

        static Vector3 AnchorOrPosition(Enemy e, Transform anchor)
        {
            if (anchor != null)
                return anchor.position;
            return e.transform != null ? e.transform.position : Vector3.zero;
        }
    }

    // One aim-assist mode: entered, updated every frame until suspended or finished. A mode of
    // higher priority finishes the running one at once; one of lower or equal priority only
    // interrupts it, and the running mode decides whether that ends it.
    public abstract class AimMode
    {
        const float kSearchInterval = 0.2f;
        const float kMaxHeading = 30f;
        const float kBehindCamera = 1.8f;

        public AimTarget target;
        // The crosshair's local position when the mode was made.
        public Vector3 crosshairHome;
        // Pixels around the crosshair.
        public float searchRadius = 50f;
        public bool suspended;
        public Vector2 lookOutput;
        public bool finished;
        public bool interrupted;
        public int priority;
        public float lastSearchTime;
        // The search result, reused so that a search allocates nothing.
        readonly AimTarget found = new AimTarget();

        protected AimMode()
        {
            Transform crosshair = Crosshair();
            if (crosshair != null)
                crosshairHome = crosshair.localPosition;
        }

        public bool Finished { get { return finished; } }
        public bool Interrupted { get { return interrupted; } }
        public Vector3 CrosshairHome { get { return crosshairHome; } }
        public Vector2 LookOutput { get { return lookOutput; } set { lookOutput = value; } }
        public int Priority { get { return priority; } set { priority = value; } }
        public float SearchRadius { get { return searchRadius; } set { searchRadius = value; } }

        public virtual void OnFinished(AimMode next) { }
        public virtual void OnInterrupted(AimMode next) { }
        public virtual void OnTrack(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta) { }
        public virtual void OnAcquire(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta) { }

        // The look turn towards a camera-angle change: x about the vertical axis, y about the
        // horizontal one (pitching up is a negative x angle).
        protected static Vector2 Turn(Vector3 angleDelta)
        {
            return new Vector2(angleDelta.y, -angleDelta.x);
        }

        // The HUD's crosshair, or null.
        protected static Transform Crosshair()
        {
            GameHudRoot root = GameHudRoot.Instance;
            return root == null ? null : root.transform.Find(GameLiterals.Control.CrosshairPath);
        }

        public void SwitchTo(AimMode next)
        {
            if (next.priority > priority)
                Finish(next);
            else
                Interrupt(next);
        }

        public void Finish(AimMode next)
        {
            if (finished)
                return;
            finished = true;
            OnFinished(next);
        }

        public void FinishNow()
        {
            Finish(null);
        }

        public void Interrupt(AimMode next)
        {
            if (interrupted)
                return;
            interrupted = true;
            OnInterrupted(next);
        }

        public void SetEnabled(bool enabled)
        {
            suspended = !enabled;
        }

        public void Enter()
        {
            lookOutput = Vector2.zero;
            finished = interrupted = suspended = false;
            target = FindTarget(searchRadius);
            lastSearchTime = Time.time;
            if (target == null)
                OnTrack(false, crosshairHome, Vector3.zero);
            else
            {
                target = MeasureTarget(target);
                OnAcquire(true, target.screenOffset, target.angleDelta);
            }
        }

        static bool Valid(AimTarget t)
        {
            return t != null && t.enemy != null && t.enemy.isActive && t.enemy.IsTargetable();
        }

        public void UpdateMode()
        {
            if (finished || suspended)
                return;
            if (Time.time - lastSearchTime > kSearchInterval)
            {
                lastSearchTime = Time.time;
                if (!Valid(target) || Vector3.Distance(crosshairHome, target.screenOffset) > searchRadius)
                    target = FindTarget(searchRadius);
            }
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            bool tracks = Valid(target) && hero != null && (hero.currentWeapon == null || hero.currentWeapon.WeaponType != (int)WeaponType.RocketLauncher);
            if (tracks)
            {
                target = MeasureTarget(target);
                OnTrack(true, target.screenOffset, target.angleDelta);
            }
            else
                OnTrack(false, crosshairHome, Vector3.zero);
        }

        // The first enemy in table order that is in play, near the crosshair on screen, less than
        // 30 degrees to the side of the hero and not hidden behind the scenery.
        public AimTarget FindTarget(float radius)
        {
            LevelContext context = GameApp.Instance.levelContext;
            Camera cam = Camera.main;
            if (context == null || cam == null)
                return null;
            Vector3 centre = new Vector3(Screen.width / 2, Screen.height / 2, 0f);
            Vector3 eye = cam.transform.position;
            int mask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;
            foreach (Enemy enemy in context.enemies.Values)
            {
                if (enemy == null || !enemy.IsTargetable() || enemy.transform == null)
                    continue;
                Vector3 aim = AimTarget.AimPoint(enemy), anchor = AimTarget.HudAnchor(enemy);
                Vector3 s1 = cam.WorldToScreenPoint(aim) - centre, s2 = cam.WorldToScreenPoint(anchor) - centre;
                float d1 = Vector3.Distance(s1, crosshairHome), d2 = Vector3.Distance(s2, crosshairHome);
                if (Mathf.Min(d1, d2) > radius || Mathf.Abs(FacingAngles.PlayerHeadingToTransform(enemy.transform)) >= kMaxHeading)
                    continue;
                bool useAnchor = d1 >= d2;
                Vector3 point = useAnchor ? anchor : aim;
                Vector3 toPoint = point - eye;
                Vector3 dir = toPoint.normalized;
                RaycastHit blocked;
                if (Physics.Raycast(eye - dir * kBehindCamera, dir, out blocked, toPoint.magnitude, mask))
                    continue;
                found.enemy = enemy;
                found.useHudAnchor = useAnchor;
                return found;
            }
            return null;
        }

        // Fresh screen offset and the camera turn that would point the main camera at the point,
        // the short way round per axis.
        public AimTarget MeasureTarget(AimTarget t)
        {
            Camera cam = Camera.main;
            if (cam == null)
                return t;
            Vector3 point = t.ChosenPoint();
            t.screenOffset = cam.WorldToScreenPoint(point) - new Vector3(Screen.width / 2, Screen.height / 2, 0f);
            Transform view = cam.transform;
            Vector3 old = view.eulerAngles;
            view.LookAt(point);
            Vector3 next = view.eulerAngles;
            view.eulerAngles = old;
            ShortWay(ref old.x, ref next.x);
            ShortWay(ref old.y, ref next.y);
            t.angleDelta = next - old;
            return t;
        }

        static void ShortWay(ref float a, ref float b)
        {
            if (Mathf.Abs(b - a) <= 180f)
                return;
            if (a > 180f)
                a -= 360f;
            if (b > 180f)
                b -= 360f;
        }
    }

    // Nothing going on: never turns.
    public sealed class IdleAimMode : AimMode
    {
        public override void OnTrack(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            suspended = true;
        }
    }

    // The aiming stance: snaps once towards the target found on entry, then rests.
    public sealed class StanceAimMode : AimMode
    {
        public StanceAimMode()
        {
            searchRadius = 120f;
            priority = 10;
        }

        public override void OnAcquire(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            lookOutput = Turn(angleDelta);
        }

        public override void OnTrack(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            lookOutput = Vector2.zero;
            suspended = true;
        }

        public override void OnInterrupted(AimMode next)
        {
            FinishNow();
        }
    }

    // Attacking: snaps on entry, then keeps turning at turnRate times the remaining angle a second.
    public sealed class AttackAimMode : AimMode
    {
        public float turnRate = 20f;

        public AttackAimMode()
        {
            searchRadius = 40f;
            priority = 5;
        }

        public override void OnAcquire(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            lookOutput = Turn(angleDelta);
        }

        public override void OnTrack(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            lookOutput = Turn(angleDelta) * Time.deltaTime * turnRate;
        }

        public override void OnInterrupted(AimMode next)
        {
            FinishNow();
        }
    }

    // Touching the screen: the crosshair drifts towards the target; an attack that starts then
    // turns the camera by the share of the angle the crosshair had covered.
    public sealed class TouchAimMode : AimMode
    {
        public float turnRate = 10f;
        public bool lastHasTarget;
        public Vector3 lastScreenOffset;
        public Vector3 lastAngleDelta;

        public TouchAimMode()
        {
            searchRadius = 80f;
            priority = 1;
        }

        public override void OnAcquire(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            Store(hasTarget, screenOffset, angleDelta);
        }

        void Store(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            lastHasTarget = hasTarget;
            lastScreenOffset = screenOffset;
            lastAngleDelta = angleDelta;
        }

        public override void OnTrack(bool hasTarget, Vector3 screenOffset, Vector3 angleDelta)
        {
            Transform crosshair = Crosshair();
            if (crosshair == null)
                return;
            Store(hasTarget, screenOffset, angleDelta);
            Vector3 offset = screenOffset - crosshair.localPosition;
            float step = Time.deltaTime * turnRate;
            if (interrupted)
            {
                lookOutput = Turn(angleDelta) * step;
                if (offset.magnitude < 1f && angleDelta.magnitude < 1f)
                    FinishNow();
            }
            crosshair.localPosition += new Vector3(offset.x * step, offset.y * step, offset.z);
        }

        public override void OnFinished(AimMode next)
        {
            Transform crosshair = Crosshair();
            if (crosshair == null)
                return;
            if (next == AimAssist.AttackMode && lastHasTarget)
            {
                float dTarget = Vector3.Distance(crosshairHome, lastScreenOffset);
                float dCross = Vector3.Distance(crosshairHome, crosshair.localPosition);
                float share = dTarget > 0f ? dCross / dTarget : 0f;
                lookOutput = Turn(lastAngleDelta) * share;
                lastHasTarget = false;
            }
            crosshair.localPosition = crosshairHome;
        }
    }
}
