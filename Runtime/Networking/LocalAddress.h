#pragma once
// Probes of this machine's place on the network, straight on the BSD sockets: the outbound
// address, the IPv4 interface addresses, whether one of them is public, and the resolution of a
// default host into a layer address.

#include "Runtime/Networking/PeerKit/SystemAddress.h"

#include <array>
#include <cstdint>
#include <string>

namespace Tarne
{
constexpr int kMaxInterfaceAddresses = 10;
constexpr int kInterfaceAddressBytes = 16;
using InterfaceAddressList = std::array<std::array<char, kInterfaceAddressBytes>, kMaxInterfaceAddresses>;

// The address of the route towards the settings' probe address; after a failure the first
// interface address, else "0.0.0.0".
std::string GetLocalIP();
// Up IPv4 interfaces in system order, 127.0.0.1 left out, at most 10; the settings' list
// replaces the system's when given. Returns the count.
int GetInterfaceAddresses(InterfaceAddressList& list);
// address in network byte order. False for the private ranges (their first and last address
// excluded) and for 127.0.0.1.
bool IsPublicAddress(uint32_t address);
bool HavePublicAddress();
// When the address part is 0: the host's dotted address from a name lookup (the port stays);
// a failed lookup logs errorText as an error and leaves the address 0.
void ResolveAddressIfUnset(PeerKit::SystemAddress& address, const char* hostName, const char* errorText);
} // namespace Tarne
