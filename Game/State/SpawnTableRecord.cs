namespace TarneGame
{
    // The spawn table's record of a level: the level context makes one at each set-up and keeps it
    // for the level's modes; nothing reads it while the level is set up.
    public class SpawnTableRecord
    {
    }
}
