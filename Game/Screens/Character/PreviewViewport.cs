using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Where a preview camera's picture starts: a user-interface anchor's position in its root's
    // canvas units turned into a viewport corner. The engine clips the rectangle to the screen.
    public static class PreviewViewport
    {
        // The anchor's local positions summed up to, not including, the object with the kit's
        // root (all ancestors when there is none).
        public static Vector2 AnchorOffset(Transform anchor)
        {
            Vector2 sum = Vector2.zero;
            for (Transform t = anchor; t != null && t.GetComponent<UiRoot>() == null; t = t.parent)
                sum += new Vector2(t.localPosition.x, t.localPosition.y);
            return sum;
        }

        // The root's active height over the screen's shape: the canvas as wide and high as the screen.
        public static Vector2 CanvasSize(GameObject inRoot)
        {
            UiRoot root = inRoot != null ? WidgetTools.FindInParents<UiRoot>(inRoot) : null;
            float h = root != null ? root.activeHeight : GameLiterals.Ui.CanvasHeight;
            float w = Screen.height > 0 ? Screen.width * h / Screen.height : GameLiterals.Ui.CanvasWidth;
            return new Vector2(w, h);
        }

        public static void Place(Camera camera, Component anchor, bool withHeight)
        {
            if (camera == null || anchor == null)
                return;
            Vector2 at = AnchorOffset(anchor.transform);
            Vector2 canvas = CanvasSize(anchor.gameObject);
            float y = withHeight ? (canvas.y / 2f + at.y) / canvas.y : 0.1f;
            float x = withHeight ? 2f * at.x / canvas.x : at.x / canvas.x;
            camera.rect = new Rect(x, y, 1f, 1f);
        }
    }
}
