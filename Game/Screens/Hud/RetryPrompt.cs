namespace TarneGame
{
    // Declared ahead of the HUD's widgets: the retry question that control 1 asks.
    public static class RetryPrompt
    {
        public static int asked;

        public static void Ask()
        {
            ++asked;
        }
    }
}
