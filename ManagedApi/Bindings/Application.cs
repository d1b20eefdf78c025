using System;
using System.Collections;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;

namespace TarneEngine
{
    public enum RuntimePlatform
    {
        OSXEditor = 0,
        OSXPlayer = 1,
        WindowsPlayer = 2,
        OSXWebPlayer = 3,
        OSXDashboardPlayer = 4,
        WindowsWebPlayer = 5,
        WindowsEditor = 7,
        IPhonePlayer = 8,
        Android = 11,
    }

    public enum NetworkReachability
    {
        NotReachable = 0,
        ReachableViaCarrierDataNetwork = 1,
        ReachableViaLocalAreaNetwork = 2,
    }

    public enum UserAuthorization
    {
        WebCam = 1,
        Microphone = 2,
    }

    public enum SystemLanguage
    {
        Afrikaans = 0,
        Arabic = 1,
        Basque = 2,
        Belarusian = 3,
        Bulgarian = 4,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Estonian = 11,
        Faroese = 12,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Hungarian = 18,
        Icelandic = 19,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Latvian = 24,
        Lithuanian = 25,
        Norwegian = 26,
        Polish = 27,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        SerboCroatian = 31,
        Slovak = 32,
        Slovenian = 33,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        Unknown = 40,
    }

    // The running player: levels, paths, platform facts, the frame-rate target and the script
    // log callback.
    public static class Application
    {
        public delegate void LogCallback(string condition, string stackTrace, LogType type);

        private static volatile LogCallback s_LogCallback;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelQuit();

        public static extern int loadedLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string loadedLevelName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A load by name passes index -1, a load by index a null name; null when the level is
        // not in the build.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AsyncOperation LoadLevelAsync(string monoLevelName, int index, bool additive, bool mustCompleteNextFrame);

        public static void LoadLevel(int index) { LoadLevelAsync(null, index, false, true); }
        public static void LoadLevel(string name) { LoadLevelAsync(name, -1, false, true); }
        public static AsyncOperation LoadLevelAsync(int index) { return LoadLevelAsync(null, index, false, false); }
        public static AsyncOperation LoadLevelAsync(string levelName) { return LoadLevelAsync(levelName, -1, false, false); }
        public static AsyncOperation LoadLevelAdditiveAsync(int index) { return LoadLevelAsync(null, index, true, false); }
        public static AsyncOperation LoadLevelAdditiveAsync(string levelName) { return LoadLevelAsync(levelName, -1, true, false); }
        public static void LoadLevelAdditive(int index) { LoadLevelAsync(null, index, true, true); }
        public static void LoadLevelAdditive(string name) { LoadLevelAsync(name, -1, true, true); }

        public static extern bool isLoadingLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern int levelCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float GetStreamProgressForLevelByName(string levelName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetStreamProgressForLevel(int levelIndex);
        public static float GetStreamProgressForLevel(string levelName) { return GetStreamProgressForLevelByName(levelName); }

        public static extern int streamedBytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CanStreamedLevelBeLoadedByName(string levelName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CanStreamedLevelBeLoaded(int levelIndex);
        public static bool CanStreamedLevelBeLoaded(string levelName) { return CanStreamedLevelBeLoadedByName(levelName); }

        public static extern bool isPlaying { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool isEditor { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool isWebPlayer { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static bool isPlayer { get { return !isEditor; } }
        public static extern RuntimePlatform platform { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Written into the documents folder when the next frame is presented; superSize 0..16.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot(string filename, int superSize);
        public static void CaptureScreenshot(string filename) { CaptureScreenshot(filename, 0); }

        public static extern bool runInBackground
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object mono);

        public static extern string dataPath { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string streamingAssetsPath { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Created when missing; empty when it cannot be.
        public static extern string persistentDataPath { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string temporaryCachePath { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string srcValue { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string absoluteURL { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static string absoluteUrl { get { return absoluteURL; } }

        // The hosting page's script bridge: this player only logs the call.
        public static void ExternalCall(string functionName, params object[] args)
        {
            Internal_ExternalCall(BuildInvocationForArguments(functionName, args));
        }

        public static void ExternalEval(string script)
        {
            if (script.Length > 0 && script[script.Length - 1] != ';')
                script += ';';
            Internal_ExternalCall(script);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExternalCall(string script);

        private static string BuildInvocationForArguments(string functionName, params object[] args)
        {
            StringBuilder text = new StringBuilder();
            text.Append(functionName);
            text.Append('(');
            int count = args != null ? args.Length : 0;
            for (int i = 0; i < count; ++i)
            {
                if (i != 0)
                    text.Append(',');
                text.Append(ObjectToJSString(args[i]));
            }
            text.Append(')');
            text.Append(';');
            return text.ToString();
        }

        // o as a script literal.
        internal static string ObjectToJSString(object o)
        {
            if (o == null)
                return "null";
            if (o is string)
            {
                string s = (string)o;
                StringBuilder text = new StringBuilder(s.Length + 2);
                text.Append('"');
                foreach (char c in s)
                {
                    switch (c)
                    {
                        case '"': text.Append("\\\""); break;
                        case '\\': text.Append("\\\\"); break;
                        case '\n': text.Append("\\n"); break;
                        case '\r': text.Append("\\r"); break;
                        default: text.Append(c); break;
                    }
                }
                text.Append('"');
                return text.ToString();
            }
            if (o is int || o is short || o is uint || o is ushort || o is byte)
                return o.ToString();
            if (o is float)
                return ((float)o).ToString(CultureInfo.InvariantCulture);
            if (o is double)
                return ((double)o).ToString(CultureInfo.InvariantCulture);
            if (o is char)
            {
                char c = (char)o;
                return c == '"' ? "\"\\\"\"" : "\"" + c + "\"";
            }
            if (o is IList)
            {
                IList list = (IList)o;
                StringBuilder text = new StringBuilder("[");
                for (int i = 0; i < list.Count; ++i)
                {
                    if (i != 0)
                        text.Append(',');
                    text.Append(ObjectToJSString(list[i]));
                }
                text.Append(']');
                return text.ToString();
            }
            return ObjectToJSString(o.ToString());
        }

        public static extern string tarneVersion { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetBuildTarneVersion();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetNumericTarneVersion(string version);

        public static extern bool webSecurityEnabled { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string webSecurityHostUrl { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenURL(string url);

        // A test hook of the engine: 0 crashes, 1 logs a fatal error, 2 aborts.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CommitSuicide(int mode);

        // -1 until a script sets it.
        public static extern int targetFrameRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern SystemLanguage systemLanguage { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // One callback at a time; null removes the engine's hook.
        public static void RegisterLogCallback(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        // The callback may then run on any thread that logs.
        public static void RegisterLogCallbackThreaded(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        // Called by the engine for each message while a callback is defined.
        private static void CallLogCallback(string logString, string stackTrace, LogType type)
        {
            LogCallback callback = s_LogCallback;
            if (callback != null)
                callback(logString, stackTrace, type);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetLogCallbackDefined(bool defined, bool threaded);

        public static extern ThreadPriority backgroundLoadingPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern NetworkReachability internetReachability { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation RequestUserAuthorization(UserAuthorization mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool HasUserAuthorization(UserAuthorization mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void ReplyToUserAuthorizationRequest(bool reply, bool remember);
        internal static void ReplyToUserAuthorizationRequest(bool reply) { ReplyToUserAuthorizationRequest(reply, false); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetUserAuthorizationRequestMode_Internal();
        internal static UserAuthorization userAuthorizationRequestMode
        {
            get { return (UserAuthorization)GetUserAuthorizationRequestMode_Internal(); }
        }
    }
}
