#pragma once
// Where the networking services live, read once from the environment (README: "Network
// settings"). Every default is on 127.0.0.1: nothing of the engine reaches past this machine
// unless a setting says so.
//
//   TARNE_MASTER_SERVER       host:port of the master server      (127.0.0.1:23466)
//   TARNE_NAT_FACILITATOR     host:port of the NAT facilitator    (127.0.0.1:50005)
//   TARNE_CONNECTION_TESTER   host:port of the connection tester  (127.0.0.1:10737)
//   TARNE_PROXY_SERVER        host:port of the relay proxy        (127.0.0.1:10746); when set,
//                             servers and clients go through it
//   TARNE_LOCAL_ADDRESS_PROBE the address GetLocalIP routes towards; a datagram connect sends
//                             nothing (198.51.100.1, a documentation address)
//   TARNE_INTERFACE_ADDRESSES comma-separated IPv4 addresses that replace the system's
//                             interface list (unset: the system's list)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
struct NetworkEndpoint
{
    std::string host;
    uint16_t port = 0;
};

struct NetworkSettings
{
    NetworkEndpoint masterServer{"127.0.0.1", 23466};
    NetworkEndpoint facilitator{"127.0.0.1", 50005};
    NetworkEndpoint connectionTester{"127.0.0.1", 10737};
    NetworkEndpoint proxyServer{"127.0.0.1", 10746};
    bool useProxy = false;
    std::string localAddressProbe = "198.51.100.1";
    std::optional<std::vector<std::string>> interfaceAddresses;

    // The settings with every variable that is set and well formed applied; a malformed one is
    // reported on the console and its default kept.
    static NetworkSettings FromEnvironment();
};

// Read once on first use; tests replace them.
const NetworkSettings& GetNetworkSettings();
void SetNetworkSettingsForTests(const NetworkSettings& settings);

// "host:port" (port 1-65535) into an endpoint; false leaves it unchanged.
bool ParseNetworkEndpoint(const std::string& text, NetworkEndpoint& endpoint);
} // namespace Tarne
