using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The camera of a screen's preview figures: it draws only the preview layer, into its part of
    // the screen, after the UI camera (so the figures stand on the panel) and lit by a light of its
    // own that lights nothing else. Its view is the UI camera's over that part of the screen, so a
    // figure parented under a widget is drawn where the widget is. It lives while the panel that
    // carries this component is shown, and stays off while a message box or the shop panel is up
    // over it, so neither is ever hidden behind a figure.
    public class PreviewStage : MonoBehaviour
    {
        // Canvas units per metre of a figure: a figure about a third of the canvas high.
        public const float FigureScale = 120f;
        const string kLog = "preview: ";

        public Camera PreviewCamera;
        // When set, the camera's rectangle follows this widget (the panel's back, as it slides);
        // otherwise it keeps the rectangle its screen placed.
        public UiWidget Frame;

        // The stage of a panel: its camera, made from the content's prefab; null (logged) without one.
        public static PreviewStage Attach(GameObject panel, Transform frame)
        {
            var prefab = Resources.Load(GameLiterals.ResourcePaths.PreviewCamera) as GameObject;
            if (prefab == null)
            {
                Debug.Log(kLog + "no camera prefab " + GameLiterals.ResourcePaths.PreviewCamera + ": the previews are not drawn");
                return null;
            }
            var made = (GameObject)Instantiate(prefab);
            made.name = panel.name + "PreviewCamera";
            PreviewStage stage = panel.AddComponent<PreviewStage>();
            stage.PreviewCamera = made.GetComponent<Camera>();
            stage.PreviewCamera.eventMask = 0;
            stage.PreviewCamera.enabled = false;
            stage.Frame = frame != null ? frame.GetComponent<UiWidget>() : null;
            return stage;
        }

        // A child of parent that holds a figure at the figures' scale, its feet drop canvas units lower.
        public static GameObject Holder(GameObject parent, float drop)
        {
            GameObject holder = WidgetTools.AddChild(parent, "Figure");
            holder.transform.localPosition = new Vector3(0f, -drop, 0f);
            holder.transform.localScale = Vector3.one * FigureScale;
            return holder;
        }

        // A turntable at the figures' scale, its feet drop canvas units below its centre; its radius
        // and the box that takes its drags keep their size and place on the canvas.
        public static void Enlarge(ItemCarousel carousel, float drop)
        {
            Transform t = carousel.transform;
            t.localPosition += new Vector3(0f, -drop, 0f);
            t.localScale = Vector3.one * FigureScale;
            carousel.radius /= FigureScale;
            var box = (BoxCollider)carousel.GetComponent(typeof(BoxCollider));
            if (box != null)
            {
                box.size = box.size / FigureScale;
                box.center = new Vector3(0f, drop / FigureScale, 0f);
            }
        }

        void OnDisable()
        {
            if (PreviewCamera != null)
                PreviewCamera.enabled = false;
        }

        void OnDestroy()
        {
            if (PreviewCamera != null)
                Destroy(PreviewCamera.gameObject);
        }

        void LateUpdate()
        {
            if (PreviewCamera == null)
                return;
            WidgetCamera drawing = WidgetCamera.FindCameraForLayer(gameObject.layer);
            Camera ui = drawing != null ? drawing.cachedCamera : null;
            MessageBox box = MessageBox.Instance;
            bool boxShown = (box != null && box.Current != null) || ShopPanel.OpenPanel != null;
            Rect r = ui != null ? Clip(Frame != null ? ViewportRect(ui, Frame) : PreviewCamera.rect) : new Rect();
            bool shown = !boxShown && r.width > 0f && r.height > 0f;
            PreviewCamera.enabled = shown;
            if (!shown)
                return;
            PreviewCamera.rect = r;
            Transform eye = PreviewCamera.transform;
            eye.position = ui.ViewportToWorldPoint(new Vector3(r.x + r.width / 2f, r.y + r.height / 2f, 0f));
            eye.rotation = ui.transform.rotation;
            PreviewCamera.orthographicSize = ui.orthographicSize * r.height;
        }

        // The part of the screen, in viewport units, that the widget covers as the UI camera shows it.
        public static Rect ViewportRect(Camera ui, UiWidget widget)
        {
            var corners = new Vector3[4];
            widget.GetLocalCorners(corners);
            Matrix4x4 toWorld = widget.transform.localToWorldMatrix;
            float x0 = float.MaxValue, y0 = float.MaxValue, x1 = float.MinValue, y1 = float.MinValue;
            foreach (Vector3 corner in corners)
            {
                Vector3 p = ui.WorldToViewportPoint(toWorld.MultiplyPoint3x4(corner));
                x0 = Mathf.Min(x0, p.x);
                y0 = Mathf.Min(y0, p.y);
                x1 = Mathf.Max(x1, p.x);
                y1 = Mathf.Max(y1, p.y);
            }
            return new Rect(x0, y0, x1 - x0, y1 - y0);
        }

        // The rectangle inside the screen, as the engine draws it; empty when none of it is.
        public static Rect Clip(Rect r)
        {
            float x0 = Mathf.Max(r.x, 0f), y0 = Mathf.Max(r.y, 0f);
            float x1 = Mathf.Min(r.x + r.width, 1f), y1 = Mathf.Min(r.y + r.height, 1f);
            return x1 > x0 && y1 > y0 ? new Rect(x0, y0, x1 - x0, y1 - y0) : new Rect();
        }
    }
}
