#pragma once
// The engine's own message ids (the first byte after the layer's ids), shared by the network
// manager and our relay proxy. Layouts are in NetworkManager.cpp and Tools/MasterServer/RelayProxy.h.

#include <cstdint>

namespace Tarne
{
enum NetworkMessageId : uint8_t
{
    kIdStateUpdate = 127,
    kIdStateUpdateInitial = 128,
    kIdServerInit = 129,
    kIdRemoveRPCs = 130,
    kIdClientInit = 131,
    // The relay proxy's: a client asks it for a server (132) and is refused (133); a server asks
    // for relay service (137) and is answered (136); 134 and 135 carry the relayed traffic.
    kIdRelayConnectRequest = 132,
    kIdRelayConnectRefused = 133,
    kIdRelayWrapper = 134,
    kIdRelayedMessage = 135,
    kIdRelayInitReply = 136,
    kIdRelayInitRequest = 137,
};

// The relay protocol's version, sent in 132, 136, 137 and in front of a relayed client init.
constexpr int32_t kRelayProtocolVersion = 1;
} // namespace Tarne
