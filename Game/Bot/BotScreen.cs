using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // Where a control stands on the screen, as a player sees it: the centre of its collider (the
    // widget kit's hits are raycasts on those) through the camera that draws its layer.
    public static class BotScreen
    {
        // False while the control is hidden, has no collider or no camera draws it.
        public static bool CentreOf(GameObject control, out Vector2 centre)
        {
            centre = Vector2.zero;
            if (control == null || !control.activeInHierarchy)
                return false;
            Collider collider = control.GetComponent<Collider>();
            WidgetCamera view = WidgetCamera.FindCameraForLayer(control.layer);
            Camera camera = view == null ? null : view.cachedCamera;
            if (collider == null || camera == null)
                return false;
            Vector3 point = camera.WorldToScreenPoint(collider.bounds.center);
            centre = new Vector2(point.x, point.y);
            return point.z >= 0f && point.x >= 0f && point.y >= 0f && point.x <= Screen.width && point.y <= Screen.height;
        }
    }
}
