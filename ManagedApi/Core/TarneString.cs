namespace TarneEngine
{
    public static class TarneString
    {
        public static string Format(string fmt, params object[] args)
        {
            return string.Format(fmt, args);
        }
    }
}
