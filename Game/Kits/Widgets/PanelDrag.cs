using TarneEngine;

namespace TarneKits.Widgets
{
    // The arithmetic of dragging a clipped panel's content, shared by the kit's draggable panel
    // and the screens' snapping one: the content's object moves and the clip range the other way,
    // so the view stays where it is. scale names the dragged axes (0 on an axis: not dragged).
    public static class PanelDrag
    {
        // The move (panel space) that brings content of bounds b back within the clip range, on
        // the dragged axes only. Content no longer than the view on an axis goes back to its start
        // there, the left or the top, where a reset puts it: a short list pulled down returns to
        // the top rather than resting wherever it first lies inside.
        public static Vector3 ConstrainOffset(UiPanel panel, Bounds b, Vector3 scale)
        {
            Vector3 c = panel.CalculateConstrainOffset(b.min, b.max);
            if (panel.clipping != UiPanel.Clipping.None)
            {
                Vector4 clip = panel.clipRange;
                if (b.size.x <= clip.z)
                    c.x = clip.x - clip.z * 0.5f - b.min.x;
                if (b.size.y <= clip.w)
                    c.y = clip.y + clip.w * 0.5f - b.max.y;
            }
            if (scale.x == 0f)
                c.x = 0f;
            if (scale.y == 0f)
                c.y = 0f;
            c.z = 0f;
            return c;
        }

        // The move that puts the view x of the way across content of bounds b (0 left) and y down
        // (0 top).
        public static Vector3 DragAmountOffset(Vector4 clip, Bounds b, Vector3 scale, float x, float y)
        {
            float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
            float left = b.min.x + hx, right = b.max.x - hx;
            float top = b.max.y - hy, bottom = b.min.y + hy;
            float cx = right > left ? left + (right - left) * x : left;
            float cy = top > bottom ? top + (bottom - top) * y : top;
            return new Vector3(scale.x != 0f ? clip.x - cx : 0f, scale.y != 0f ? clip.y - cy : 0f, 0f);
        }

        // Moves the content by a panel-space offset, the clip range the other way.
        public static void Shift(Transform content, UiPanel panel, Vector3 relative)
        {
            content.localPosition += relative;
            Vector4 clip = panel.clipRange;
            clip.x -= relative.x;
            clip.y -= relative.y;
            panel.clipRange = clip;
        }

        // A world-space offset in the content's space.
        public static Vector3 WorldToLocalOffset(Transform content, Vector3 absolute)
        {
            return content.InverseTransformPoint(absolute) - content.InverseTransformPoint(Vector3.zero);
        }

        // The world point of the current touch on the content's plane.
        public static bool TouchPoint(Transform content, out Vector3 world)
        {
            world = Vector3.zero;
            Vector3 local;
            if (WidgetCamera.currentTouch == null || !WidgetCamera.ScreenToLocal(content, WidgetCamera.currentTouch.pos, out local))
                return false;
            world = content.TransformPoint(local);
            return true;
        }
    }
}
