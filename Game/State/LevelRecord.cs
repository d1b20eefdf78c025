namespace TarneGame
{
    // The level's own record beside the spawn table's, made at each set-up; it carries no
    // behaviour of its own.
    public class LevelRecord
    {
    }
}
