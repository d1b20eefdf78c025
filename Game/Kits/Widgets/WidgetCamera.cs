using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Turns fingers and the mouse into messages to the objects under them: the cameras in
    // descending depth each raycast their layers, and the first hit wins. One camera processes the
    // input of the frame for all of them. Times are unscaled.
    public class WidgetCamera : MonoBehaviour
    {
        public enum ClickNotification { None, Always, BasedOnDelta }

        public class MouseOrTouch
        {
            public Vector2 pos;
            public Vector2 delta;
            public Vector2 totalDelta;
            public GameObject pressed;
            public GameObject current;
            public ClickNotification clickNotification = ClickNotification.Always;
            internal bool dragStarted;
            internal bool active;
        }

        public const int MaxFingers = 16;
        const string ScrollAxis = "Mouse ScrollWheel";

        public bool useMouse = true;
        public bool useTouch = true;
        public bool useKeyboard = true;
        public int eventReceiverMask = -1;
        public float tooltipDelay = 1f;
        public float mouseDragThreshold = 4f;
        public float mouseClickThreshold = 10f;
        public float touchDragThreshold = 40f;
        public float touchClickThreshold = 40f;
        // Beyond the far plane when not positive.
        public float rangeDistance = -1f;

        public static float doubleClickWindow = 0.35f;
        public static MouseOrTouch currentTouch;
        public static WidgetCamera currentCamera;
        public static RaycastHit lastHit;
        public static Vector2 lastTouchPosition = Vector2.zero;
        public static GameObject hoveredObject;
        public static bool inputHasFocus;
        // While set and active, only colliders below it take the cameras' hits: a modal dialog's
        // full-screen blocker then catches the touches meant for what lies beneath it, whatever
        // depth their widgets draw at. Null for none; a destroyed root counts as none.
        public static Transform modalRoot;

        static readonly List<WidgetCamera> sList = new List<WidgetCamera>();
        static readonly MouseOrTouch[] sTouches = new MouseOrTouch[MaxFingers];
        static readonly MouseOrTouch[] sMouse = { new MouseOrTouch(), new MouseOrTouch(), new MouseOrTouch() };
        static GameObject sSelected;
        static GameObject sLastClicked;
        static float sLastClickTime = -1000f;
        static int sProcessedFrame = -1;
        static bool sReportedFinger;
        static bool sTouchSeen;
        static float sTooltipTime;
        static bool sTooltipShown;

        Camera mCam;

        public Camera cachedCamera { get { if (mCam == null) mCam = GetComponent<Camera>(); return mCam; } }

        // The selection: "OnSelect" false to the one left, true to the new one.
        public static GameObject selectedObject
        {
            get { return sSelected; }
            set
            {
                if (sSelected == value)
                    return;
                GameObject previous = sSelected;
                sSelected = value;
                inputHasFocus = false;
                if (previous != null)
                    Notify(previous, "OnSelect", false);
                if (value != null)
                    Notify(value, "OnSelect", true);
            }
        }

        // The widget camera that draws the layer.
        public static WidgetCamera FindCameraForLayer(int layer)
        {
            int bit = 1 << layer;
            foreach (WidgetCamera cam in sList)
            {
                Camera c = cam.cachedCamera;
                if (c != null && (c.cullingMask & bit) != 0)
                    return cam;
            }
            return null;
        }

        public static void Notify(GameObject go, string message, object argument)
        {
            if (go != null)
                go.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
        }

        void OnEnable()
        {
            if (!sList.Contains(this))
                sList.Add(this);
            sList.Sort((a, b) => b.cachedCamera.depth.CompareTo(a.cachedCamera.depth));
        }

        void OnDisable()
        {
            sList.Remove(this);
        }

        void Update()
        {
            ProcessFrame();
        }

        // The frame's input, once per frame whichever camera gets here first.
        public void ProcessFrame()
        {
            int frame = Time.frameCount;
            if (frame == sProcessedFrame)
                return;
            sProcessedFrame = frame;
            int touches = useTouch ? Input.touchCount : 0;
            // Once fingers are seen, the mouse the shell makes of them would repeat their messages.
            if (touches > 0)
            {
                sTouchSeen = true;
                ProcessTouches(touches);
            }
            else if (useMouse && (!useTouch || !sTouchSeen))
            {
                ProcessMouse();
            }
            if (useKeyboard && sSelected != null)
                ProcessKeys();
        }

        // The object under the screen point by the cameras' rules, or null.
        public static bool Raycast(Vector2 screen, out RaycastHit hit)
        {
            hit = new RaycastHit();
            for (int k = 0; k < sList.Count; ++k)
            {
                WidgetCamera cam = sList[k];
                Camera c = cam.cachedCamera;
                if (c == null || !cam.enabled || !cam.gameObject.activeInHierarchy)
                    continue;
                if (!HitFor(cam, screen, out hit))
                    continue;
                lastHit = hit;
                currentCamera = cam;
                return true;
            }
            return false;
        }

        // What the camera's ray through the screen point hits by its rules (on an orthographic
        // camera the deepest widget, then the nearest), without making it the last hit.
        public static bool HitFor(WidgetCamera cam, Vector2 screen, out RaycastHit hit)
        {
            hit = new RaycastHit();
            Camera c = cam.cachedCamera;
            Ray ray = ScreenRay(c, screen);
            int mask = c.cullingMask & cam.eventReceiverMask;
            float distance = cam.rangeDistance > 0 ? cam.rangeDistance : c.farClipPlane - c.nearClipPlane;
            if (!c.orthographic)
            {
                if (!Physics.Raycast(ray, out hit, distance, mask))
                    return false;
                Transform blocking = ActiveModalRoot();
                return blocking == null || hit.collider.transform.IsChildOf(blocking);
            }
            RaycastHit[] hits = Physics.RaycastAll(ray, distance, mask);
            Transform modal = ActiveModalRoot();
            int best = -1, bestDepth = int.MinValue;
            for (int i = 0; i < hits.Length; ++i)
            {
                if (hits[i].collider == null)
                    continue;
                if (modal != null && !hits[i].collider.transform.IsChildOf(modal))
                    continue;
                // A finger cannot touch what its panel clips away: a row scrolled out of its list.
                UiPanel panel = UiPanel.Find(hits[i].collider.transform, false);
                if (panel != null && !panel.IsVisible(hits[i].point))
                    continue;
                UiWidget widget = hits[i].collider.gameObject.GetComponent<UiWidget>();
                int depth = widget != null ? widget.depth : int.MinValue;
                if (best < 0 || depth > bestDepth || (depth == bestDepth && hits[i].distance < hits[best].distance))
                {
                    best = i;
                    bestDepth = depth;
                }
            }
            if (best < 0)
                return false;
            hit = hits[best];
            return true;
        }

        static Transform ActiveModalRoot()
        {
            Transform root = modalRoot;
            return root != null && root.gameObject.activeInHierarchy ? root : null;
        }

        // The ray through a screen point as the widget cameras cast it.
        public static Ray ScreenRay(Camera c, Vector2 screen)
        {
            return c.orthographic ? OrthographicRay(c, screen) : c.ScreenPointToRay(new Vector3(screen.x, screen.y, 0));
        }

        // Where the screen point's ray meets the plane of t (its local z = 0), in t's space; false
        // when no widget camera draws t's layer or the ray runs along the plane.
        public static bool ScreenToLocal(Transform t, Vector2 screen, out Vector3 local)
        {
            local = Vector3.zero;
            WidgetCamera cam = FindCameraForLayer(t.gameObject.layer);
            if (cam == null || cam.cachedCamera == null)
                return false;
            Ray ray = ScreenRay(cam.cachedCamera, screen);
            var plane = new Plane(t.rotation * Vector3.back, t.position);
            float distance;
            // A plane behind the ray's start (nearer than the near plane) still gives its point.
            if (!plane.Raycast(ray, out distance) && distance == 0f)
                return false;
            local = t.InverseTransformPoint(ray.GetPoint(distance));
            return true;
        }

        // Straight along the view from the near plane. Built here because the camera's own ray goes
        // wrong for a camera under a scaled parent, as the UI camera is under its root.
        static Ray OrthographicRay(Camera c, Vector2 screen)
        {
            Rect view = c.pixelRect;
            float halfHeight = c.orthographicSize;
            float halfWidth = view.height > 0 ? halfHeight * view.width / view.height : halfHeight;
            float x = view.width > 0 ? ((screen.x - view.x) / view.width * 2f - 1f) * halfWidth : 0f;
            float y = view.height > 0 ? ((screen.y - view.y) / view.height * 2f - 1f) * halfHeight : 0f;
            Transform t = c.transform;
            Quaternion rotation = t.rotation;
            return new Ray(t.position + rotation * new Vector3(x, y, c.nearClipPlane), rotation * Vector3.forward);
        }

        static GameObject ObjectAt(Vector2 screen)
        {
            RaycastHit hit;
            return Raycast(screen, out hit) ? hit.collider.gameObject : null;
        }

        void ProcessTouches(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                Touch touch = Input.GetTouch(i);
                int finger = touch.fingerId;
                if (finger < 0 || finger >= MaxFingers)
                {
                    if (!sReportedFinger)
                    {
                        sReportedFinger = true;
                        Debug.LogWarning("WidgetCamera: finger " + finger + " is beyond the " + MaxFingers + " it follows; ignored");
                    }
                    continue;
                }
                MouseOrTouch t = sTouches[finger];
                if (t == null)
                    t = sTouches[finger] = new MouseOrTouch();
                bool pressed = touch.phase == TouchPhase.Began;
                bool unpressed = touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled;
                if (!pressed && !t.active)
                    continue;
                t.delta = pressed ? Vector2.zero : touch.position - t.pos;
                t.pos = touch.position;
                t.current = ObjectAt(t.pos);
                lastTouchPosition = t.pos;
                currentTouch = t;
                ProcessTouch(t, pressed, unpressed, touchDragThreshold, touchClickThreshold);
                currentTouch = null;
            }
        }

        void ProcessMouse()
        {
            Vector2 pos = Input.mousePosition;
            bool anyDown = false, anyHeld = false;
            for (int b = 0; b < 3; ++b)
            {
                anyDown |= Input.GetMouseButtonDown(b);
                anyHeld |= Input.GetMouseButton(b);
            }
            MouseOrTouch first = sMouse[0];
            Vector2 delta = pos - first.pos;
            bool moved = delta.sqrMagnitude > 0.001f;
            GameObject under = moved || anyDown || first.current == null ? ObjectAt(pos) : first.current;
            for (int b = 0; b < 3; ++b)
            {
                MouseOrTouch m = sMouse[b];
                m.delta = delta;
                m.pos = pos;
                m.current = under;
            }
            lastTouchPosition = pos;
            float now = Time.realtimeSinceStartup;
            if (moved || anyDown)
            {
                if (sTooltipShown && hoveredObject != null)
                {
                    currentTouch = first;
                    Notify(hoveredObject, "OnTooltip", false);
                }
                sTooltipShown = false;
                sTooltipTime = now + tooltipDelay;
            }
            if (!anyHeld && under != hoveredObject)
            {
                currentTouch = first;
                if (hoveredObject != null)
                    Notify(hoveredObject, "OnHover", false);
                hoveredObject = under;
                if (hoveredObject != null)
                    Notify(hoveredObject, "OnHover", true);
            }
            for (int b = 0; b < 3; ++b)
            {
                bool pressed = Input.GetMouseButtonDown(b);
                bool unpressed = Input.GetMouseButtonUp(b);
                MouseOrTouch m = sMouse[b];
                if (!pressed && !unpressed && m.pressed == null)
                    continue;
                currentTouch = m;
                ProcessTouch(m, pressed, unpressed, mouseDragThreshold, mouseClickThreshold);
            }
            float scroll = Input.GetAxis(ScrollAxis);
            if (scroll != 0f && hoveredObject != null)
            {
                currentTouch = first;
                Notify(hoveredObject, "OnScroll", scroll);
            }
            if (!anyHeld && !sTooltipShown && hoveredObject != null && now >= sTooltipTime)
            {
                sTooltipShown = true;
                currentTouch = first;
                Notify(hoveredObject, "OnTooltip", true);
            }
            currentTouch = null;
        }

        void ProcessKeys()
        {
            // A desktop host's typed text holds the characters only: Backspace and Return come as
            // keys, and reach the field as the control characters a device's text carries.
            string typed = Input.inputString ?? "";
            bool submit = Input.GetKeyDown(KeyCode.Return) || Input.GetKeyDown(KeyCode.KeypadEnter);
            if (Input.GetKeyDown(KeyCode.Backspace) && typed.IndexOf('\b') < 0)
                typed += "\b";
            if (submit && typed.IndexOf('\r') < 0 && typed.IndexOf('\n') < 0)
                typed += "\r";
            if (typed.Length != 0)
                Notify(sSelected, "OnInput", typed);
            if (submit)
                Notify(sSelected, "OnSubmit", null);
            KeyCode[] keys = { KeyCode.UpArrow, KeyCode.DownArrow, KeyCode.LeftArrow, KeyCode.RightArrow, KeyCode.Tab, KeyCode.Escape };
            foreach (KeyCode key in keys)
                if (Input.GetKeyDown(key))
                    Notify(sSelected, "OnKey", key);
        }

        // Press, drag and release of one finger or button; currentTouch is t.
        static void ProcessTouch(MouseOrTouch t, bool pressed, bool unpressed, float dragThreshold, float clickThreshold)
        {
            if (pressed)
            {
                t.active = true;
                t.pressed = t.current;
                t.clickNotification = ClickNotification.Always;
                t.totalDelta = Vector2.zero;
                t.dragStarted = false;
                if (t.pressed != null)
                    Notify(t.pressed, "OnPress", true);
                selectedObject = t.pressed;
            }
            else if (t.pressed != null && t.delta.sqrMagnitude > 0f)
            {
                t.totalDelta += t.delta;
                bool starting = !t.dragStarted && t.totalDelta.magnitude > dragThreshold;
                if (starting)
                    t.dragStarted = true;
                if (t.dragStarted)
                    Notify(t.pressed, "OnDrag", starting ? t.totalDelta : t.delta);
                if (t.clickNotification == ClickNotification.BasedOnDelta && t.totalDelta.magnitude > clickThreshold)
                    t.clickNotification = ClickNotification.None;
            }
            if (unpressed)
            {
                t.active = false;
                GameObject released = t.pressed;
                t.pressed = null;
                if (released == null)
                    return;
                Notify(released, "OnPress", false);
                if (t.current == released)
                {
                    if (t.clickNotification != ClickNotification.None)
                    {
                        float now = Time.realtimeSinceStartup;
                        Notify(released, "OnClick", null);
                        if (sLastClicked == released && now - sLastClickTime <= doubleClickWindow)
                        {
                            Notify(released, "OnDoubleClick", null);
                            sLastClicked = null;
                        }
                        else
                        {
                            sLastClicked = released;
                            sLastClickTime = now;
                        }
                    }
                }
                else if (t.current != null && t.dragStarted)
                {
                    Notify(t.current, "OnDrop", released);
                }
            }
        }
    }
}
