// Network.peerType: what this peer is now.
namespace TarneEngine
{
    public enum NetworkPeerType
    {
        Disconnected = 0,
        Server = 1,
        Client = 2,
    }
}
