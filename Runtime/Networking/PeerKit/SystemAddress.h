#pragma once
// An IPv4 system as the layer names it: the address in network byte order, the port, and the
// index of the connection slot the layer gave it (not part of equality). Guids are 64-bit
// random numbers each peer draws at start-up.

#include <cstdint>
#include <string>

namespace Tarne::PeerKit
{
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu; // network byte order
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    SystemAddress() = default;
    SystemAddress(uint32_t address, uint16_t p) : binaryAddress(address), port(p) {}
    // Dotted text, optionally with ":port" or "|port"; false (unchanged) for anything else.
    bool SetFromString(const char* text);
    // "a.b.c.d" or "a.b.c.d:port"; the unassigned address prints as "UNASSIGNED_SYSTEM_ADDRESS".
    std::string ToString(bool withPort = true) const;
    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }

    bool operator==(const SystemAddress& o) const { return binaryAddress == o.binaryAddress && port == o.port; }
    bool operator!=(const SystemAddress& o) const { return !(*this == o); }
    bool operator<(const SystemAddress& o) const
    {
        return binaryAddress != o.binaryAddress ? binaryAddress < o.binaryAddress : port < o.port;
    }
};

inline const SystemAddress kUnassignedSystemAddress{};

using PeerGUID = uint64_t;
constexpr PeerGUID kUnassignedGUID = ~0ull;
} // namespace Tarne::PeerKit
