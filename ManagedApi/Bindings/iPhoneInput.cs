using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // The last location fix, as the engine filled it.
    [StructLayout(LayoutKind.Sequential)]
    public struct LocationInfo
    {
        private double m_Timestamp; // seconds since 1970
        private float m_Latitude;
        private float m_Longitude;
        private float m_Altitude;
        private float m_HorizontalAccuracy;
        private float m_VerticalAccuracy;

        public float latitude { get { return m_Latitude; } }
        public float longitude { get { return m_Longitude; } }
        public float altitude { get { return m_Altitude; } }
        public float horizontalAccuracy { get { return m_HorizontalAccuracy; } }
        public float verticalAccuracy { get { return m_VerticalAccuracy; } }
    }

    public static partial class iPhoneInput
    {
        // Prints a note when location updates are not running, and answers the last fix anyway.
        public static extern LocationInfo lastLocation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
