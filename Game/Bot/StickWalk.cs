using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // A bot's thumbs as a player's make them: walking, one finger holds the move stick towards the
    // next point of the way, another drags the look area so that the hero faces where he goes (the
    // stick's forward walks at full speed, its sides and back slower); fighting, one holds the
    // attack zone and the other drags the look area to aim (Aim). The way is a list of points over
    // the ground; the walk ends within reach of the last, or when the hero has not come nearer for
    // a while (a wall, a body in the way). The controls read two touches, so no more than two
    // fingers are ever on the screen, counting one lifted in the same frame. Each frame's touches
    // are made in Update; the game's controls read them in the next frame, as a player's.
    public sealed class StickWalk : MonoBehaviour
    {
        // Fingers of their own: the --input file's gestures use finger 0.
        public const int StickFinger = 2;
        public const int LookFinger = 3;
        public const int AttackFinger = 1;
        // The touches the game's controls read in a frame.
        const int kFingers = 2;
        // The move stick's and the look area's places on the demo's canvas (y down).
        static readonly Vector2 kStickAnchor = new Vector2(144f, 480f);
        static readonly Vector2 kLookAnchor = new Vector2(640f, 300f);
        // The look finger stays within this many canvas points of its anchor, then is put down anew.
        const float kLookReach = 150f;
        // Less up and down: lower, the finger would reach the attack zone.
        const float kLookReachDown = 100f;
        // Canvas points a frame the look finger moves at most, and per degree of the turn left.
        const float kLookStep = 24f;
        const float kLookPerDegree = 1.2f;
        // Degrees of the heading the view may be off before the look finger turns it, walking and
        // aiming; and canvas points per degree of pitch (a drag pitches about half as fast as it turns).
        const float kFacingTolerance = 4f;
        const float kAimTolerance = 1.5f;
        const float kLookPerPitchDegree = 2.2f;
        // The share of the stick's radius the thumb pushes.
        const float kStickPush = 0.85f;
        // Metres from a point on the way at which the walk goes on to the next.
        const float kWaypointReach = 1f;
        // Seconds without coming nearer than kProgress that end a walk as stuck.
        const float kStuckSeconds = 2f;
        const float kProgress = 0.25f;

        readonly List<Vector3> way = new List<Vector3>();
        int next;
        float arrive;
        bool stickDown;
        bool lookDown;
        bool attackDown;
        bool attackWanted;
        Vector2 lookAt;
        Vector2 attackAt;
        // The frame the counts below are of: the fingers lifted in it (still among the touches the
        // next frame's controls read), and this bot's touches the controls see in it.
        int countedFrame = -1;
        int liftedNow;
        int seenOwn;
        float facing = float.NaN;
        float bestDistance;
        float bestAt;

        public bool Walking { get; private set; }
        // How the last walk ended: reached, or stuck on the way.
        public bool Arrived { get; private set; }
        public bool Stuck { get; private set; }

        public void WalkTo(Vector3 target, float reach)
        {
            WalkAlong(new[] { target }, reach);
        }

        // Points of the way in order; the walk ends within reach of the last.
        public void WalkAlong(IList<Vector3> points, float reach)
        {
            facing = float.NaN;
            way.Clear();
            way.AddRange(points);
            next = 0;
            arrive = reach;
            Walking = way.Count > 0;
            Arrived = false;
            Stuck = false;
            bestDistance = float.MaxValue;
            bestAt = Time.time;
        }

        // The walk's thumbs lift: the hero stands. A held attack stays held.
        public void Stop()
        {
            Walking = false;
            LiftStick();
            LiftLook();
        }

        // Every finger lifts.
        public void LetGo()
        {
            Stop();
            ReleaseAttack();
        }

        // The attack zone held from the next frame the fingers allow, until released; walking, the
        // look finger gives way to it.
        public void HoldAttack()
        {
            attackWanted = true;
        }

        public void ReleaseAttack()
        {
            attackWanted = false;
            if (attackDown)
            {
                Roll();
                BotInput.TouchUp(AttackFinger, attackAt);
                attackDown = false;
                ++liftedNow;
            }
        }

        public bool AttackHeld { get { return attackDown; } }

        // Walking, the look finger keeps the view on this yaw (degrees) rather than on the way's
        // heading, as a player runs at a foe he keeps in sight; NaN for the heading. A new walk
        // faces its heading again.
        public void FaceWhileWalking(float yaw)
        {
            facing = yaw;
        }

        // Standing, the look finger turns the view by the degrees given (yaw right, pitch up); true
        // once both are within the aim's tolerance. A walk under way ends first.
        public bool Aim(float yawTurn, float pitchTurn)
        {
            if (Walking)
                Stop();
            LiftStick();
            bool aimed = Mathf.Abs(yawTurn) < kAimTolerance && Mathf.Abs(pitchTurn) < kAimTolerance;
            if (!aimed)
                Drag(yawTurn, pitchTurn, kAimTolerance);
            return aimed;
        }

        void LiftStick()
        {
            if (!stickDown)
                return;
            Roll();
            BotInput.TouchUp(StickFinger, BotInput.Canvas(kStickAnchor.x, kStickAnchor.y));
            stickDown = false;
            ++liftedNow;
        }

        void LiftLook()
        {
            if (!lookDown)
                return;
            Roll();
            BotInput.TouchUp(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
            lookDown = false;
            ++liftedNow;
        }

        int Down()
        {
            return (stickDown ? 1 : 0) + (lookDown ? 1 : 0) + (attackDown ? 1 : 0);
        }

        // The counts move on to a new frame before its first touch.
        void Roll()
        {
            if (countedFrame == Time.frameCount)
                return;
            countedFrame = Time.frameCount;
            seenOwn = Down() + liftedNow;
            liftedNow = 0;
        }

        // Whether one more finger may go down this frame; another's touches (an input file's
        // gestures, another bot's) take their places too.
        bool Room()
        {
            Roll();
            int others = Mathf.Max(0, Input.touchCount - seenOwn);
            return Down() + liftedNow + others < kFingers;
        }

        void OnDisable()
        {
            LetGo();
        }

        // The local hero while its object is there, else null.
        internal static LocalHero Hero()
        {
            WorldState world = GameApp.Instance == null ? null : GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            return hero != null && hero.gameObject != null ? hero : null;
        }

        // The yaw the stick's forward points along: the first-person view's, else the hero's own
        // (the follow camera turns the hero with the view).
        static float StickYaw(LocalHero hero)
        {
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            return view != null ? view.yaw : hero.transform.eulerAngles.y;
        }

        // The first-person view's look options; the follow and orbit views have none.
        static void LookOptions(out bool invertYaw, out bool invertPitch)
        {
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            bool first = view != null && view.active;
            invertYaw = first && view.InvertYaw();
            invertPitch = first && view.InvertPitch();
        }

        // A vector over the ground: its height dropped.
        internal static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }

        void Update()
        {
            PressAttack();
            if (!Walking)
                return;
            LocalHero hero = Hero();
            if (hero == null)
            {
                Stop();
                return;
            }
            Vector3 to = Flat(way[next] - hero.Position);
            bool last = next == way.Count - 1;
            while (!last && to.magnitude < kWaypointReach)
            {
                ++next;
                last = next == way.Count - 1;
                to = Flat(way[next] - hero.Position);
                bestDistance = float.MaxValue;
            }
            float distance = to.magnitude;
            if (last && distance < arrive)
            {
                Arrived = true;
                Stop();
                return;
            }
            if (distance < bestDistance - kProgress)
            {
                bestDistance = distance;
                bestAt = Time.time;
            }
            else if (Time.time - bestAt > kStuckSeconds)
            {
                FlowLog.Write("bot: the walk stuck at " + Flat(hero.Position) + ", " + distance.ToString("0.0") + " m from " + Flat(way[next]));
                Stuck = true;
                Stop();
                return;
            }
            float heading = Steer(hero.Position, Mathf.Atan2(to.x, to.z) * Mathf.Rad2Deg, distance);
            // With the attack held the stick walks whichever way the view faces.
            if (attackWanted)
                LiftLook();
            Push(heading - StickYaw(hero));
            if (!attackWanted)
                Face(float.IsNaN(facing) ? Mathf.DeltaAngle(hero.transform.eulerAngles.y, heading) : Mathf.DeltaAngle(StickYaw(hero), facing));
        }

        // The attack zone's press, where the controls have laid it out, once a finger is free.
        void PressAttack()
        {
            if (!attackWanted || attackDown)
                return;
            LocalHero hero = Hero();
            if (hero == null || hero.controller == null || hero.controller.stickRadius <= 0f)
                return;
            if (!Room())
            {
                // Walking, the look finger makes room; standing, the stick.
                if (Walking)
                    LiftLook();
                else
                    LiftStick();
                return;
            }
            attackAt = hero.controller.AttackCentre;
            BotInput.TouchDown(AttackFinger, attackAt);
            attackDown = true;
        }

        // Obstacles and walls, as the level lays them out: what a player walks round.
        const int kBlockingMask = (1 << LayerNumbers.obstacleLayer) | (1 << LayerNumbers.wallLayer);
        // Metres ahead a player sees a body in the way, the half width of the hero's path, and the
        // height the look along the ground is taken at.
        const float kFeeler = 2.5f;
        const float kHalfWidth = 0.45f;
        const float kFeelerHeight = 0.5f;
        // Degrees a step of the way round turns, and the steps tried each side.
        const float kSteerStep = 20f;
        const int kSteerSteps = 7;
        // The side the last way round took: kept, so that the walk does not waver between two.
        int side = 1;

        static Vector3 Along(float heading)
        {
            float radians = heading * Mathf.Deg2Rad;
            return new Vector3(Mathf.Sin(radians), 0f, Mathf.Cos(radians));
        }

        static bool Blocked(Vector3 position, float heading, float ahead)
        {
            Vector3 forward = Along(heading);
            Vector3 across = new Vector3(forward.z, 0f, -forward.x) * kHalfWidth;
            Vector3 origin = position + Vector3.up * kFeelerHeight;
            RaycastHit hit;
            float length = Mathf.Min(kFeeler, ahead);
            return Physics.Raycast(origin, forward, out hit, length, kBlockingMask) ||
                   Physics.Raycast(origin + across, forward, out hit, length, kBlockingMask) ||
                   Physics.Raycast(origin - across, forward, out hit, length, kBlockingMask);
        }

        // The heading to walk: the way's own, else the nearest turn from it that is clear ahead,
        // on the side the last way round took first.
        float Steer(Vector3 position, float heading, float ahead)
        {
            if (!Blocked(position, heading, ahead))
                return heading;
            for (int step = 1; step <= kSteerSteps; ++step)
                for (int i = 0; i < 2; ++i)
                {
                    int turn = i == 0 ? side : -side;
                    float tried = heading + turn * step * kSteerStep;
                    if (!Blocked(position, tried, ahead))
                    {
                        side = turn;
                        return tried;
                    }
                }
            return heading;
        }

        // The stick's thumb towards the heading, degrees from the stick's forward.
        void Push(float angle)
        {
            float radius = HudStickLayout.Current.radius;
            Vector2 centre = BotInput.Canvas(kStickAnchor.x, kStickAnchor.y);
            if (!stickDown)
            {
                if (!Room())
                    return;
                // The stick centres under a new touch; the push follows in the next frames.
                BotInput.TouchDown(StickFinger, centre);
                stickDown = true;
                return;
            }
            float radians = angle * Mathf.Deg2Rad;
            var push = new Vector2(Mathf.Sin(radians), Mathf.Cos(radians)) * (radius * kStickPush);
            BotInput.TouchMove(StickFinger, centre + push);
        }

        // The look finger drags the view round by the turn left, a step a frame.
        void Face(float turn)
        {
            Drag(turn, 0f, kFacingTolerance);
        }

        // The look finger's drag by the turn and pitch left (degrees), a step a frame; at the end of
        // its reach it lifts and comes down again at the anchor.
        void Drag(float turn, float pitch, float tolerance)
        {
            if (Mathf.Abs(turn) < tolerance && Mathf.Abs(pitch) < tolerance)
                return;
            if (!lookDown)
            {
                if (!Room())
                    return;
                lookAt = kLookAnchor;
                BotInput.TouchDown(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
                lookDown = true;
                return;
            }
            // Right turns right and up the screen pitches up (the canvas counts down), unless the
            // player's look options invert them.
            bool invertYaw, invertPitch;
            LookOptions(out invertYaw, out invertPitch);
            float dx = Mathf.Abs(turn) < tolerance ? 0f : Mathf.Clamp(turn * kLookPerDegree, -kLookStep, kLookStep);
            float dy = Mathf.Abs(pitch) < tolerance ? 0f : -Mathf.Clamp(pitch * kLookPerPitchDegree, -kLookStep, kLookStep);
            if (invertYaw)
                dx = -dx;
            if (invertPitch)
                dy = -dy;
            if (Mathf.Abs(lookAt.x + dx - kLookAnchor.x) > kLookReach || Mathf.Abs(lookAt.y + dy - kLookAnchor.y) > kLookReachDown)
            {
                LiftLook();
                return;
            }
            lookAt.x += dx;
            lookAt.y += dy;
            BotInput.TouchMove(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
        }
    }
}
