using System.Runtime.InteropServices;

namespace TarneGame
{
    // The game's way into the shell's advertising and analytics entries (Classes/GamePluginEntries).
    // Stateless and thin: arguments pass unchanged (bytes widen to the entries' ints), results
    // return unchanged. What the services answer comes back as script messages, not through here.
    public static class FlurryScript
    {
        [DllImport("__Internal")] static extern void _InitAds();
        [DllImport("__Internal")] static extern void _PlayFlurryVideo();
        [DllImport("__Internal")] static extern void _Tapjoy();
        [DllImport("__Internal")] static extern void _MoreGame();
        [DllImport("__Internal")] static extern void _PlayAdcolonyVideo();
        [DllImport("__Internal")] static extern void _SendAppStatus(int status);
        [DllImport("__Internal")] static extern void _SendAdScale(int scale);
        // The entry returns a malloc'ed text or null; the marshaller copies it into a managed
        // string and frees the native one.
        [DllImport("__Internal")] static extern string _GetMacAddress();
        [DllImport("__Internal")] static extern void _SendFlurrySize(int on, int weight);
        [DllImport("__Internal")] static extern void _SendSponsorPaySize(int on, int weight);
        [DllImport("__Internal")] static extern void _SendChartboostSize(int on, int weight);

        public static void InitAds() { _InitAds(); }
        public static void PlayFlurryVideo() { _PlayFlurryVideo(); }
        public static void Tapjoy() { _Tapjoy(); }
        public static void MoreGame() { _MoreGame(); }
        public static void PlayAdcolonyVideo() { _PlayAdcolonyVideo(); }
        public static void SendAppStatus(byte status) { _SendAppStatus(status); }
        public static void SendAdScale(byte scale) { _SendAdScale(scale); }
        public static void SendFlurrySize(byte on, byte weight) { _SendFlurrySize(on, weight); }
        public static void SendSponsorPaySize(byte on, byte weight) { _SendSponsorPaySize(on, weight); }
        public static void SendChartboostSize(byte on, byte weight) { _SendChartboostSize(on, weight); }

        // Null when the entry has no address to give.
        public static string GetMacAddress() { return _GetMacAddress(); }
    }
}
