/*
 * Decides what a relay does with each packet or disconnect, and returns the sends and closes for
 * the caller to carry out. A system registers as a server and gets a relay port, or names a
 * registered server and becomes its client. From then on the client's packets go to the server
 * wrapped with the client's address, and the server's wrapped packets go to the client bare. The
 * two maps hold all the state, and a system is in at most one of them, which HandlePacket and
 * HandleConnectRequest ensure between them.
 */
#include "Tools/MasterServer/RelayProxy.h"

#include "Runtime/Networking/NetworkMessageIds.h"
#include "Runtime/Networking/PeerKit/BitStream.h"
#include "Runtime/Networking/PeerKit/MessageIdentifiers.h"
#include "Runtime/Networking/PeerKit/Peer.h"

#include <algorithm>

namespace Tarne
{
using namespace PeerKit;

namespace
{
// Offset of the wrapped packet: the id byte, then the relayed address.
constexpr uint32_t kAddressEnd = 1 + kRelayedAddressBytes;
constexpr uint32_t kLoopback = 0x0100007Fu; // 127.0.0.1 in network order, as stored

std::vector<uint8_t> BytesOf(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// What a client's connection carries to its server: calls, stamped packets and engine messages;
// the layer's own connection events stay between the client and the proxy.
bool IsRelayedFromClient(uint8_t id)
{
    return id == kIdRemoteProcedureCall || id == kIdTimestamp ||
           (id >= kIdUserPacketEnum && id != kIdRelayConnectRequest && id != kIdRelayInitRequest);
}
} // namespace

// The clamp leaves room for all the slots: the highest start is 65535 - 32 = 65503, so the last
// port is 65534. The start is at least 1 because port 0 means that no port was free.
RelayProxy::RelayProxy(uint16_t firstRelayPort)
    : m_FirstRelayPort(static_cast<uint16_t>(std::clamp<uint32_t>(firstRelayPort, 1, 0xFFFF - kMaxServers)))
{
}

RelayProxy::Actions RelayProxy::HandlePacket(const uint8_t* data, uint32_t length, const SystemAddress& sender)
{
    Actions actions;
    if (length == 0)
        return actions;
    // Known clients are handled first, so a client can neither register as a server nor switch to
    // another one while it is connected.
    if (auto client = m_ClientServers.find(sender); client != m_ClientServers.end())
    {
        if (IsRelayedFromClient(data[0]))
            Relay(data, length, sender, client->second, actions);
        return actions;
    }
    switch (data[0])
    {
    case kIdRelayInitRequest: HandleInitRequest(sender, actions); break;
    case kIdRelayConnectRequest: HandleConnectRequest(data, length, sender, actions); break;
    case kIdRelayWrapper: HandleWrapper(data, length, sender, actions); break;
    default: break;
    }
    return actions;
}

RelayProxy::Actions RelayProxy::HandleDisconnect(const SystemAddress& system)
{
    Actions actions;
    if (auto client = m_ClientServers.find(system); client != m_ClientServers.end())
    {
        // The server has no connection to the client, so it learns of the loss through a relayed
        // notification. This must come before the erase, since the server's address is read from
        // the map entry.
        const uint8_t notice = kIdDisconnectionNotification;
        Relay(&notice, 1, system, client->second, actions);
        m_ClientServers.erase(client);
    }
    if (m_Servers.erase(system) == 0)
        return actions;
    // A server has gone: its clients have nothing left to talk to, so they are forgotten here and
    // their connections closed.
    for (auto it = m_ClientServers.begin(); it != m_ClientServers.end();)
    {
        if (it->second == system)
        {
            actions.closes.push_back(it->first);
            it = m_ClientServers.erase(it);
        }
        else
            ++it;
    }
    return actions;
}

void RelayProxy::HandleInitRequest(const SystemAddress& sender, Actions& actions)
{
    uint16_t port = 0;
    // A repeated request gets the same port again. Otherwise the search ends within kMaxServers
    // steps, because fewer ports than that are taken: with the first two slots held and the third
    // free, the third is given out.
    if (auto known = m_Servers.find(sender); known != m_Servers.end())
        port = known->second;
    else if (m_Servers.size() < kMaxServers)
    {
        // The lowest slot no server holds.
        for (uint16_t candidate = m_FirstRelayPort; port == 0; ++candidate)
            if (std::none_of(m_Servers.begin(), m_Servers.end(), [&](const auto& s) { return s.second == candidate; }))
                port = candidate;
        m_Servers[sender] = port;
    }
    BitStream reply;
    reply.Write<uint8_t>(kIdRelayInitReply);
    reply.Write<int32_t>(kRelayProtocolVersion);
    reply.Write<uint16_t>(port);
    actions.sends.push_back({sender, BytesOf(reply)});
}

void RelayProxy::HandleConnectRequest(const uint8_t* data, uint32_t length, const SystemAddress& sender,
                                      Actions& actions)
{
    BitStream in(data, length);
    in.IgnoreBytes(1);
    SystemAddress named;
    const SystemAddress* server = nullptr;
    if (ReadRelayedAddress(in, named) && !m_Servers.contains(sender) && m_ClientServers.size() < kMaxClients)
        server = FindServer(named);
    if (server == nullptr)
    {
        const uint8_t refused = kIdRelayConnectRefused;
        actions.sends.push_back({sender, {refused}});
        return;
    }
    // An accepted client gets no reply here; only a refusal is sent.
    m_ClientServers[sender] = *server;
}

void RelayProxy::HandleWrapper(const uint8_t* data, uint32_t length, const SystemAddress& sender, Actions& actions)
{
    BitStream in(data, length);
    in.IgnoreBytes(1);
    SystemAddress client;
    // The length must exceed the header, so a wrapper with an empty packet is dropped.
    if (!m_Servers.contains(sender) || length <= kAddressEnd || !ReadRelayedAddress(in, client))
        return;
    auto it = m_ClientServers.find(client);
    // Keeps a server from sending to the clients of another server.
    if (it == m_ClientServers.end() || it->second != sender)
        return;
    actions.sends.push_back({client, std::vector<uint8_t>(data + kAddressEnd, data + length)});
}

void RelayProxy::Relay(const uint8_t* data, uint32_t length, const SystemAddress& client, const SystemAddress& server,
                       Actions& actions)
{
    BitStream out;
    out.Write<uint8_t>(kIdRelayedMessage);
    WriteRelayedAddress(out, client);
    // The version goes between the id and the rest: an init of 5 bytes becomes the id, 4 bytes of
    // version and the other 4 bytes.
    if (data[0] == kIdClientInit)
    {
        out.Write<uint8_t>(kIdClientInit);
        out.Write<int32_t>(kRelayProtocolVersion);
        out.WriteBytes(data + 1, length - 1);
    }
    else
        out.WriteBytes(data, length);
    if (!out.Overflowed())
        actions.sends.push_back({server, BytesOf(out)});
}

// Tries the exact address first, then the relay port whatever the address, then the loopback rule,
// so an exact match wins over a port that happens to be equal. The result points at a map key and
// holds until that server is erased; null means no match.
const SystemAddress* RelayProxy::FindServer(const SystemAddress& named) const
{
    if (auto exact = m_Servers.find(named); exact != m_Servers.end())
        return &exact->first;
    for (const auto& [server, port] : m_Servers)
        if (port == named.port)
            return &server;
    // A server the proxy sees on 127.0.0.1 is on this machine: every address of the machine at
    // its port reaches it, so a client may name it by the address the server publishes.
    for (const auto& [server, port] : m_Servers)
        if (server.binaryAddress == kLoopback && server.port == named.port)
            return &server;
    return nullptr;
}
} // namespace Tarne
