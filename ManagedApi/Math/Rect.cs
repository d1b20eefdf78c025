using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Layout of the native Rectf: the minimum corner, then width and height. Negative sizes are
    // kept as they are.
    [StructLayout(LayoutKind.Sequential)]
    public struct Rect
    {
        private float m_XMin;
        private float m_YMin;
        private float m_Width;
        private float m_Height;

        public Rect(float left, float top, float width, float height)
        {
            m_XMin = left;
            m_YMin = top;
            m_Width = width;
            m_Height = height;
        }

        public Rect(Rect source)
        {
            m_XMin = source.m_XMin;
            m_YMin = source.m_YMin;
            m_Width = source.m_Width;
            m_Height = source.m_Height;
        }

        public static Rect FromEdges(float left, float top, float right, float bottom)
        {
            return new Rect(left, top, right - left, bottom - top);
        }

        public float x { get { return m_XMin; } set { m_XMin = value; } }
        public float y { get { return m_YMin; } set { m_YMin = value; } }
        public float width { get { return m_Width; } set { m_Width = value; } }
        public float height { get { return m_Height; } set { m_Height = value; } }

        // Moving a near edge keeps the far edge where it was.
        public float xMin
        {
            get { return m_XMin; }
            set { float oldXMax = xMax; m_XMin = value; m_Width = oldXMax - m_XMin; }
        }

        public float yMin
        {
            get { return m_YMin; }
            set { float oldYMax = yMax; m_YMin = value; m_Height = oldYMax - m_YMin; }
        }

        public float xMax { get { return m_Width + m_XMin; } set { m_Width = value - m_XMin; } }
        public float yMax { get { return m_Height + m_YMin; } set { m_Height = value - m_YMin; } }

        // The far edges are outside.
        public bool Contains(Vector2 point)
        {
            return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
        }

        public bool Contains(Vector3 point)
        {
            return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
        }

        public static bool operator ==(Rect lhs, Rect rhs)
        {
            return lhs.x == rhs.x && lhs.y == rhs.y && lhs.width == rhs.width && lhs.height == rhs.height;
        }

        public static bool operator !=(Rect lhs, Rect rhs)
        {
            return lhs.x != rhs.x || lhs.y != rhs.y || lhs.width != rhs.width || lhs.height != rhs.height;
        }

        public override int GetHashCode()
        {
            return FloatBits.Of(m_XMin) ^ (FloatBits.Of(m_Width) << 2) ^ (FloatBits.Of(m_YMin) >> 2) ^ (FloatBits.Of(m_Height) >> 1);
        }

        public override bool Equals(object other)
        {
            if (!(other is Rect))
                return false;
            Rect r = (Rect)other;
            return x.Equals(r.x) && y.Equals(r.y) && width.Equals(r.width) && height.Equals(r.height);
        }

        public override string ToString()
        {
            return TarneString.Format("(left:{0:F2}, top:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
        }
    }
}
