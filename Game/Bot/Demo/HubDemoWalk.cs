using TarneEngine;

namespace TarneGame.Bot
{
    // A demo's walk in a field level, on while its setting is "1": a few seconds after the level is
    // ready and the tutorial's first steps are learned, the hero walks to the step's target by the
    // move stick and the look area (StickWalk), as a player's thumbs walk him; what follows is the
    // demo's own taps.
    // Each walk is told in one flow line. A step whose target changes (the errand moved on) walks
    // again once the hero is back in the field; no walk starts under a screen. The setting is read once: with the walk off the
    // step costs the level nothing a frame.
    public abstract class HubDemoWalk : MonoBehaviour
    {
        // Game seconds between the level's readiness and the walk, for the demo's shot of it.
        public const float WalkDelay = 3f;

        // Metres from a target at which the walk ends: where a player stops before a body.
        public const float BodyReach = 2f;
        // And for a place walked into (a portal: its reach is 2 m).
        public const float PlaceReach = 1f;

        public bool walking;
        GameObject walkedTo;
        float readyAt = -1f;
        StickWalk thumbs;
        // The walk was let go under a screen before its end: it goes on once the field is back.
        bool interrupted;
        // The portal walked into, until its question is answered.
        ScenePortalZone askedBy;
        int askedFrames;
        // Where the question's yes stands on the demo's canvas, and the frames the box takes to
        // come up before a player's tap lands on it.
        static readonly Vector2 kYes = new Vector2(390f, 400f);
        const int kAnswerFrames = 30;

        protected abstract bool On { get; }
        // Null while there is nowhere to go.
        protected abstract GameObject Target();
        protected abstract string Line { get; }

        // The thumbs the level's walks share.
        protected StickWalk Thumbs { get { return thumbs; } }

        // True in a frame in which the step has the thumbs for something of its own (a fight): the
        // walk waits, and goes on after.
        protected virtual bool Busy()
        {
            return false;
        }

        void Start()
        {
            if (!On)
                enabled = false;
            else
            {
                // The level's walks share one pair of thumbs.
                thumbs = GetComponent<StickWalk>();
                if (thumbs == null)
                    thumbs = gameObject.AddComponent<StickWalk>();
            }
        }

        void Update()
        {
            // The walk stands in for the player's stick: while the first steps' hints teach the
            // controls, the player's own touches walk, and the delay counts from their end.
            if (!WorldSceneController.IsReady || !TutorialGates.IsFirstGroupDone())
                return;
            AnswerThePortal();
            LeaveAnUnwantedTalk();
            if (readyAt < 0f)
                readyAt = Time.time;
            if (Time.time - readyAt < WalkDelay)
                return;
            // A screen over the field (a talk, the shop, a portal's question) is the player's: the
            // thumbs let go and the walk waits it out.
            if (!InTheField())
            {
                if (thumbs.Walking)
                {
                    thumbs.Stop();
                    interrupted = true;
                }
                UnderAScreen();
                return;
            }
            if (Busy())
            {
                interrupted = walkedTo != null;
                return;
            }
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            GameObject target = Target();
            if (hero == null || hero.gameObject == null || target == null)
                return;
            if (target == walkedTo)
            {
                if (interrupted)
                    thumbs.WalkAlong(Way(hero.Position, target.transform.position), Reach(target));
                interrupted = false;
                return;
            }
            interrupted = false;
            walking = true;
            walkedTo = target;
            askedBy = target.GetComponent<ScenePortalZone>();
            askedFrames = 0;
            thumbs.WalkAlong(Way(hero.Position, target.transform.position), Reach(target));
            FlowLog.Write(Line);
        }

        // A portal walked into asks whether to leave (offline): the demo's hero says yes, tapping
        // the question's yes once the box is up.
        void AnswerThePortal()
        {
            if (askedBy == null || !askedBy.Entered)
                return;
            MessageBox box = MessageBox.Instance;
            if (box == null || !box.Exists())
                return;
            if (++askedFrames < kAnswerFrames)
                return;
            askedBy = null;
            Asked();
            StartCoroutine(BotGestures.Tap(BotInput.Canvas(kYes.x, kYes.y)));
        }

        // The frame in which the portal's question is answered, before the tap.
        protected virtual void Asked()
        {
        }

        // A talk the walk does not want (the character's zone saw the hero again as a talk ended)
        // is left as a player leaves it: by the topic menu's way back to the field.
        void LeaveAnUnwantedTalk()
        {
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk == null || leaving)
                return;
            GameObject wanted = Target();
            if (wanted == null || TalksWith(wanted))
                return;
            Vector2 at;
            if (OfferTalk.LeaveTap(talk, out at))
                StartCoroutine(Leave(at));
        }

        // A frame in which a screen is over the field; the step may tap through it (TapOnce).
        protected virtual void UnderAScreen()
        {
        }

        // Where a step's next tap goes; false while there is none.
        protected delegate bool NextTap(out Vector2 at);

        // A player's tap at a control, looked for once the screen has been up for a moment (its
        // menus slide in); false while the last one is still waited for.
        protected bool TapOnce(NextTap next)
        {
            if (leaving)
                return false;
            StartCoroutine(TapSettled(next));
            return true;
        }

        System.Collections.IEnumerator TapSettled(NextTap next)
        {
            leaving = true;
            for (int i = 0; i < kAnswerFrames; ++i)
                yield return null;
            Vector2 at;
            if (next(out at))
                yield return StartCoroutine(BotGestures.Tap(at));
            leaving = false;
        }

        bool leaving;

        // Whether the walk to the target wants the talk its zone opens: a character's does, an
        // explore spot's zone opens none.
        protected virtual bool TalksWith(GameObject target)
        {
            return target.GetComponent<TriggerZone>() != null && target.GetComponent<ExploreItem>() == null;
        }

        System.Collections.IEnumerator Leave(Vector2 at)
        {
            leaving = true;
            for (int i = 0; i < kAnswerFrames; ++i)
                yield return null;
            yield return StartCoroutine(BotGestures.Tap(at));
            leaving = false;
        }

        // Where the walk to the target ends: portals are walked into, bodies walked up to.
        protected virtual float Reach(GameObject target)
        {
            return target.GetComponent<ScenePortalZone>() != null ? PlaceReach : BodyReach;
        }

        // The points of the walk to the target: straight there, or round what would stop the walk on
        // the way as it would stop a player's: the reach of the hub's map stone (the map opens) and
        // the talk zones of the characters not walked to (the talk opens). Standing in one, the way
        // first leads straight out of it.
        protected virtual Vector3[] Way(Vector3 from, Vector3 to)
        {
            var way = new System.Collections.Generic.List<Vector3>();
            Vector3 at = from;
            foreach (KeepOut zone in KeepOuts(to))
            {
                Vector3 centre = zone.centre;
                centre.y = at.y;
                Vector3 out_ = StickWalk.Flat(at - centre);
                if (out_.magnitude < zone.radius)
                {
                    at = centre + (out_.sqrMagnitude > 0f ? out_.normalized : Vector3.back) * (zone.radius + kDetour);
                    way.Add(at);
                    continue;
                }
                Vector3 closest = ClosestOnSegment(centre, at, to);
                Vector3 side = StickWalk.Flat(closest - centre);
                if (side.magnitude > zone.radius + kMargin)
                    continue;
                if (side.sqrMagnitude < 1e-4f)
                    side = Vector3.Cross(Vector3.up, StickWalk.Flat(to - at));
                at = centre + side.normalized * (zone.radius + kDetour);
                way.Add(at);
            }
            way.Add(to);
            return way.ToArray();
        }

        struct KeepOut
        {
            public Vector3 centre;
            public float radius;
        }

        // Metres past a zone's edge the walk keeps, and the detour's distance past it.
        const float kMargin = 1f;
        const float kDetour = 2f;

        static System.Collections.Generic.List<KeepOut> KeepOuts(Vector3 target)
        {
            var zones = new System.Collections.Generic.List<KeepOut>();
            var stone = (MapProximityTrigger)Object.FindObjectOfType(typeof(MapProximityTrigger));
            // The world gate stands within the stone's reach: a walk to a place inside it cannot
            // keep out, and leaving it first would open the map again on the way back in.
            if (stone != null && stone.transform != null && StickWalk.Flat(stone.transform.position - target).magnitude >= stone.Radius)
                zones.Add(new KeepOut { centre = stone.transform.position, radius = stone.Radius });
            foreach (Object o in Object.FindObjectsOfType(typeof(TriggerZone)))
            {
                var talk = (TriggerZone)o;
                var box = talk.GetComponent<BoxCollider>();
                if (box == null || StickWalk.Flat(talk.transform.position - target).magnitude < 0.1f)
                    continue;
                Vector3 size = box.size;
                zones.Add(new KeepOut { centre = talk.transform.position, radius = 0.5f * Mathf.Sqrt(size.x * size.x + size.z * size.z) });
            }
            return zones;
        }


        static Vector3 ClosestOnSegment(Vector3 point, Vector3 a, Vector3 b)
        {
            Vector3 ab = StickWalk.Flat(b - a);
            float t = ab.sqrMagnitude > 0f ? Mathf.Clamp01(Vector3.Dot(StickWalk.Flat(point - a), ab) / ab.sqrMagnitude) : 0f;
            return a + ab * t;
        }

        static bool InTheField()
        {
            SceneChangeRequest controller = GameApp.Instance.mainController;
            return NpcTalkScreen.Current == null && ItemShopScreen.Instance == null && EquipmentScreen.current == null
                && controller != null && controller.Current == WorldSceneController.MainScreen;
        }
    }
}
