// Internal calls of Application whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Application
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Quit();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CancelQuit();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_loadedLevel();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_loadedLevelName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void LoadLevelAsync();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isLoadingLevel();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_levelCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetStreamProgressForLevelByName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetStreamProgressForLevel();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_streamedBytes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CanStreamedLevelBeLoadedByName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CanStreamedLevelBeLoaded();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isPlaying();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isEditor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isWebPlayer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_platform();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CaptureScreenshot();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_runInBackground();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_runInBackground();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DontDestroyOnLoad();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_dataPath();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_streamingAssetsPath();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_persistentDataPath();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_temporaryCachePath();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_srcValue();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_absoluteURL();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ExternalCall();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_tarneVersion();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetBuildTarneVersion();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetNumericTarneVersion();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_webSecurityEnabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_webSecurityHostUrl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void OpenURL();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CommitSuicide();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_targetFrameRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_targetFrameRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_systemLanguage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetLogCallbackDefined();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_backgroundLoadingPriority();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_backgroundLoadingPriority();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_internetReachability();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void RequestUserAuthorization();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void HasUserAuthorization();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReplyToUserAuthorizationRequest();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetUserAuthorizationRequestMode_Internal();
    }
}
