using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of the heads-up display: the texts posted for it to show in turn.
    public static class HudMessageQueue
    {
        public static readonly Queue<string> posted = new Queue<string>();

        public static void PostText(string text)
        {
            posted.Enqueue(text);
        }
    }
}
