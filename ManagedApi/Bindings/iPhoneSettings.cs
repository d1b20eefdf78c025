using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Orientation numbers shared with the shell's views and screen manager.
    public enum iPhoneScreenOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        AutoRotation = 5,
    }

    public enum LocationServiceStatus
    {
        Stopped = 0,
        Initializing = 1,
        Running = 2,
        Failed = 3,
    }

    // Device facts and the location service, under their older names.
    public static partial class iPhoneSettings
    {
        // Taken up by the views on their next orientation check.
        public static extern iPhoneScreenOrientation screenOrientation { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern string name { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string model { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string systemVersion { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern int generation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern LocationServiceStatus locationServiceStatus { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Accuracy and distance in metres.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartLocationServiceUpdates(float desiredAccuracyInMeters, float updateDistanceInMeters);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopLocationServiceUpdates();
    }
}
