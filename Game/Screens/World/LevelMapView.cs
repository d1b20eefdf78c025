using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The current level's map in a framed window, seen through its own orthographic camera that
    // the player pans by dragging and zooms by pinching, by two buttons or by a slider. World
    // positions are projected onto the map plane: the left reference's x is the map's left edge,
    // the right reference's x its right edge and its z the top, the bottom reference's z the
    // bottom. Lives on the map camera's object.
    public class LevelMapView : TouchHandlerBase
    {
        const string kLog = "level map: ";
        public const float kZoomStep = 0.1f;
        public const float kPinchDivisor = 8f;

        public GameObject zoomInButton;
        public GameObject zoomOutButton;
        public GameObject legendButton;
        public GameObject legendPanel;
        public UiSlider zoomSlider;
        public Transform frame;
        public GameObject mapRoot;

        public float minZoom = 0.5f;
        public float maxZoom = 2f;
        public float uiWidth;
        public float uiHeight;
        public float mapWidth;
        public float mapHeight;
        public float scaleX;
        public float scaleY;
        public float offsetX;
        public float offsetY;
        public Vector3 worldRight;
        public Vector3 worldLeft;

        Camera View { get { return GetComponent<Camera>(); } }

        // The projection of a map of the given size between the references. Equal references
        // along an axis give that axis scale 0 (every point on the map's middle line), logged.
        public void SetProjection(Vector2 mapSize, Vector3 left, Vector3 right, Vector3 bottom)
        {
            float width = right.x - left.x, height = right.z - bottom.z;
            if (width == 0f || height == 0f)
                Debug.LogError(kLog + "equal reference points (" + width + " wide, " + height + " high), the markers sit on the middle");
            scaleX = width == 0f ? 0f : mapSize.x / width;
            offsetX = mapSize.x / 2f - right.x * scaleX;
            scaleY = height == 0f ? 0f : mapSize.y / height;
            offsetY = mapSize.y / 2f - right.z * scaleY;
            if (width == 0f)
                offsetX = 0f;
            if (height == 0f)
                offsetY = 0f;
            worldRight = right;
            worldLeft = left;
        }

        public Vector3 Project(float x, float z)
        {
            return new Vector3(offsetX + scaleX * x, offsetY + scaleY * z, 0f);
        }

        public void ProjectToMap(float x, float z, Transform marker)
        {
            if (marker != null)
                marker.localPosition = Project(x, z);
        }

        // The view's size in UI units and the map's; the zoom-out limit keeps the view inside
        // the map.
        public void SetSizes(float viewHeight, float aspect, float width, float height)
        {
            uiHeight = viewHeight;
            uiWidth = viewHeight * aspect;
            mapWidth = width;
            mapHeight = height;
            Rect rect = View.rect;
            float viewAspect = rect.height > 0f ? rect.width / rect.height : 1f;
            maxZoom = Mathf.Min(maxZoom, Mathf.Min(mapWidth / (uiWidth * viewAspect), mapHeight / uiHeight));
            View.orthographicSize = maxZoom;
        }

        public void ClampView()
        {
            Camera view = View;
            float size = Mathf.Clamp(view.orthographicSize, minZoom, maxZoom);
            view.orthographicSize = size;
            // No zoom range leaves the slider at its start rather than dividing by zero.
            float range = maxZoom - minZoom;
            if (zoomSlider != null)
                zoomSlider.sliderValue = range > 0f ? (size - minZoom) / range : 0f;
            Rect rect = view.rect;
            float viewAspect = rect.height > 0f ? rect.width / rect.height : 1f;
            float slackX = Mathf.Abs((uiWidth * viewAspect * size - mapWidth) * 0.5f);
            float slackY = Mathf.Abs((uiHeight * size - mapHeight) * 0.5f);
            Vector3 p = transform.localPosition;
            transform.localPosition = new Vector3(Mathf.Clamp(p.x, -slackX, slackX), Mathf.Clamp(p.y, -slackY, slackY), p.z);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == zoomInButton)
                Zoom(-kZoomStep);
            else if (button == zoomOutButton)
                Zoom(kZoomStep);
            else if (button == legendButton && legendPanel != null)
                legendPanel.SetActive(!legendPanel.activeSelf);
        }

        void Zoom(float by)
        {
            View.orthographicSize += by;
            ClampView();
        }

        public void OnZoomSlider(float v)
        {
            Debug.Log(kLog + "zoom " + v);
            View.orthographicSize = minZoom + (maxZoom - minZoom) * v;
            ClampView();
        }

        public void OnMapDrag(Vector2 delta)
        {
            transform.localPosition -= new Vector3(delta.x, delta.y, 0f);
            ClampView();
        }

        public void OnMapPinch(float amount)
        {
            Zoom(-amount / kPinchDivisor);
        }
    }
}
