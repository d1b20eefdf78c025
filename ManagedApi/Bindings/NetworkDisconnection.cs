// Why OnDisconnectedFromServer is sent: a notice from the other side, or silence past the time-out.
namespace TarneEngine
{
    public enum NetworkDisconnection
    {
        LostConnection = 20,
        Disconnected = 19,
    }
}
