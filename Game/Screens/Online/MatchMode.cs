namespace TarneGame
{
    // The two modes a matchmaking panel lets the player choose.
    public enum MatchMode
    {
        Versus = 0,
        Team = 1,
    }
}
