using System;
using System.Diagnostics;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [PureManaged]
    public static class StackTraceTests
    {
        private static Exception Thrown(Func<Exception> make)
        {
            try
            {
                throw make();
            }
            catch (Exception e)
            {
                return e;
            }
        }

        public static void FramesWithoutFileInformationHaveNoLocation()
        {
            string text = StackTraceUtility.FormatStackTrace(new StackTrace(0, false));
            Assert.True(text.StartsWith("TarneEngine.Tests.StackTraceTests:FramesWithoutFileInformationHaveNoLocation()\n", StringComparison.Ordinal), text);
            Assert.True(text.IndexOf("(at ", StringComparison.Ordinal) == -1, "no location: " + text);
        }

        public static void FilesUnderTheProjectFolderAreRelative()
        {
            string file = new StackFrame(0, true).GetFileName();
            string folder = file.Substring(0, file.LastIndexOf('/') + 1);
            StackTraceUtility.SetProjectFolder(folder);
            string relative = StackTraceUtility.FormatStackTrace(new StackTrace(0, true));
            StackTraceUtility.SetProjectFolder("/elsewhere/");
            string absolute = StackTraceUtility.FormatStackTrace(new StackTrace(0, true));
            Assert.True(relative.IndexOf(" (at StackTraceTests.cs:", StringComparison.Ordinal) != -1, relative);
            Assert.True(absolute.IndexOf(" (at " + file + ":", StringComparison.Ordinal) != -1, absolute);
        }

        public static void RuntimeFramesCollapseToTheLastOne()
        {
            StackTraceUtility.SetProjectFolder("/project/");
            string trace = "  at System.Collections.Stack.Pop () [0x00001] in <abc>:0 \n" +
                           "  at TarneEngine.GUI.EndGroup () [0x00002] in /build/GUI.cs:10 \n";
            Assert.Equal("TarneEngine.GUI.EndGroup () \n", StackTraceUtility.PostprocessStacktrace(trace, true), "last runtime line, cut");
            Assert.Equal("", StackTraceUtility.PostprocessStacktrace(null, true), "null");
        }

        public static void NestedExceptionsListTheInnermostFirst()
        {
            Exception outer = Thrown(() => new InvalidOperationException("outer",
                Thrown(() => new ArgumentException("middle", Thrown(() => new FormatException("inner"))))));
            string message, trace;
            StackTraceUtility.ExtractStringFromExceptionInternal(outer, out message, out trace);
            Assert.Equal("FormatException: inner", message, "message of the innermost");
            int middle = trace.IndexOf("Rethrow as ArgumentException: middle\n", StringComparison.Ordinal);
            int outermost = trace.IndexOf("Rethrow as InvalidOperationException: outer\n", StringComparison.Ordinal);
            Assert.True(middle != -1 && outermost > middle, trace);
            Assert.Throws<ArgumentException>(() => StackTraceUtility.ExtractExceptionText("not an exception"), "not an exception");
            Assert.Equal("Exception\n", StackTraceUtility.ExtractExceptionText(new Exception(" ")).Substring(0, 10), "blank message left out");
        }
    }
}
