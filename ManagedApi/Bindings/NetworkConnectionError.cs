// Results of starting or connecting, and the reasons OnFailedToConnect reports: the peer layer's
// message ids where a refusal arrives from the network, negative values for local failures.
namespace TarneEngine
{
    public enum NetworkConnectionError
    {
        InternalDirectConnectFailed = -5,
        EmptyConnectTarget = -4,
        IncorrectParameters = -3,
        CreateSocketOrThreadFailure = -2,
        AlreadyConnectedToAnotherServer = -1,
        NoError = 0,
        ConnectionFailed = 15,
        AlreadyConnectedToServer = 16,
        TooManyConnectedPlayers = 18,
        RSAPublicKeyMismatch = 21,
        ConnectionBanned = 22,
        InvalidPassword = 23,
        NATTargetNotConnected = 69,
        NATTargetConnectionLost = 71,
        NATPunchthroughFailed = 73,
    }
}
