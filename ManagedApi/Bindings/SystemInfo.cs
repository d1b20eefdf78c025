using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Facts about the device.
    public static class SystemInfo
    {
        // System name and version, joined by a space.
        public static extern string operatingSystem { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern int graphicsShaderLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // 32 lower-case hexadecimal digits, made once per installation.
        public static extern string deviceUniqueIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string deviceName { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // The hardware model identifier.
        public static extern string deviceModel { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
