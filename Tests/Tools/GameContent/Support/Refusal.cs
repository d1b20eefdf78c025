using System;
using TarneEngine.TestSupport;

namespace TarneGameContent.Tests
{
    public static class Refusal
    {
        // The action's refusal, checked for its place and for a part of its message.
        public static ContentError Expect(Action action, string file, int line, int column, string message, string what)
        {
            try
            {
                action();
            }
            catch (ContentError e)
            {
                Assert.Equal(file, e.File, what + ": file");
                Assert.Equal(line, e.Line, what + ": line");
                Assert.Equal(column, e.Column, what + ": column");
                Assert.True(e.Message.Contains(message), what + ": \"" + e.Message + "\" says \"" + message + "\"");
                return e;
            }
            throw new Exception(what + ": expected a refusal");
        }
    }
}
