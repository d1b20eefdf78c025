namespace TarneGame
{
    // A table's ordering of its children when sorted; any other value keeps hierarchy order.
    public enum TableSortMode
    {
        ByName = 0,
        ByNumber = 1,
    }
}
