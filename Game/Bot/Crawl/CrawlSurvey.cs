using System;
using System.Collections.Generic;
using System.Reflection;
using System.Text;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // What the screen shows a finger: the controls a touch reaches, each with its rectangle and a
    // point on it, found as the widget cameras find them (colliders on the layers they receive,
    // the topmost by widget depth on an orthographic camera), but without their bookkeeping: a
    // survey only reads.
    public static class CrawlSurvey
    {
        // The messages a behaviour reacts to a finger by; a collider with none of them and no
        // control of the kit is a blocker, not a control.
        static readonly string[] s_Handlers = { "OnClick", "OnPress", "OnDoubleClick", "OnDrop", "OnDrag", "OnSubmit", "OnSelect" };
        // Of the kit, those that only tint or swap their own look; and what a drag alone moves: the
        // areas that pass it on to a list (the kit's and the game's drag panels') and the text list
        // it scrolls back.
        static readonly Type[] s_LookOnly = { typeof(UiButton), typeof(UiImageButton), typeof(UiDragPanelContents), typeof(DragPanelContents),
                                              typeof(ScrollingTextList) };
        static readonly Type[] s_KitControls = { typeof(UiButton), typeof(UiImageButton), typeof(UiCheckbox), typeof(UiSlider),
                                                 typeof(UiInput), typeof(UiButtonMessage), typeof(UiDragSpin) };
        static readonly string[] s_BackWords = { "back", "close", "cancel", "exit", "return", "quit", "no", "ok", "done", "x" };
        static readonly Dictionary<Type, bool> s_Handles = new Dictionary<Type, bool>();

        // The widget cameras that take input, in the order they are asked: the deepest first.
        public static List<WidgetCamera> Cameras()
        {
            var cams = new List<WidgetCamera>();
            foreach (TarneEngine.Object o in Objects(typeof(WidgetCamera)))
            {
                var cam = (WidgetCamera)o;
                Camera c = cam.cachedCamera;
                if (c != null && cam.enabled && cam.gameObject.activeInHierarchy)
                    cams.Add(cam);
            }
            cams.Sort((a, b) => b.cachedCamera.depth.CompareTo(a.cachedCamera.depth));
            return cams;
        }

        // The live objects of the type; never null.
        public static TarneEngine.Object[] Objects(Type type)
        {
            TarneEngine.Object[] found = TarneEngine.Object.FindObjectsOfType(type);
            return found ?? new TarneEngine.Object[0];
        }

        static int Mask(WidgetCamera cam)
        {
            return cam.cachedCamera.cullingMask & cam.eventReceiverMask;
        }

        // The camera that receives touches on the layer, as the first in asking order.
        public static WidgetCamera CameraFor(List<WidgetCamera> cams, int layer)
        {
            foreach (WidgetCamera cam in cams)
                if ((Mask(cam) & (1 << layer)) != 0)
                    return cam;
            return null;
        }

        // The collider a touch at the point reaches, as WidgetCamera.Raycast finds it.
        public static Collider TopAt(List<WidgetCamera> cams, Vector2 screen)
        {
            foreach (WidgetCamera cam in cams)
            {
                RaycastHit hit;
                if (WidgetCamera.HitFor(cam, screen, out hit))
                    return hit.collider;
            }
            return null;
        }

        // The screen's controls in the crawl's order: each reached by a touch somewhere on it.
        public static List<CrawlControl> Controls(List<WidgetCamera> cams)
        {
            var controls = new List<CrawlControl>();
            int all = 0;
            foreach (WidgetCamera cam in cams)
                all |= Mask(cam);
            var names = new HashSet<string>();
            bool pointerLocked = BotGestures.Desktop && Screen.lockCursor;
            foreach (TarneEngine.Object o in Objects(typeof(Collider)))
            {
                var collider = (Collider)o;
                if (collider == null)
                    continue;
                GameObject go = collider.gameObject;
                if (!collider.enabled || !go.activeInHierarchy || (all & (1 << go.layer)) == 0)
                    continue;
                CrawlGesture gesture;
                if (!IsControl(go, out gesture))
                    continue;
                WidgetCamera cam = CameraFor(cams, go.layer);
                Rect rect;
                if (cam == null || !ScreenRect(cam.cachedCamera, collider.bounds, out rect))
                    continue;
                // At a desktop, over the play view the cursor is locked at the screen's centre,
                // where its click is the attack: no widget of the interface is within its reach
                // then, and only one with a key of its own is a control (the scene's props are
                // aimed at instead).
                if (pointerLocked && cam.cachedCamera.orthographic && DesktopKey(go) == null)
                    continue;
                Vector2 point;
                if (!Reach(cams, collider, rect, out point))
                    continue;
                var control = new CrawlControl {
                    gameObject = go, collider = collider, gesture = gesture, rect = rect, point = point,
                    panel = PanelPath(go.transform, cam), hidden = Hidden(go, cam),
                };
                string below = PathBelowPanel(go.transform);
                control.name = control.panel + "/" + below;
                int slash = below.IndexOf('/');
                control.group = slash > 0 ? control.panel + "/" + below.Substring(0, slash) : control.panel;
                // Two objects of one name at one place: told apart by their order of finding.
                string unique = control.name;
                for (int n = 2; !names.Add(unique); ++n)
                    unique = control.name + "~" + n;
                control.name = unique;
                control.backLike = BackLike(go.name) || LeavesLevel(go);
                UiPanel panel = cam.cachedCamera.orthographic ? PanelOf(go.transform) : null;
                control.layer = panel != null ? panel.depth : int.MinValue;
                controls.Add(control);
            }
            AddTouchAreas(controls, cams);
            controls.Sort(CrawlControl.Order);
            return controls;
        }

        // The key a person at a desktop presses for a HUD button that the locked cursor cannot
        // click (the README's controls), or null: the game menu's, the item screens', the skill
        // strip's and the control panel's.
        public static string DesktopKey(GameObject go)
        {
            if (go == null)
                return null;
            if (go.GetComponent<GameMenuButton>() != null)
                return "escape";
            ItemScreenButton items = go.GetComponent<ItemScreenButton>();
            if (items != null)
                return items.screen == ItemScreenButton.Equipment ? "b" : "o";
            if (go.GetComponent<SkillTreeOpenButton>() != null)
                return "t";
            if (go.GetComponent<SkillHudButtonA>() != null)
                return "5";
            if (go.GetComponent<SkillHudButtonB>() != null)
                return "6";
            if (go.GetComponent<SummonHudButton>() != null)
                return "7";
            if (go.GetComponent<LevelMapButton>() != null)
                return "l";
            HudControlButton control = go.GetComponent<HudControlButton>();
            string key;
            if (control != null && s_ControlKeys.TryGetValue(control.control, out key))
                return key;
            return null;
        }

        // The control panel's buttons by control number: Retry, Quest, Bag, Hold, Help, Board and
        // Leave.
        static readonly Dictionary<int, string> s_ControlKeys = new Dictionary<int, string> {
            { 1, "backspace" }, { 19, "u" }, { 22, "z" }, { 15, "h" }, { 14, "y" }, { 21, "tab" }, { 20, "f10" },
        };

        // Held, not tapped: the button acts while its key is down.
        public static bool HeldKey(string key)
        {
            return key == "h" || key == "y";
        }

        // At a desktop, the control panel's Retry and Leave, pressed by their keys over the locked
        // play view: once their question is answered the level is gone, so they wait with the ways
        // back until the level's screens are crawled. The touch crawl keeps its order, which the
        // first launch's hints shape.
        static bool LeavesLevel(GameObject go)
        {
            HudControlButton control = BotGestures.Desktop ? go.GetComponent<HudControlButton>() : null;
            return control != null && (control.control == 1 || control.control == 20);
        }

        // The panel name of the play view's touch areas; the HUD's own panel tells the screen.
        public const string TouchPanel = "(touch)";

        // While the play view's HUD is up with a hero to steer: its stick, its attack zone and the
        // view, where the player's fingers walk, fire and look, each where no control of the kit
        // covers it. They come just above the HUD's buttons in the crawl's order: a player walks
        // before the buttons, which the first launch's hints lock until then.
        static void AddTouchAreas(List<CrawlControl> controls, List<WidgetCamera> cams)
        {
            GameHudRoot hud = GameHudRoot.Instance;
            WorldState world = GameApp.Instance.worldState;
            if (hud == null || !hud.gameObject.activeInHierarchy || world == null || world.LocalPlayer == null)
                return;
            HudStickLayout sticks = HudStickLayout.Current;
            if (sticks.radius <= 0f)
                return;
            UiPanel buttons = hud.ControlPanel != null ? PanelOf(hud.ControlPanel.transform) : null;
            int layer = buttons != null ? buttons.depth + 1 : int.MinValue;
            Vector2 look = BotInput.Canvas(560f, 300f);
            Touch(controls, cams, "Move", CrawlGesture.Walk, sticks.stickCentre, sticks.radius, layer);
            Touch(controls, cams, "Look", CrawlGesture.Look, look, sticks.radius, layer);
            Touch(controls, cams, "Attack", CrawlGesture.Hold, sticks.attackCentre, sticks.radius, layer);
        }

        static void Touch(List<CrawlControl> controls, List<WidgetCamera> cams, string name, CrawlGesture gesture, Vector2 centre,
                          float radius, int layer)
        {
            if (TopAt(cams, centre) != null)
                return;
            controls.Add(new CrawlControl {
                name = TouchPanel + "/" + name, gesture = gesture, point = centre, panel = TouchPanel, group = TouchPanel, layer = layer,
                rect = new Rect(centre.x - radius, centre.y - radius, radius * 2f, radius * 2f),
            });
        }

        // The track or the thumb of a scroll bar: slid along it, as a slider's.
        static bool PartOfScrollBar(GameObject go)
        {
            Transform parent = go.transform.parent;
            UiScrollBar bar = parent == null ? null : parent.GetComponent<UiScrollBar>();
            return bar != null && ((bar.foreground != null && bar.foreground.gameObject == go) || (bar.background != null && bar.background.gameObject == go));
        }

        static bool IsControl(GameObject go, out CrawlGesture gesture)
        {
            gesture = CrawlGesture.Tap;
            bool control = false;
            foreach (MonoBehaviour b in go.GetComponents<MonoBehaviour>())
            {
                if (b == null || !b.enabled)
                    continue;
                if (b is UiSlider || PartOfScrollBar(go))
                    gesture = CrawlGesture.Slide;
                else if (b is UiInput)
                    gesture = CrawlGesture.Type;
                else if ((b is UiDragSpin || b is DragSpinner) && gesture == CrawlGesture.Tap)
                    gesture = CrawlGesture.Spin;
                var listener = b as UiEventListener;
                if (listener != null)
                {
                    control |= listener.onClick != null || listener.onPress != null || listener.onDoubleClick != null ||
                               listener.onDrag != null || listener.onDrop != null || listener.onSubmit != null;
                    // A stick's knob or a turntable: dragged, not tapped.
                    if (listener.onDrag != null && listener.onClick == null && gesture == CrawlGesture.Tap)
                        gesture = CrawlGesture.Spin;
                }
                else if (Array.IndexOf(s_KitControls, b.GetType()) >= 0)
                    control = true;
                else if (Array.IndexOf(s_LookOnly, b.GetType()) < 0 && Handles(b.GetType()))
                    control = true;
            }
            return control;
        }

        static bool Handles(Type type)
        {
            bool handles;
            if (s_Handles.TryGetValue(type, out handles))
                return handles;
            const BindingFlags flags = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;
            for (Type t = type; t != null && t != typeof(MonoBehaviour) && !handles; t = t.BaseType)
                foreach (string name in s_Handlers)
                    if (t.GetMethod(name, flags | BindingFlags.DeclaredOnly) != null)
                    {
                        handles = true;
                        break;
                    }
            s_Handles[type] = handles;
            return handles;
        }

        // The rectangle on screen around world points as the camera shows them; false when the
        // rectangle is empty or lies wholly off the screen or behind the camera.
        public static bool ScreenRect(Camera camera, Vector3[] world, out Rect rect)
        {
            float x0 = float.MaxValue, y0 = float.MaxValue, x1 = float.MinValue, y1 = float.MinValue;
            foreach (Vector3 point in world)
            {
                Vector3 p = camera.WorldToScreenPoint(point);
                if (!camera.orthographic && p.z <= 0f)
                {
                    rect = new Rect();
                    return false;
                }
                x0 = Math.Min(x0, p.x);
                y0 = Math.Min(y0, p.y);
                x1 = Math.Max(x1, p.x);
                y1 = Math.Max(y1, p.y);
            }
            rect = new Rect(x0, y0, x1 - x0, y1 - y0);
            return x1 > 0 && y1 > 0 && x0 < Screen.width && y0 < Screen.height && x1 > x0 && y1 > y0;
        }

        static bool ScreenRect(Camera camera, Bounds bounds, out Rect rect)
        {
            Vector3 min = bounds.min, max = bounds.max;
            var corners = new Vector3[8];
            for (int i = 0; i < 8; ++i)
                corners[i] = new Vector3((i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, (i & 4) != 0 ? max.z : min.z);
            return ScreenRect(camera, corners, out rect);
        }

        // The widget's corners on screen.
        public static bool WidgetRect(UiWidget widget, WidgetCamera cam, out Rect rect)
        {
            var corners = new Vector3[4];
            widget.GetLocalCorners(corners);
            Matrix4x4 toWorld = widget.cachedTransform.localToWorldMatrix;
            for (int i = 0; i < 4; ++i)
                corners[i] = toWorld.MultiplyPoint3x4(corners[i]);
            return ScreenRect(cam.cachedCamera, corners, out rect);
        }

        // The centre first, then a grid over the rectangle: the first point whose touch reaches
        // the collider itself.
        static bool Reach(List<WidgetCamera> cams, Collider collider, Rect rect, out Vector2 point)
        {
            float[] at = { 0.5f, 0.25f, 0.75f, 0.1f, 0.9f };
            foreach (float fy in at)
                foreach (float fx in at)
                {
                    point = new Vector2(rect.x + rect.width * fx, rect.y + rect.height * fy);
                    if (point.x < 0 || point.y < 0 || point.x >= Screen.width || point.y >= Screen.height)
                        continue;
                    if (TopAt(cams, point) == collider)
                        return true;
                }
            point = Vector2.zero;
            return false;
        }

        // A control none of whose widgets shows: all transparent, clipped out, or none at all.
        // Props of the scene (drawn by a scene camera) and models on a panel (a turntable's) count
        // as shown.
        static bool Hidden(GameObject go, WidgetCamera cam)
        {
            UiWidget[] widgets = go.GetComponentsInChildren<UiWidget>();
            if (widgets.Length == 0)
            {
                if (!cam.cachedCamera.orthographic)
                    return false;
                // The engine does not tell a renderer's switch: one there counts as drawing.
                return go.GetComponentsInChildren<Renderer>().Length == 0;
            }
            foreach (UiWidget w in widgets)
                if (Shown(w))
                    return false;
            return true;
        }

        // Drawn, as far as the kit decides: enabled, not transparent, inside its panel's clip.
        public static bool Shown(UiWidget w)
        {
            if (w == null || !w.enabled || !w.gameObject.activeInHierarchy || w.color.a <= 0.01f)
                return false;
            UiPanel panel = PanelOf(w.transform);
            return panel == null || panel.clipping == UiPanel.Clipping.None || panel.IsVisible(w);
        }

        public static UiPanel PanelOf(Transform t)
        {
            for (Transform p = t; p != null; p = p.parent)
            {
                UiPanel panel = p.gameObject.GetComponent<UiPanel>();
                if (panel != null && panel.enabled)
                    return panel;
            }
            return null;
        }

        static string PanelPath(Transform t, WidgetCamera cam)
        {
            if (!cam.cachedCamera.orthographic)
                return "world";
            UiPanel panel = PanelOf(t);
            return panel != null ? Path(panel.transform, null) : "(no panel)";
        }

        static string PathBelowPanel(Transform t)
        {
            UiPanel panel = PanelOf(t);
            return panel != null && panel.transform != t ? Path(t, panel.transform) : Clean(t.name);
        }

        // The names from below the top (or below the root of the widget kit) down to t.
        public static string Path(Transform t, Transform above)
        {
            var parts = new List<string>();
            for (Transform p = t; p != null && p != above; p = p.parent)
            {
                if (p.gameObject.GetComponent<UiRoot>() != null)
                    break;
                parts.Add(Clean(p.name));
            }
            parts.Reverse();
            return string.Join("/", parts.ToArray());
        }

        static string Clean(string name)
        {
            const string clone = "(Clone)";
            while (name.EndsWith(clone, StringComparison.Ordinal))
                name = name.Substring(0, name.Length - clone.Length).TrimEnd();
            return name.Replace('|', '_').Replace('\t', ' ');
        }

        static bool BackLike(string name)
        {
            var words = new List<string>();
            var word = new StringBuilder();
            // Words split at case changes, digits and separators: "BtnClose", "back_button", "X".
            for (int i = 0; i <= name.Length; ++i)
            {
                char c = i < name.Length ? name[i] : ' ';
                bool split = !char.IsLetter(c) || (char.IsUpper(c) && word.Length > 0 && !char.IsUpper(name[i - 1]));
                if (split && word.Length > 0)
                {
                    words.Add(word.ToString().ToLowerInvariant());
                    word.Length = 0;
                }
                if (char.IsLetter(c))
                    word.Append(c);
            }
            foreach (string w in words)
                if (Array.IndexOf(s_BackWords, w) >= 0)
                    return true;
            return false;
        }
    }
}
