#pragma once
// Loopback peers for the layer's tests: started on ephemeral ports, pumped with a deadline.

#include "Runtime/Networking/PeerKit/Peer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Tarne::PeerKit::Testing
{
inline uint16_t PortOf(const Peer& peer)
{
    return peer.GetInternalID().port;
}

// Takes packets from peer until one with the id arrives (returned) or the time is up (null).
// Other packets go to `other` when given, else are dropped.
inline std::unique_ptr<Packet> WaitFor(Peer& peer, uint8_t id, int milliseconds = 3000,
                                       const std::function<void(Packet&)>& other = {})
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (Packet* p = peer.Receive())
        {
            std::unique_ptr<Packet> packet(p);
            if (packet->data[0] == id)
                return packet;
            if (other)
                other(*packet);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
}

// Pumps both sides until the client is accepted; the server's 17 is taken as well.
inline bool ConnectPair(Peer& server, Peer& client, const char* password = nullptr)
{
    const int length = password ? static_cast<int>(std::char_traits<char>::length(password)) : 0;
    if (!client.Connect("127.0.0.1", PortOf(server), password, length))
        return false;
    return WaitFor(client, kIdConnectionRequestAccepted) && WaitFor(server, kIdNewIncomingConnection);
}
} // namespace Tarne::PeerKit::Testing
