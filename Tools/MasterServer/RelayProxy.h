#pragma once
// Our relay proxy (tarne-master-server --relay): a server that clients cannot reach directly asks
// it for relay service, and clients reach that server through it. Messages (after the id byte,
// network order; addresses in the relayed-address form):
//   137 relay init request  server -> proxy  int32 relay version
//   136 relay init reply    proxy -> server  int32 relay version, uint16 relay port (0: none free)
//   132 connect request     client -> proxy  the server's address, int32 relay version
//   133 connect refused     proxy -> client  (no such server, or no room)
//   135 relayed message     proxy -> server  the client's address, then the client's packet; a
//                                            client init goes as [131, int32 relay version, the
//                                            rest of the client's init]
//   134 relay wrapper       server -> proxy  a client's address, then the packet for that client
// A client names its server by the address the server's peer has at the proxy, by the relay port
// the proxy gave that server, or, for a server the proxy sees on 127.0.0.1 (one on this machine),
// by any address with the server's port. A server reaches only its own clients. The proxy keeps state
// only for connected systems, at most kMaxServers servers and kMaxClients clients; whatever does
// not read is dropped. It decides; the caller's peer sends (Tools/MasterServer/main.cpp).

#include "Runtime/Networking/PeerKit/SystemAddress.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Tarne
{
class RelayProxy
{
public:
    static constexpr size_t kMaxServers = 32;
    static constexpr size_t kMaxClients = 256;

    struct Send
    {
        PeerKit::SystemAddress to;
        std::vector<uint8_t> bytes;
    };
    // What one event asks of the peer: sends in order, then connections to close (with notice).
    struct Actions
    {
        std::vector<Send> sends;
        std::vector<PeerKit::SystemAddress> closes;
    };

    // Relay ports are handed out from firstRelayPort up, one per server slot.
    explicit RelayProxy(uint16_t firstRelayPort);

    // One packet that a connected system sent.
    Actions HandlePacket(const uint8_t* data, uint32_t length, const PeerKit::SystemAddress& sender);
    // The system's connection ended (notice or loss).
    Actions HandleDisconnect(const PeerKit::SystemAddress& system);

    size_t ServerCount() const { return m_Servers.size(); }
    size_t ClientCount() const { return m_ClientServers.size(); }

private:
    void HandleInitRequest(const PeerKit::SystemAddress& sender, Actions& actions);
    void HandleConnectRequest(const uint8_t* data, uint32_t length, const PeerKit::SystemAddress& sender,
                              Actions& actions);
    void HandleWrapper(const uint8_t* data, uint32_t length, const PeerKit::SystemAddress& sender, Actions& actions);
    void Relay(const uint8_t* data, uint32_t length, const PeerKit::SystemAddress& client,
               const PeerKit::SystemAddress& server, Actions& actions);
    const PeerKit::SystemAddress* FindServer(const PeerKit::SystemAddress& named) const;

    uint16_t m_FirstRelayPort;
    std::map<PeerKit::SystemAddress, uint16_t> m_Servers;                     // server -> relay port
    std::map<PeerKit::SystemAddress, PeerKit::SystemAddress> m_ClientServers; // client -> its server
};
} // namespace Tarne
