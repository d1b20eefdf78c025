/*
 * Converts an IPv4 address and port between text and the binary form, with the address kept in
 * network byte order throughout. Parsing works on local copies and assigns the fields only after
 * every check has passed.
 */
#include "Runtime/Networking/PeerKit/SystemAddress.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tarne::PeerKit
{
bool SystemAddress::SetFromString(const char* text)
{
    if (!text)
        return false;
    char host[64];
    const char* separator = std::strpbrk(text, ":|");
    const size_t hostLength = separator ? static_cast<size_t>(separator - text) : std::strlen(text);
    if (hostLength == 0 || hostLength >= sizeof(host))
        return false;
    std::memcpy(host, text, hostLength);
    host[hostLength] = 0;
    in_addr parsed{};
    if (inet_pton(AF_INET, host, &parsed) != 1)
        return false;
    // Text without a port keeps the port the object already has.
    uint16_t newPort = port;
    if (separator)
    {
        char* end = nullptr;
        const long value = std::strtol(separator + 1, &end, 10);
        // Refuses an empty port, trailing characters and values out of range: "80x" stops at 'x',
        // and 65536 is one too many.
        if (end == separator + 1 || *end != 0 || value < 0 || value > 65535)
            return false;
        newPort = static_cast<uint16_t>(value);
    }
    binaryAddress = parsed.s_addr;
    port = newPort;
    return true;
}

std::string SystemAddress::ToString(bool withPort) const
{
    if (IsUnassigned())
        return "UNASSIGNED_SYSTEM_ADDRESS";
    in_addr address{};
    address.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    if (!withPort)
        return text;
    // INET_ADDRSTRLEN already counts the end mark; the extra 8 hold the colon and up to five
    // digits.
    char withPortText[INET_ADDRSTRLEN + 8];
    std::snprintf(withPortText, sizeof(withPortText), "%s:%u", text, static_cast<unsigned>(port));
    return withPortText;
}
} // namespace Tarne::PeerKit
