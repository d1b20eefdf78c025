using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace TarneEngine
{
    // Turns the runtime's call stacks and exception traces into the engine's trace text: one line
    // per frame, "Type:Method(Params) (at file:line)". The native side reads the first "(at "
    // location of the result, so that form is a contract.
    public class StackTraceUtility
    {
        private const string kLineSeparator = "\n";
        private const string kLocationMarker = " (at ";
        private const string kRethrowPrefix = "Rethrow as ";
        private const string kMessageSeparator = ": ";

        // Markers of the runtime's own trace format.
        private const string kSkipMarker = "(wrapper managed-to-native)";
        private const string kStopMarker = "--- End of stack trace";
        private const string kCutMarker = " in ";
        private const string kCallPrefix = "at ";
        private const string kOffsetOpener = "[0x";
        private const string kOffsetCloser = "]";
        private const string kFileMarker = "  in ";
        private const string kRemovedText = "(wrapper runtime-invoke) ";
        private static readonly string[] kDropMarkers = { "(wrapper delegate-invoke)", "(wrapper remoting-invoke-with-check)", "System.Reflection.MonoMethod.InternalInvoke" };
        // The frame of the engine's update dispatcher, which calls script updates: traces show the
        // script's own frames as when the engine calls an update directly.
        private const string kDispatcherFrame = "at TarneEngine.ScriptUpdateDispatcher.";
        private static readonly string[] kRuntimeFramePrefixes = { "at TarneEngine.", "at TarneEditor.", "at TarneEditorInternal.", "at System.", "at Mono.", "at (wrapper" };

        private static string s_ProjectFolder = "";

        public StackTraceUtility() { }

        public static void SetProjectFolder(string folder)
        {
            s_ProjectFolder = folder;
        }

        public static string ExtractStackTrace()
        {
            return FormatStackTrace(new StackTrace(1, true));
        }

        public static bool IsRuntimeFrame(object line)
        {
            string text = (string)line;
            foreach (string prefix in kRuntimeFramePrefixes)
                if (text.StartsWith(prefix, StringComparison.Ordinal))
                    return true;
            return false;
        }

        public static string ExtractExceptionText(object exception)
        {
            string message = "";
            string stackTrace = "";
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + kLineSeparator + stackTrace;
        }

        public static void ExtractStringFromExceptionInternal(object exceptionObject, out string message, out string stackTrace)
        {
            if (exceptionObject == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception");

            string ownTrace = exception.StackTrace;
            StringBuilder builder = new StringBuilder(ownTrace == null ? 512 : ownTrace.Length * 2);
            message = "";
            string trace = "";
            while (exception != null)
            {
                string levelTrace = WithoutDispatcherFrames(exception.StackTrace ?? "");
                trace = trace.Length == 0 ? levelTrace : levelTrace + kLineSeparator + trace;
                string name = exception.GetType().Name;
                string text = exception.Message ?? "";
                if (text.Trim().Length != 0)
                    name = name + kMessageSeparator + text;
                message = name;
                if (exception.InnerException != null)
                    trace = kRethrowPrefix + name + kLineSeparator + trace;
                exception = exception.InnerException;
            }
            builder.Append(trace + kLineSeparator);
            builder.Append(FormatStackTrace(new StackTrace(1, true)));
            stackTrace = builder.ToString();
        }

        private static string WithoutDispatcherFrames(string trace)
        {
            if (trace.IndexOf(kDispatcherFrame, StringComparison.Ordinal) == -1)
                return trace;
            StringBuilder kept = new StringBuilder(trace.Length);
            bool first = true;
            foreach (string line in trace.Split('\n'))
            {
                if (line.TrimStart().StartsWith(kDispatcherFrame, StringComparison.Ordinal))
                    continue;
                if (!first)
                    kept.Append('\n');
                kept.Append(line);
                first = false;
            }
            return kept.ToString();
        }

        public static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return string.Empty;
            string[] lines = oldString.Split('\n');
            StringBuilder result = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();
            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line[0] == '\n')
                    continue;
                if (line.StartsWith(kSkipMarker, StringComparison.Ordinal))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kStopMarker, StringComparison.Ordinal))
                    break;
                if (stripEngineInternalInformation && i < lines.Length - 1 && IsRuntimeFrame(line))
                {
                    if (IsRuntimeFrame(lines[i + 1]))
                        continue;
                    int cut = line.IndexOf(kCutMarker, StringComparison.Ordinal);
                    if (cut != -1)
                        line = line.Substring(0, cut);
                }
                bool dropped = false;
                foreach (string marker in kDropMarkers)
                    if (line.IndexOf(marker, StringComparison.Ordinal) != -1)
                        dropped = true;
                if (dropped)
                    continue;
                if (stripEngineInternalInformation && line.StartsWith("[", StringComparison.Ordinal) && line.EndsWith("]", StringComparison.Ordinal))
                    continue;
                if (line.StartsWith(kCallPrefix, StringComparison.Ordinal))
                    line = line.Substring(kCallPrefix.Length);
                int opener = line.IndexOf(kOffsetOpener, StringComparison.Ordinal);
                int closer = opener == -1 ? -1 : line.IndexOf(kOffsetCloser, opener, StringComparison.Ordinal);
                if (opener != -1 && closer > opener)
                    line = line.Remove(opener, closer - opener + 1);
                line = line.Replace(kRemovedText, "");
                line = line.Replace(s_ProjectFolder, "");
                line = line.Replace('\\', '/');
                int file = line.LastIndexOf(kFileMarker, StringComparison.Ordinal);
                if (file != -1)
                {
                    line = line.Remove(file, kFileMarker.Length);
                    line = line.Insert(file, kLocationMarker);
                    line = line + ")";
                }
                result.Append(line + kLineSeparator);
            }
            return result.ToString();
        }

        public static string FormatStackTrace(StackTrace stackTrace)
        {
            StringBuilder builder = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null || type == typeof(ScriptUpdateDispatcher))
                    continue;
                if (!string.IsNullOrEmpty(type.Namespace))
                    builder.Append(type.Namespace + ".");
                builder.Append(type.Name + ":" + method.Name + "(");
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        builder.Append(", ");
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(")");
                string fileName = frame.GetFileName();
                if (fileName != null && !(type.Name == "Debug" && type.Namespace == "TarneEngine"))
                {
                    if (s_ProjectFolder.Length != 0 && fileName.StartsWith(s_ProjectFolder, StringComparison.Ordinal))
                        fileName = fileName.Substring(s_ProjectFolder.Length);
                    builder.Append(kLocationMarker + fileName + ":" + frame.GetFileLineNumber() + ")");
                }
                builder.Append(kLineSeparator);
            }
            return builder.ToString();
        }
    }
}
