using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // A bot's walk as a player's thumbs make it: one finger holds the move stick towards the next
    // point of the way, another drags the look area so that the hero faces where he goes (the
    // stick's forward walks at full speed, its sides and back slower). The way is a list of points
    // over the ground; the walk ends within reach of the last, or when the hero has not come nearer
    // for a while (a wall, a body in the way). Each frame's touches are made in Update; the game's
    // controls read them in the next frame, as a player's.
    public sealed class StickWalk : MonoBehaviour
    {
        // Fingers of their own: the --input file's gestures use finger 0.
        public const int StickFinger = 2;
        public const int LookFinger = 3;
        // The move stick's and the look area's places on the demo's canvas (y down).
        static readonly Vector2 kStickAnchor = new Vector2(144f, 480f);
        static readonly Vector2 kLookAnchor = new Vector2(640f, 300f);
        // The look finger stays within this many canvas points of its anchor, then is put down anew.
        const float kLookReach = 150f;
        // Canvas points a frame the look finger moves at most, and per degree of the turn left.
        const float kLookStep = 24f;
        const float kLookPerDegree = 1.2f;
        // Degrees of the heading the view may be off before the look finger turns it.
        const float kFacingTolerance = 4f;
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
        Vector2 lookAt;
        float bestDistance;
        float bestAt;

        public bool Walking { get; private set; }
        // A turn on the spot by the look finger alone (TurnTo), until the hero faces its point.
        public bool Turning { get; private set; }
        Vector3 turnTo;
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

        // The hero turned to face a point, the stick left alone: a finger that holds another control
        // (the attack zone) may stay down, as the game reads two touches at most.
        public void TurnTo(Vector3 target)
        {
            if (Walking)
                Stop();
            turnTo = target;
            Turning = true;
        }

        // The thumbs lift: the hero stands.
        public void Stop()
        {
            Walking = false;
            Turning = false;
            Lift();
        }

        void Lift()
        {
            if (stickDown)
                BotInput.TouchUp(StickFinger, BotInput.Canvas(kStickAnchor.x, kStickAnchor.y));
            if (lookDown)
                BotInput.TouchUp(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
            stickDown = false;
            lookDown = false;
        }

        void OnDisable()
        {
            Stop();
        }

        static LocalHero Hero()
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

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }

        void Update()
        {
            if (!Walking && !Turning)
                return;
            LocalHero hero = Hero();
            if (hero == null)
            {
                Stop();
                return;
            }
            if (Turning)
            {
                Vector3 along = Flat(turnTo - hero.Position);
                float turn = along.sqrMagnitude < 0.01f ? 0f
                    : Mathf.DeltaAngle(hero.transform.eulerAngles.y, Mathf.Atan2(along.x, along.z) * Mathf.Rad2Deg);
                if (Mathf.Abs(turn) < kFacingTolerance)
                    Stop();
                else
                    Face(turn);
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
            Push(heading - StickYaw(hero));
            Face(Mathf.DeltaAngle(hero.transform.eulerAngles.y, heading));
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
            if (Mathf.Abs(turn) < kFacingTolerance)
                return;
            if (!lookDown)
            {
                lookAt = kLookAnchor;
                BotInput.TouchDown(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
                lookDown = true;
                return;
            }
            float step = Mathf.Clamp(turn * kLookPerDegree, -kLookStep, kLookStep);
            if (Mathf.Abs(lookAt.x + step - kLookAnchor.x) > kLookReach)
            {
                // At the end of its reach the finger lifts and comes down again at the anchor.
                BotInput.TouchUp(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
                lookDown = false;
                return;
            }
            lookAt.x += step;
            BotInput.TouchMove(LookFinger, BotInput.Canvas(lookAt.x, lookAt.y));
        }
    }
}
