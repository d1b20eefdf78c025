namespace TarneKits
{
    // The platform kits' assembly; the widget, state-machine and plug-in kits fill it.
    public static class KitsAssembly
    {
        public const string Name = "TarneKits";
    }
}
