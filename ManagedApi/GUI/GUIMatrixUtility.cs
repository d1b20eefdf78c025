namespace TarneEngine
{
    public static partial class GUI
    {
        public static Matrix4x4 matrix
        {
            get { return GUIClip.GetMatrix(); }
            set { GUIClip.SetMatrix(value); }
        }
    }

    // Conversions between the coordinates of the innermost clip and the screen, and turns and
    // scales of the GUI matrix about a point.
    public static partial class GUIUtility
    {
        public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
        {
            return GUIClip.Unclip(guiPoint);
        }

        public static Rect GUIToScreenRect(Rect guiRect)
        {
            Vector2 position = GUIToScreenPoint(new Vector2(guiRect.x, guiRect.y));
            return new Rect(position.x, position.y, guiRect.width, guiRect.height);
        }

        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
        {
            return GUIClip.Clip(screenPoint);
        }

        public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 m = GUI.matrix;
            // The pivot's screen position is taken without the current matrix.
            GUI.matrix = Matrix4x4.identity;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            GUI.matrix = AboutPivot(p, Quaternion.Euler(0f, 0f, angle), Vector3.one) * m;
        }

        public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 m = GUI.matrix;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            GUI.matrix = AboutPivot(p, Quaternion.identity, new Vector3(scale.x, scale.y, 1f)) * m;
        }

        static Matrix4x4 AboutPivot(Vector2 p, Quaternion rotation, Vector3 scale)
        {
            Vector3 pivot = new Vector3(p.x, p.y, 0f);
            return Matrix4x4.TRS(pivot, rotation, scale) * Matrix4x4.TRS(-pivot, Quaternion.identity, Vector3.one);
        }
    }
}
