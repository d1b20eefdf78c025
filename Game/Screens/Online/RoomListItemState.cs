namespace TarneGame
{
    public enum RoomListItemState
    {
        Expanded = 0,
        Collapsed = 1,
    }
}
