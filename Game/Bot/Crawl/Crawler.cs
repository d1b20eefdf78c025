using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The crawl's bounds: how deep within one level, how many frames and operations a leg takes.
    public sealed class CrawlLimits
    {
        public int depth = 4;
        public int legFrames = 24000;
        public int legActions = 400;
        public int screens = 160;
        // Replays in a row that try nothing new before a leg gives up on its way.
        public int replays = 60;
    }

    // Explores the game's screens as a user-interface crawler does: on each screen it operates
    // every control once in the screen's order (those that look like a way back last), notes what
    // changed, and goes on depth first from wherever that led; when a screen has nothing left to
    // try it walks the controls already known to lead somewhere to the nearest screen that has.
    // It acts only through BotInput. A leg ends when nothing reachable is left to try (stuck on a
    // screen with no way off, or done) or its frames run out; the next leg is a new launch that
    // knows the graph so far and walks past what it tried.
    public sealed class Crawler
    {
        // The text of a control that types.
        public const string TypedText = "Crawl";
        // Frames a view must stay the same to count as settled, and the most a settle waits.
        const int kSteadyFrames = 20;
        // Frames an operation's effects get before the view is looked at: a panel's slide, a box's
        // fade, a level's load request.
        const int kAfterFrames = 40;
        const int kSettleFrames = 600;
        const int kLookEvery = 10;

        readonly CrawlGraph m_Graph;
        readonly CrawlLimits m_Limits;
        // Texts that change with nothing operated: clocks, counters, tips.
        readonly HashSet<string> m_Noise = new HashSet<string>();
        CrawlView m_View;
        // The server's wait indicator showed at some frame since the last operation: a request
        // answered within the crawl's wait leaves no trace on the screen it comes back to.
        bool m_SawWait;
        // The hero's view was held off at a frame of the operation's press (online Hold holds it
        // only while its button is down).
        bool m_SawViewHeld;
        int m_StartFrame;
        int m_Actions;
        int m_Tried;

        public CrawlGraph Graph { get { return m_Graph; } }
        // Why the leg ended.
        public string Ending { get; private set; }
        // Something reachable from the start is left to try.
        public bool More { get; private set; }
        // Controls tried for the first time this leg.
        public int Tried { get { return m_Tried; } }
        // Operations this leg, replays included.
        public int Actions { get { return m_Actions; } }

        public Crawler(CrawlGraph graph, CrawlLimits limits)
        {
            m_Graph = graph;
            m_Limits = limits;
        }

        string Where()
        {
            return m_View != null ? m_View.Title() : "the start";
        }

        void OnLog(string text, string trace, LogType type)
        {
            if (type != LogType.Error && type != LogType.Exception && type != LogType.Assert)
                return;
            string line = (text ?? "").Split('\n')[0].Trim();
            // An exception's text names no place: its first frame of the game's does.
            string at = "";
            if (type == LogType.Exception && trace != null)
                foreach (string frame in trace.Split('\n'))
                    if (frame.Trim().Length > 0 && !frame.TrimStart().StartsWith("TarneEngine.", System.StringComparison.Ordinal))
                    {
                        at = frame.Trim();
                        break;
                    }
            // The frame's file and offset name the checkout and the build, not the cause.
            at = System.Text.RegularExpressions.Regex.Replace(at, @"\s*(\(at [^)]*\)|\[0x[0-9a-f]+\].*)$", "");
            if (at.Length > 0)
                line += " at " + at;
            // Numbers in a text (a time, a count) vary from run to run; the cause does not.
            line = System.Text.RegularExpressions.Regex.Replace(line, "[0-9]+(\\.[0-9]+)?", "#");
            if (line.Length > 160)
                line = line.Substring(0, 160);
            if (!m_Graph.errors.ContainsKey(line))
                m_Graph.errors.Add(line, Where());
        }

        public IEnumerator Leg()
        {
            ++m_Graph.leg;
            m_StartFrame = Time.frameCount;
            Application.RegisterLogCallback(OnLog);
            try
            {
                yield return Settle(0);
                if (m_Graph.root == null)
                    m_Graph.root = m_View.signature;
                Visit(m_View, null, 0);
                int replays = 0;
                while (true)
                {
                    if (Time.frameCount - m_StartFrame > m_Limits.legFrames || m_Actions >= m_Limits.legActions)
                    {
                        Ending = "out of frames or operations";
                        break;
                    }
                    // Controls no screen has tried yet come first, here or the nearest screen
                    // away; then the rest, each once on each screen.
                    CrawlScreen here = m_Graph.Screen(m_View.signature);
                    CrawlControl next = NextUntried(here, true);
                    List<CrawlEdge> path = next == null ? PathToUntried(m_View.signature, false, true) : null;
                    if (next == null && path == null)
                        next = NextUntried(here, false);
                    if (next != null)
                    {
                        replays = 0;
                        yield return Try(here, next);
                        continue;
                    }
                    if (++replays > m_Limits.replays)
                    {
                        Ending = "no way found to what is left to try";
                        break;
                    }
                    if (path == null)
                        path = PathToUntried(m_View.signature, false, false);
                    if (path == null)
                    {
                        Ending = (m_Graph.Stuck(here) ? "stuck on " : "nothing reachable left to try from ") + here.title;
                        break;
                    }
                    yield return Replay(path[0]);
                }
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            More = m_Tried > 0 && PathToUntried(m_Graph.root, true, false) != null;
        }

        // A screen with something left to try within the bounds; with fresh, a control that no
        // screen has tried.
        bool Frontier(CrawlScreen s, bool fresh)
        {
            if (s == null || s.untried.Count == 0 || s.depth > m_Limits.depth || m_Graph.screens.Count > m_Limits.screens)
                return false;
            if (!fresh)
                return true;
            foreach (string name in s.untried)
                if (!m_Graph.triedControls.Contains(name))
                    return true;
            return false;
        }

        // The first control of the screen's order not tried yet (with fresh, on no screen) that
        // this view shows.
        CrawlControl NextUntried(CrawlScreen here, bool fresh)
        {
            if (!Frontier(here, fresh))
                return null;
            foreach (string name in here.untried)
                if (!fresh || !m_Graph.triedControls.Contains(name))
                    foreach (CrawlControl c in m_View.controls)
                        if (c.name == name)
                            return c;
            return null;
        }

        // The screen as this view shows it: new controls join its list, and those not tried yet
        // make its untried list in the crawl's order.
        void Visit(CrawlView view, CrawlScreen from, int depth)
        {
            CrawlScreen s = m_Graph.Screen(view.signature);
            if (s == null)
            {
                s = new CrawlScreen { signature = view.signature, title = view.Title(), depth = depth };
                m_Graph.screens.Add(s.signature, s);
            }
            else if (depth < s.depth)
            {
                s.depth = depth;
            }
            s.visited = true;
            s.untried.Clear();
            foreach (CrawlControl c in view.controls)
            {
                s.controls[c.name] = new CrawlControlSeen { gesture = c.gesture, rect = c.rect, hidden = c.hidden };
                if (m_Graph.Edge(s.signature, c.name) == null)
                    s.untried.Add(c.name);
            }
            foreach (string l in CrawlLint.Check(view))
                s.lint[l] = true;
        }

        IEnumerator Try(CrawlScreen here, CrawlControl control)
        {
            CrawlView before = m_View;
            bool locked = Locked(control);
            bool lookFree = LookAllowed();
            m_SawWait = false;
            m_SawViewHeld = false;
            yield return Operate(control);
            yield return Settle(kAfterFrames);
            ++m_Actions;
            ++m_Tried;
            var edge = new CrawlEdge { from = here.signature, control = control.name, to = m_View.signature };
            edge.changes = m_View.ChangesFrom(before, m_Noise);
            if (m_View.controls.Count == 0 && m_View.shown.Count > 0)
                TellUnreached();
            edge.dead = edge.changes.Count == 0;
            // A two-position switch slid within the half it stands in stays put, as it should:
            // slid from its value across the middle it shows it works, and is slid back, so
            // that the ways on from here do not depend on what the crawl left it at.
            float was;
            if (edge.dead && SlidFrom(control, before, out was))
            {
                yield return SlideTo(control, was < 0.5f ? 0.8f : 0.2f);
                yield return Settle(kAfterFrames);
                edge.changes = m_View.ChangesFrom(before, m_Noise);
                edge.dead = edge.changes.Count == 0;
                if (!edge.dead)
                {
                    yield return SlideTo(control, was);
                    yield return Settle(kAfterFrames);
                }
            }
            if (edge.dead && m_SawWait)
            {
                edge.dead = false;
                edge.changes.Add("waited on the server");
            }
            // A control that holds the hero's view only while it is pressed leaves nothing to see
            // once let go: the hold seen under the finger is what it did.
            if (edge.dead && lookFree && m_SawViewHeld && LookAllowed())
            {
                edge.dead = false;
                edge.changes.Add("held the view while pressed");
            }
            // A HUD control that a state of the game locks (a hint, the round's countdown) looks
            // dimmed and only says why when tapped: nothing else happening then is no fault.
            if (edge.dead && locked)
            {
                edge.dead = false;
                edge.changes.Add("locked");
            }
            CrawlScreen there = m_Graph.Screen(m_View.signature);
            // A way back that leaves its panel for the screen under it shows nothing new by design.
            edge.blank = !control.backLike && m_View.flow != before.flow && m_View.level == before.level && OnlyFlowChanged(edge.changes);
            edge.unasked = m_View.mithril < before.mithril && !before.boxShown;
            edge.hidden = control.hidden && !edge.dead;
            m_Graph.edges[CrawlGraph.Key(edge.from, edge.control)] = edge;
            m_Graph.triedControls.Add(edge.control);
            here.untried.Remove(control.name);
            int depth = m_View.level != before.level ? 0 : here.depth + 1;
            Visit(m_View, here, there != null ? System.Math.Min(there.depth, depth) : depth);
            TarneLogWriter.WriteStringToTarneLog("crawl: " + here.title + ": " + control.name + " -> " +
                                                 (edge.dead ? "nothing" : string.Join("; ", edge.changes.ToArray())) + "\n");
        }

        // Widgets show and no control takes a touch: what the touch cameras see, what a touch at
        // the screen's centre meets, the game's time scale, the slides of the kit and where the
        // first enabled control stands and why, for a stuck finding to be read by.
        static void TellUnreached()
        {
            List<WidgetCamera> cams = CrawlSurvey.Cameras();
            var b = new System.Text.StringBuilder("crawl: no control takes a touch on a ")
                .Append(Screen.width).Append('x').Append(Screen.height).Append(" screen; cameras:");
            foreach (WidgetCamera cam in cams)
                b.Append(' ').Append(cam.name).Append(" (culling ").Append(cam.cachedCamera.cullingMask)
                 .Append(", events ").Append(cam.eventReceiverMask).Append(", rect ").Append(cam.cachedCamera.rect).Append(')');
            Collider top = CrawlSurvey.TopAt(cams, new Vector2(Screen.width / 2, Screen.height / 2));
            b.Append("; at the centre ").Append(top == null ? "nothing" : CrawlSurvey.Path(top.transform, null));
            b.Append("; time scale ").Append(Time.timeScale);
            foreach (TarneEngine.Object o in CrawlSurvey.Objects(typeof(UiTweenPosition)))
            {
                var slide = (UiTweenPosition)o;
                if (slide != null && slide.gameObject.activeInHierarchy)
                    b.Append("; slide of ").Append(slide.name).Append(slide.enabled ? " running" : " at rest").Append(" at ").Append(slide.transform.localPosition);
            }
            foreach (TarneEngine.Object o in CrawlSurvey.Objects(typeof(Collider)))
            {
                var c = (Collider)o;
                WidgetCamera cam = c == null ? null : CrawlSurvey.CameraFor(cams, c.gameObject.layer);
                if (cam == null || !c.enabled || !c.gameObject.activeInHierarchy)
                    continue;
                b.Append("; ").Append(CrawlSurvey.Path(c.transform, null)).Append(" on the screen at ")
                 .Append(cam.cachedCamera.WorldToScreenPoint(c.bounds.center)).Append(", its parents at");
                for (Transform t = c.transform.parent; t != null; t = t.parent)
                    b.Append(' ').Append(t.localPosition);
                break;
            }
            TarneLogWriter.WriteStringToTarneLog(b.Append('\n').ToString());
        }

        // A known control towards a screen with something left to try: one step of the way.
        IEnumerator Replay(CrawlEdge edge)
        {
            CrawlControl control = null;
            foreach (CrawlControl c in m_View.controls)
                if (c.name == edge.control)
                    control = c;
            if (control == null)
            {
                ++edge.strays;
                yield break;
            }
            CrawlScreen here = m_Graph.Screen(m_View.signature);
            yield return Operate(control);
            yield return Settle(kAfterFrames);
            ++m_Actions;
            if (m_View.signature != edge.to)
                ++edge.strays;
            CrawlScreen there = m_Graph.Screen(m_View.signature);
            int depth = m_View.level != here.signature.Split('|')[0].Trim() ? 0 : here.depth + 1;
            Visit(m_View, here, there != null ? System.Math.Min(there.depth, depth) : depth);
        }

        // Nothing new shows: the flow moved, parts may have gone (a hint, a box), nothing came. A
        // level loaded again (a new match in the same arena) is new, though its name stays.
        static bool OnlyFlowChanged(List<string> changes)
        {
            foreach (string c in changes)
                if (c.StartsWith("shows ", System.StringComparison.Ordinal) || c.EndsWith(" more shown", System.StringComparison.Ordinal) ||
                    c.StartsWith("level ", System.StringComparison.Ordinal) || c.StartsWith(LevelLoadedLine, System.StringComparison.Ordinal) ||
                    c == "box shown")
                    return false;
            return true;
        }

        // The flow line of a level's load (LevelContext), as the view tells it.
        const string LevelLoadedLine = "flow line: level ";

        // Breadth first over the known controls that lead elsewhere and replay as recorded, to the
        // nearest screen with an untried control within the bounds (from itself too, with
        // orHere: the path is then empty; with fresh, a control no screen has tried).
        List<CrawlEdge> PathToUntried(string from, bool orHere, bool fresh)
        {
            var came = new Dictionary<string, CrawlEdge>();
            var queue = new Queue<string>();
            queue.Enqueue(from);
            came[from] = null;
            var byFrom = new Dictionary<string, List<CrawlEdge>>();
            foreach (CrawlEdge e in m_Graph.edges.Values)
            {
                if (e.to == e.from || e.strays > 1)
                    continue;
                List<CrawlEdge> list;
                if (!byFrom.TryGetValue(e.from, out list))
                    byFrom[e.from] = list = new List<CrawlEdge>();
                list.Add(e);
            }
            foreach (List<CrawlEdge> list in byFrom.Values)
                list.Sort((a, b) => string.CompareOrdinal(a.control, b.control));
            // The first step must be a control this view shows; the later ones are as recorded.
            var shown = new HashSet<string>();
            if (m_View != null && m_View.signature == from)
                foreach (CrawlControl c in m_View.controls)
                    shown.Add(c.name);
            while (queue.Count > 0)
            {
                string at = queue.Dequeue();
                CrawlScreen s = m_Graph.Screen(at);
                if ((orHere || at != from) && Frontier(s, fresh))
                {
                    var path = new List<CrawlEdge>();
                    for (CrawlEdge e = came[at]; e != null; e = came[e.from])
                        path.Add(e);
                    path.Reverse();
                    return path;
                }
                List<CrawlEdge> outs;
                if (!byFrom.TryGetValue(at, out outs))
                    continue;
                foreach (CrawlEdge e in outs)
                    if (!came.ContainsKey(e.to) && (at != from || shown.Count == 0 || shown.Contains(e.control)))
                    {
                        came[e.to] = e;
                        queue.Enqueue(e.to);
                    }
            }
            return null;
        }

        // A HUD button whose control the HUD's control panel holds locked, the attack zone's stick
        // while the hero's attack is held off, or the look area while his view is.
        public static bool Locked(CrawlControl c)
        {
            HudControlButton button = c.gameObject != null ? c.gameObject.GetComponent<HudControlButton>() : null;
            GameHudRoot root = GameHudRoot.Instance;
            HudControlPanel panel = root != null ? root.ControlPanel : null;
            if (button != null && panel != null && panel.LockedControls.Contains(button.control))
                return true;
            // The play view's look area and attack zone are touch areas of no object of their own
            // (the stick follows the finger), so they are known by their names.
            if (c.gameObject == null && c.name == CrawlSurvey.TouchPanel + "/Look")
                return !LookAllowed();
            bool attackZone = c.gameObject == null && c.name == CrawlSurvey.TouchPanel + "/Attack";
            StickLayout sticks = root != null ? root.StickPanel : null;
            if (!attackZone && (sticks == null || sticks.SecondStick == null || c.gameObject != sticks.SecondStick.gameObject))
                return false;
            return !StickLayout.AttackAllowed();
        }

        // The hero's controller turns the view by the look input; true with no hero to ask.
        public static bool LookAllowed()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            return hero == null || hero.controller == null || hero.controller.LookEnabled;
        }

        void NoteViewHeld()
        {
            if (!LookAllowed())
                m_SawViewHeld = true;
        }

        // The scroll bar whose track or thumb the control is; null for any other control.
        static UiScrollBar ScrollBarOf(CrawlControl c)
        {
            Transform parent = c.gameObject != null ? c.gameObject.transform.parent : null;
            return parent != null ? parent.GetComponent<UiScrollBar>() : null;
        }

        // The slider the control is; null for any other control (a scroll bar's parts).
        static UiSlider SliderOf(CrawlControl c)
        {
            return c.gameObject != null ? c.gameObject.GetComponent<UiSlider>() : null;
        }

        // The value the slider showed before the control was operated (the view records it).
        static bool SlidFrom(CrawlControl c, CrawlView before, out float value)
        {
            value = 0f;
            UiSlider slider = SliderOf(c);
            string at;
            return slider != null && before.shown.TryGetValue(CrawlView.SliderKey(slider), out at) && at.StartsWith(CrawlView.SliderAt) &&
                   float.TryParse(at.Substring(CrawlView.SliderAt.Length), System.Globalization.NumberStyles.Float,
                                  System.Globalization.CultureInfo.InvariantCulture, out value);
        }

        // Where on the screen the slider's filled bar stands at the value; false for a bar whose
        // foreground does not keep its full size (a scaled one).
        static bool SliderPoint(UiSlider slider, float value, out Vector2 point)
        {
            point = Vector2.zero;
            UiSprite bar = slider.foreground != null ? slider.foreground.GetComponent<UiSprite>() : null;
            WidgetCamera cam = CrawlSurvey.CameraFor(CrawlSurvey.Cameras(), slider.gameObject.layer);
            Rect r;
            if (bar == null || bar.type != UiSprite.Type.Filled || cam == null || !CrawlSurvey.WidgetRect(bar, cam, out r))
                return false;
            point = slider.direction == UiSlider.Direction.Horizontal ? new Vector2(r.x + r.width * value, r.y + r.height * 0.5f)
                                                                      : new Vector2(r.x + r.width * 0.5f, r.y + r.height * value);
            return true;
        }

        // From where its value stands to the value, as a thumb is dragged.
        static IEnumerator SlideTo(CrawlControl c, float value)
        {
            UiSlider slider = SliderOf(c);
            Vector2 from, to;
            if (slider != null && SliderPoint(slider, slider.sliderValue, out from) && SliderPoint(slider, value, out to))
                yield return BotGestures.Drag(from, to, 0.3f);
        }

        // What a player does to the control.
        IEnumerator Operate(CrawlControl c)
        {
            Rect r = c.rect;
            switch (c.gesture)
            {
                case CrawlGesture.Slide:
                {
                    // Across its length to the far side of where it is touched; a lying scroll
                    // bar's track to the far side of its thumb, which a touch at the middle only
                    // centres.
                    bool across = r.width >= r.height;
                    UiScrollBar bar = across ? ScrollBarOf(c) : null;
                    bool low = bar != null && bar.direction == UiScrollBar.Direction.Horizontal ? bar.value < 0.5f
                             : across ? c.point.x < r.x + r.width * 0.5f : c.point.y < r.y + r.height * 0.5f;
                    Vector2 to = across ? new Vector2(low ? r.x + r.width * 0.8f : r.x + r.width * 0.2f, c.point.y)
                                        : new Vector2(c.point.x, low ? r.y + r.height * 0.8f : r.y + r.height * 0.2f);
                    yield return BotGestures.Drag(c.point, to, 0.3f);
                    break;
                }
                case CrawlGesture.Spin:
                    yield return BotGestures.Drag(c.point, c.point + new Vector2(Mathf.Max(120f, r.width * 0.4f), 0f), 0.4f);
                    break;
                case CrawlGesture.Type:
                    yield return BotGestures.Tap(c.point);
                    yield return BotGestures.Type(TypedText);
                    yield return BotGestures.Key("return");
                    break;
                case CrawlGesture.Walk:
                    // Pushed up to the stick's edge and held there, as a thumb walks ahead; at a
                    // desktop the forward key held as long.
                    if (BotGestures.Desktop)
                        yield return BotGestures.Key(WalkKey, kWalkFrames);
                    else
                        yield return Press(c.point, c.point + new Vector2(0f, r.height * 0.45f), kWalkFrames);
                    break;
                case CrawlGesture.Hold:
                    yield return Press(c.point, c.point, kHoldFrames);
                    break;
                case CrawlGesture.Look:
                    // At a desktop the mouse turns the view: moved as far as the drag would move a finger.
                    if (BotGestures.Desktop)
                        yield return MoveMouse(new Vector2(Screen.height * 0.3f, 0f), 60);
                    else
                        yield return BotGestures.Drag(c.point, c.point + new Vector2(Screen.height * 0.3f, 0f), 1f);
                    break;
                default:
                    // At a desktop, over the play view the cursor is locked at the centre: a prop
                    // of the scene is aimed at with the mouse and used with the action key.
                    string key;
                    if (BotGestures.Desktop && Screen.lockCursor && c.panel == "world" && c.collider != null)
                        yield return AimAndAct(c.collider);
                    else if (BotGestures.Desktop && Screen.lockCursor && (key = CrawlSurvey.DesktopKey(c.gameObject)) != null)
                        yield return WatchedKey(key, CrawlSurvey.HeldKey(key) ? kHoldFrames : BotGestures.PressFrames);
                    else if (c.gameObject != null && c.gameObject.GetComponent<HudControlButton>() != null)
                        yield return WatchedTap(c.point);
                    else
                        yield return BotGestures.Tap(c.point);
                    break;
            }
        }

        // A HUD button's tap as BotGestures.Tap makes it, the hero's view looked at while the
        // finger is down.
        IEnumerator WatchedTap(Vector2 at)
        {
            BotGestures.Down(0, at);
            for (int i = 0; i < BotGestures.PressFrames; ++i)
            {
                yield return null;
                NoteViewHeld();
            }
            BotGestures.Up(0, at);
            yield return null;
        }

        // A HUD button's key, the hero's view looked at while the key is down (Hold holds it only
        // then).
        IEnumerator WatchedKey(string key, int frames)
        {
            BotInput.KeyDown(key);
            for (int i = 0; i < frames; ++i)
            {
                yield return null;
                NoteViewHeld();
            }
            BotInput.KeyUp(key);
            yield return null;
        }

        // The desktop's action key, and how close to the crosshair (pixels) a prop must come first.
        const string ActionKey = "e";
        const float kAimedPixels = 6f;

        // The mouse moved a share of the way to the collider's centre each frame until the
        // crosshair is on it, then the action key pressed; given up after a few seconds.
        internal static IEnumerator AimAndAct(Collider target)
        {
            Vector2 centre = new Vector2(Screen.width / 2, Screen.height / 2);
            for (int frame = 0; frame < 240 && target != null && Camera.main != null; ++frame)
            {
                Vector3 p = Camera.main.WorldToScreenPoint(target.bounds.center);
                Vector2 offset = new Vector2(p.x, p.y) - centre;
                if (p.z > 0f && offset.magnitude <= kAimedPixels)
                {
                    yield return BotGestures.Key(ActionKey);
                    yield break;
                }
                // Behind the camera the point mirrors: turn the short way round, sideways.
                Vector2 step = p.z > 0f ? offset * 0.4f : new Vector2(Screen.width * 0.1f, 0f);
                BotInput.MouseMotion(Mathf.Clamp(step.x, -60f, 60f), Mathf.Clamp(step.y, -60f, 60f));
                yield return null;
            }
        }

        // Frames a walk holds the stick over and a hold keeps the attack zone down.
        const int kWalkFrames = 120;
        const int kHoldFrames = 90;
        const int kReachFrames = 6;

        // A finger down at from, moved to to over a few frames, held there and lifted: counted in
        // frames, so that a run replays the same way however fast the machine draws them.
        static IEnumerator Press(Vector2 from, Vector2 to, int frames)
        {
            BotGestures.Down(0, from);
            for (int i = 1; i <= frames; ++i)
            {
                yield return null;
                if (i <= kReachFrames)
                    BotGestures.Move(0, Vector2.Lerp(from, to, i / (float)kReachFrames));
            }
            BotGestures.Up(0, to);
            yield return null;
        }

        // The key the desktop's bindings walk forward with.
        const string WalkKey = "w";

        // The mouse moved by delta (pixels, y up) in even steps over the frames.
        static IEnumerator MoveMouse(Vector2 delta, int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                BotInput.MouseMotion(delta.x / frames, delta.y / frames);
                yield return null;
            }
        }

        // Waits until the screen stands still: the same signature for a while, no slide or fade
        // under way, no level loading and the play view's bring-up done; then takes the view.
        // Texts that changed meanwhile are noise. A screen with no control at all is most often one
        // on its way (a loading thread, a menu sliding in), so it must stand for longer, on the
        // wall's clock too, before the crawl takes it for what the player is left with.
        IEnumerator Settle(int after)
        {
            for (int i = 0; i < after; ++i)
            {
                NoteWait();
                yield return null;
            }
            // Two looks a few frames apart: what differs between them changes by itself. A screen
            // that is another at the second look, or whose level has begun to load (a server's
            // answer came just then), was still on its way: the settle goes on from there, and
            // the texts of the two screens are no noise.
            for (int round = 1; ; ++round)
            {
                yield return StandStill();
                CrawlView first = CrawlView.Take(true);
                for (int i = 0; i < kNoiseFrames; ++i)
                {
                    NoteWait();
                    yield return null;
                }
                m_View = CrawlView.Take(true);
                if (m_View.signature == first.signature && !Application.isLoadingLevel)
                {
                    m_View.AddNoise(first, m_Noise);
                    break;
                }
                if (round >= kSettleRounds)
                    break;
            }
        }

        // Settles a screen that moved on between its two looks at most this many times.
        const int kSettleRounds = 5;

        // Until the screen stands still, as Settle says.
        IEnumerator StandStill()
        {
            int waited = 0, steady = 0;
            var wall = System.Diagnostics.Stopwatch.StartNew();
            var still = System.Diagnostics.Stopwatch.StartNew();
            CrawlView last = null;
            while (true)
            {
                for (int i = 0; i < kLookEvery; ++i)
                {
                    NoteWait();
                    yield return null;
                }
                waited += kLookEvery;
                bool empty = last != null && last.controls.Count == 0;
                if (empty ? waited >= kEmptyMostFrames && wall.Elapsed.TotalSeconds > kEmptyMostSeconds
                          : waited >= kSettleFrames)
                    break;
                if (Busy())
                {
                    steady = 0;
                    still.Restart();
                    continue;
                }
                CrawlView now = CrawlView.Take(false);
                if (last != null && now.signature == last.signature)
                    steady += kLookEvery;
                else
                {
                    steady = 0;
                    still.Restart();
                }
                last = now;
                if (steady >= kSteadyFrames && (now.controls.Count > 0 || (steady >= kEmptyFrames && still.Elapsed.TotalSeconds > kEmptySeconds)))
                    break;
            }
        }

        const int kNoiseFrames = 10;

        void NoteWait()
        {
            WaitIndicator wait = WaitIndicator.Instance;
            if (wait != null && wait.Active)
                m_SawWait = true;
        }

        // Frames and wall seconds a screen with no control stands still before it counts as
        // settled, and the most it is waited for, on both clocks: on a loaded machine a loading
        // thread takes many frames' worth of the wall.
        const int kEmptyFrames = 300;
        const double kEmptySeconds = 6.0;
        const int kEmptyMostFrames = 3000;
        const double kEmptyMostSeconds = 30.0;

        // Something under way that the screen is not yet the result of: a level loading, the play
        // view's start-up, the lobby's list asked for, a one-way slide or fade of the kit.
        static bool Busy()
        {
            if (Application.isLoadingLevel)
                return true;
            if (TarneEngine.Object.FindObjectOfType(typeof(WorldSceneController)) != null && !WorldSceneController.IsReady)
                return true;
            // The co-op lobby's list on its way: what it brings (the rows, the status line) is the
            // operation's, not texts that change by themselves.
            RoomListPanel rooms = RoomListPanel.Current;
            if (rooms != null && rooms.gameObject.activeInHierarchy && rooms.listAsked)
                return true;
            foreach (TarneEngine.Object o in CrawlSurvey.Objects(typeof(TarneKits.Widgets.UiTween)))
            {
                var tween = (TarneKits.Widgets.UiTween)o;
                if (tween != null && tween.enabled && tween.style == TarneKits.Widgets.UiTween.Style.Once && tween.gameObject.activeInHierarchy
                    && !UnderAttentionLoop(tween.transform))
                    return true;
            }
            return false;
        }

        // A tutorial's attention loop plays its one-shot tweens again each time they end, for as
        // long as its hint shows: they never finish, so they are the screen's steady state.
        static bool UnderAttentionLoop(Transform t)
        {
            foreach (TarneEngine.Object o in CrawlSurvey.Objects(typeof(AttentionLoopTutorialHint)))
            {
                var hint = (AttentionLoopTutorialHint)o;
                TweenPlayer player = hint != null ? hint.animationPlayer : null;
                if (player == null)
                    continue;
                Transform root = player.tweenTarget != null ? player.tweenTarget.transform : player.transform;
                for (Transform up = t; up != null; up = up.parent)
                    if (up == root)
                        return true;
            }
            return false;
        }
    }
}
