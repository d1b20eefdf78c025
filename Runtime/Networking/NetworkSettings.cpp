/*
 * Builds the networking settings from environment variables and hands out one process-wide copy.
 * The first GetNetworkSettings call reads the environment under s_SettingsMutex and later calls
 * return the stored object, so a variable changed after that has no effect. Endpoint variables go
 * through ParseNetworkEndpoint, which writes its result only once the whole text has passed.
 */
#include "Runtime/Networking/NetworkSettings.h"

#include "Runtime/Utilities/Logging.h"

#include <cstdlib>
#include <mutex>

namespace Tarne
{
namespace
{
std::mutex s_SettingsMutex;
std::optional<NetworkSettings> s_Settings;

// True when the variable is set and well formed.
bool ApplyEndpoint(const char* variable, NetworkEndpoint& endpoint)
{
    const char* value = std::getenv(variable);
    if (!value || !*value)
        return false;
    if (ParseNetworkEndpoint(value, endpoint))
        return true;
    // A failed parse leaves endpoint untouched, so the message can name the default that stays in
    // use.
    ConsolePrintf("%s: '%s' is not host:port, using %s:%u\n", variable, value, endpoint.host.c_str(),
                  static_cast<unsigned>(endpoint.port));
    return false;
}
} // namespace

bool ParseNetworkEndpoint(const std::string& text, NetworkEndpoint& endpoint)
{
    // The last colon splits: "a:b:80" gives host "a:b" and port 80, while ":80" and "host:" are
    // refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    char* end = nullptr;
    const std::string portText = text.substr(colon + 1);
    const long port = std::strtol(portText.c_str(), &end, 10);
    // Trailing text ("80x") leaves end short of the terminator. A number too large for long
    // saturates and fails the range test.
    if (*end != 0 || port < 1 || port > 65535)
        return false;
    endpoint.host = text.substr(0, colon);
    endpoint.port = static_cast<uint16_t>(port);
    return true;
}

NetworkSettings NetworkSettings::FromEnvironment()
{
    NetworkSettings settings;
    ApplyEndpoint("TARNE_MASTER_SERVER", settings.masterServer);
    ApplyEndpoint("TARNE_NAT_FACILITATOR", settings.facilitator);
    ApplyEndpoint("TARNE_CONNECTION_TESTER", settings.connectionTester);
    settings.useProxy = ApplyEndpoint("TARNE_PROXY_SERVER", settings.proxyServer);
    if (const char* probe = std::getenv("TARNE_LOCAL_ADDRESS_PROBE"); probe && *probe)
        settings.localAddressProbe = probe;
    // Empty items are dropped, so "a,,b," gives a and b. A variable that is set but empty stores
    // an empty list, which differs from leaving the optional unset.
    if (const char* list = std::getenv("TARNE_INTERFACE_ADDRESSES"))
    {
        std::vector<std::string> addresses;
        std::string text(list);
        size_t start = 0;
        while (start <= text.size())
        {
            const size_t comma = text.find(',', start);
            const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!item.empty())
                addresses.push_back(item);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        settings.interfaceAddresses = addresses;
    }
    return settings;
}

const NetworkSettings& GetNetworkSettings()
{
    std::lock_guard<std::mutex> lock(s_SettingsMutex);
    if (!s_Settings)
        s_Settings = NetworkSettings::FromEnvironment();
    return *s_Settings;
}

void SetNetworkSettingsForTests(const NetworkSettings& settings)
{
    std::lock_guard<std::mutex> lock(s_SettingsMutex);
    s_Settings = settings;
}
} // namespace Tarne
