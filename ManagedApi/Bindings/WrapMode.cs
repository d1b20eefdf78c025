namespace TarneEngine
{
    // How time runs on past the ends of a curve, clip or state.
    public enum WrapMode
    {
        Once = 1,
        Loop = 2,
        PingPong = 4,
        Default = 0,
        ClampForever = 8,
        Clamp = 1,
    }
}
