using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // A bot's fight on a pair of thumbs (StickWalk), as a player fights: at the nearest enemy it
    // runs by the stick, the look area keeping the foe in view, until the foe is within FightRange
    // with nothing between them; there it holds the attack zone and drags the look area onto the foe. When a few seconds
    // of fire leave the foe's health and shield as they were, it steps while firing: back from a foe too near (the
    // shots start ahead of the view, past a body at arm's length), else up to it.
    public sealed class Fighter
    {
        // Metres to the foe: nearer, with nothing between, she stands and fires; beyond FightRange + 1
        // or behind cover she walks again.
        public const float FightRange = 7f;
        // Game seconds between routes of the walk after a foe that moves.
        const float kRouteInterval = 0.5f;
        const float kStallSeconds = 3f;
        const float kBackOffRange = 4f;
        const float kBackOffStep = 6f;
        // Metres from a walk's goal at which it ends.
        const float kWalkReach = 1f;
        // Metres nearer than the foe another enemy must be to take its place.
        const float kKeepFoeMargin = 1.5f;

        readonly StickWalk thumbs;
        // Each new foe and each kill is a flow line with this beginning; none when null.
        readonly string told;
        // Whether it walks to its foes, or stands where it is and only turns to them.
        readonly bool walks;
        Enemy foe;
        string foeLine;
        // Health and shield together: fire that only wears the shield down is progress too.
        int foeHealth;
        float progressAt;
        float routedAt;
        float stepAt;

        // Metres she stands off from her foe: FightRange, or farther from a foe whose blows reach far.
        readonly float standOff;

        public Fighter(StickWalk thumbs, string told, bool walks, float standOff = FightRange)
        {
            this.thumbs = thumbs;
            this.told = told;
            this.walks = walks;
            this.standOff = standOff;
        }

        public Enemy Foe { get { return foe; } }

        // While set, she stands where she is with her foe in view and the attack zone let go, as a
        // player holding fire does: she neither walks round its cover nor steps for the pause.
        public bool HoldingFire;

        // While above zero, she keeps this many metres over the ground from her foe, half a metre
        // either way: up to a farther foe, off from a nearer one (round the walls), and stands
        // aiming in between, firing unless she holds fire. Zero: the usual stand-off.
        public float Band;
        const float kBandSlack = 0.5f;
        const float kBandStep = 4f;
        // The ground her steps off the foe keep within, over x and z: the level inside its walls,
        // or less where a walk into another fight's zone would start that fight.
        public Bounds BandRoom = new Bounds(Vector3.zero, new Vector3(54f, 100f, 54f));
        // Ground within the room those steps keep off, over x and z.
        public readonly List<Bounds> BandKeepOut = new List<Bounds>();

        // While set and in play, she fights this foe rather than the nearest.
        public Enemy Preferred;

        // While set, she runs off to BackOffGoal with the attack zone let go, as a player who gets out
        // of a blow's reach does.
        public bool BackingOff;
        public Vector3 BackOffGoal;
        // With BackingOff, she fires as she goes, facing the foe: the stick walks her back.
        public bool FiringBack;
        const float kFiringBackAim = 15f;
        // Metres she stands off her foe in place of the one she was made with; 0 for that one.
        public float StandOffOverride;

        // Added to the foe's effect anchor where she aims: higher over a low wall, say.
        public Vector3 AimOffset;

        // The fight's thumbs let go; the next foe is met anew.
        public void Stop()
        {
            thumbs.LetGo();
            foe = null;
        }

        // A frame of the fight against the nearest enemy in play within the range (metres over the
        // ground), of the group given or any (a negative group); false when there is none or the
        // hero cannot fight (the thumbs let go as the fight ends).
        public bool Fight(float range, int group)
        {
            GameApp app = GameApp.Instance;
            LocalHero hero = app.worldState == null ? null : app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            Vector3 eye;
            HeroCamera view = View(context, out eye);
            if (hero == null || hero.gameObject == null || view == null || !hero.CanAct())
            {
                if (foe != null)
                    Stop();
                return false;
            }
            Enemy nearest = Nearest(Of(context.enemies.Values, group), hero.Position);
            if (nearest != null && StickWalk.Flat(nearest.transform.position - hero.Position).magnitude > range)
                nearest = null;
            // The foe stays while it is about as near as the nearest: two foes at her side would
            // take turns a frame each, and neither would fall.
            if (nearest != null && foe != null && nearest != foe && foe.transform != null && foe.IsTargetable()
                && StickWalk.Flat(foe.transform.position - hero.Position).magnitude
                   < StickWalk.Flat(nearest.transform.position - hero.Position).magnitude + kKeepFoeMargin)
                nearest = foe;
            if (Preferred != null && Preferred.transform != null && Preferred.IsTargetable())
                nearest = Preferred;
            if (nearest != foe)
            {
                if (foe != null && !foe.IsInPlay() && told != null)
                    FlowLog.Write(told + foeLine + " is down");
                // The last foe gone, the thumbs are free for the bot's other walks.
                if (nearest == null)
                    thumbs.LetGo();
                foe = nearest;
                progressAt = Time.time;
                foeHealth = foe == null ? 0 : Vitals(foe);
                if (foe != null)
                {
                    foeLine = "the " + (EnemyType)foe.enemyType + " " + foe.unitName;
                    if (told != null)
                        FlowLog.Write(told + "turning to " + foeLine + ", " + StickWalk.Flat(foe.transform.position - hero.Position).magnitude.ToString("0.0") + " m away");
                }
            }
            if (foe == null)
                return false;
            Vector3 aim = foe.GetEffectAnchorPosition() + AimOffset;
            float pitch;
            float yaw = TurnTowards(view.yaw, view.pitch, eye, aim, 180f, out pitch);
            float distance = StickWalk.Flat(foe.transform.position - hero.Position).magnitude;
            // Behind cover the shots would only hit the cover: she walks on round it.
            bool inSight = InSight(eye, aim);
            if (Vitals(foe) < foeHealth)
            {
                foeHealth = Vitals(foe);
                progressAt = Time.time;
            }
            if (HoldingFire || BackingOff)
                progressAt = Time.time;
            bool stalled = Time.time - progressAt > kStallSeconds;
            float keep = StandOffOverride > 0f ? StandOffOverride : standOff;
            if (Band > 0f && walks)
                KeepBand(hero, view, yaw, pitch, distance);
            // Firing, she backs off only once the view is on the foe: the held attack keeps the
            // look finger off the screen.
            else if (BackingOff && (!FiringBack || Mathf.Abs(Mathf.DeltaAngle(view.yaw, yaw)) < kFiringBackAim))
            {
                if (FiringBack)
                    thumbs.HoldAttack();
                else
                    thumbs.ReleaseAttack();
                if (!thumbs.Walking || Time.time - routedAt > kRouteInterval)
                {
                    routedAt = Time.time;
                    thumbs.WalkTo(BackOffGoal, kWalkReach);
                }
            }
            else if (HoldingFire || BackingOff)
            {
                if (thumbs.Walking)
                    thumbs.Stop();
                thumbs.ReleaseAttack();
                thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
            }
            else if (!walks)
            {
                thumbs.HoldAttack();
                thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
            }
            else if (stalled && Time.time - stepAt > kStallSeconds)
            {
                stepAt = Time.time;
                Vector3 away = StickWalk.Flat(hero.Position - foe.transform.position);
                thumbs.HoldAttack();
                thumbs.WalkTo(distance < kBackOffRange && away.sqrMagnitude > 0f ? hero.Position + away.normalized * kBackOffStep
                                                                                 : foe.transform.position, kWalkReach);
            }
            else if (!stalled && (distance > keep + 1f || !inSight))
            {
                if (!thumbs.Walking || Time.time - routedAt > kRouteInterval)
                {
                    routedAt = Time.time;
                    thumbs.ReleaseAttack();
                    thumbs.WalkTo(foe.transform.position, kWalkReach);
                }
                thumbs.FaceWhileWalking(yaw);
            }
            else if (!thumbs.Walking || !stalled && distance < keep && inSight)
            {
                thumbs.HoldAttack();
                thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
            }
            return true;
        }

        void KeepBand(LocalHero hero, HeroCamera view, float yaw, float pitch, float distance)
        {
            if (HoldingFire)
                thumbs.ReleaseAttack();
            else
                thumbs.HoldAttack();
            bool far = distance > Band + kBandSlack;
            if (!far && distance >= Band - kBandSlack)
            {
                thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
                return;
            }
            if (thumbs.Walking && Time.time - routedAt <= kRouteInterval)
                return;
            routedAt = Time.time;
            if (far)
            {
                thumbs.WalkTo(foe.transform.position, kWalkReach);
                thumbs.FaceWhileWalking(yaw);
            }
            else
                thumbs.WalkTo(Away(hero.Position, foe.transform.position, BandRoom, BandKeepOut), kWalkReach);
        }

        // A step away from the foe, of the twelve headings a twelfth of a turn apart the one most
        // nearly away that is clear of walls and cover and keeps inside the level, the nearer its
        // middle the better: backed to a wall she runs along it, round towards the open.
        static Vector3 Away(Vector3 from, Vector3 foeAt, Bounds room, List<Bounds> keepOut)
        {
            Vector3 away = StickWalk.Flat(from - foeAt);
            away = away.sqrMagnitude > 0f ? away.normalized : Vector3.forward;
            const int blocking = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer;
            Vector3 best = from + away * kBandStep;
            float bestScore = float.MinValue;
            for (int i = 0; i < 12; ++i)
            {
                Vector3 way = Quaternion.Euler(0f, i * 30f, 0f) * away;
                Vector3 to = from + way * kBandStep;
                RaycastHit hit;
                if (!Within(room, to) || Within(keepOut, to) || Physics.Raycast(from + Vector3.up * 0.5f, way, out hit, kBandStep + 1f, blocking))
                    continue;
                float score = Vector3.Dot(way, away) - StickWalk.Flat(to - room.center).magnitude / room.extents.x;
                if (score > bestScore)
                {
                    bestScore = score;
                    best = to;
                }
            }
            return best;
        }

        static bool Within(Bounds b, Vector3 p)
        {
            return p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
        }

        static bool Within(List<Bounds> boxes, Vector3 p)
        {
            foreach (Bounds b in boxes)
                if (Within(b, p))
                    return true;
            return false;
        }

        static int Vitals(Enemy e) { return e.Health + e.ValuePool; }

        // The level's hero view and the point its crosshair's ray passes through: the first-person
        // view's camera, or the point the third-person view circles.
        public static HeroCamera View(LevelContext context, out Vector3 eye)
        {
            eye = Vector3.zero;
            FirstPersonCamera first = context == null ? null : context.cameraController;
            if (first != null && first.active && first.CameraTransform != null)
            {
                eye = first.CameraTransform.position;
                return first;
            }
            Camera main = Camera.main;
            OrbitCamera orbit = main == null ? null : main.GetComponent<OrbitCamera>();
            if (orbit == null || !orbit.active || orbit.target == null)
                return null;
            eye = orbit.target.TransformPoint(orbit.lookOffset);
            return orbit;
        }

        // The look finger turns the level's hero view onto the point; true once it is there, false
        // also without a view.
        public static bool AimAt(StickWalk thumbs, Vector3 point)
        {
            Vector3 eye;
            HeroCamera view = View(GameApp.Instance.levelContext, out eye);
            if (view == null)
                return false;
            float pitch;
            float yaw = TurnTowards(view.yaw, view.pitch, eye, point, 180f, out pitch);
            return thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
        }

        // Nothing of the level's walls, cover or ground between the eye and the point.
        public static bool InSight(Vector3 eye, Vector3 point)
        {
            const int blocking = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.groundLayer |
                                 1 << LayerNumbers.worldObjectLayer;
            Vector3 d = point - eye;
            RaycastHit hit;
            return !Physics.Raycast(eye, d, out hit, d.magnitude, blocking);
        }

        static IEnumerable<Enemy> Of(IEnumerable<Enemy> enemies, int group)
        {
            foreach (Enemy e in enemies)
                if (group < 0 || e != null && e.GroupId == group)
                    yield return e;
        }

        // The enemy in play nearest the point, over the ground; null when none is.
        public static Enemy Nearest(IEnumerable<Enemy> enemies, Vector3 from)
        {
            Enemy best = null;
            float nearest = float.MaxValue;
            foreach (Enemy e in enemies)
            {
                if (e == null || e.transform == null || !e.IsTargetable())
                    continue;
                float d = StickWalk.Flat(e.transform.position - from).sqrMagnitude;
                if (d < nearest)
                {
                    nearest = d;
                    best = e;
                }
            }
            return best;
        }

        // The view's yaw turned towards the point seen from the eye by at most maxDegrees the
        // shorter way round; the pitch likewise into pitchOut (degrees, up positive).
        public static float TurnTowards(float yaw, float pitch, Vector3 eye, Vector3 point, float maxDegrees, out float pitchOut)
        {
            Vector3 d = point - eye;
            float flat = StickWalk.Flat(d).magnitude;
            float wantYaw = Mathf.Atan2(d.x, d.z) * Mathf.Rad2Deg;
            float wantPitch = Mathf.Atan2(d.y, flat) * Mathf.Rad2Deg;
            pitchOut = pitch + Mathf.Clamp(wantPitch - pitch, -maxDegrees, maxDegrees);
            return yaw + Mathf.Clamp(Mathf.DeltaAngle(yaw, wantYaw), -maxDegrees, maxDegrees);
        }

    }
}
