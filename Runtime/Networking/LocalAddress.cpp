#include "Runtime/Networking/LocalAddress.h"

#include "Runtime/Networking/NetworkSettings.h"
#include "Runtime/Utilities/Logging.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
// Takes the next free slot unless the text is loopback's or does not fit.
bool AddInterfaceAddress(InterfaceAddressList& list, int& count, const std::string& text)
{
    if (text == "127.0.0.1" || text.empty() || text.size() >= kInterfaceAddressBytes)
        return false;
    // The extra byte copies the terminator. There is no bound check on count here: callers must
    // make sure it is below kMaxInterfaceAddresses.
    std::memcpy(list[static_cast<size_t>(count)].data(), text.c_str(), text.size() + 1);
    ++count;
    return true;
}

bool InRange(uint32_t host, const char* first, const char* last)
{
    // Both bounds are inclusive. They are swapped to host order so that comparing integers follows
    // the dotted order, with the first octet weighing most.
    in_addr a{}, b{};
    inet_pton(AF_INET, first, &a);
    inet_pton(AF_INET, last, &b);
    return host >= ntohl(a.s_addr) && host <= ntohl(b.s_addr);
}
} // namespace

std::string GetLocalIP()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    // Any descriptor from 0 up is a socket; only -1 is a failure.
    if (fd < 0)
    {
        std::perror("GetLocalIP: Error setting socket");
        return "0.0.0.0";
    }
    sockaddr_in probe{};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(80);
    // Connecting a UDP socket sends no packet. It only makes the system choose a route and bind
    // the matching local address, which getsockname then reads.
    const bool parsed = inet_pton(AF_INET, GetNetworkSettings().localAddressProbe.c_str(), &probe.sin_addr) == 1;
    if (!parsed || connect(fd, reinterpret_cast<sockaddr*>(&probe), sizeof(probe)) != 0)
        std::perror("GetLocalIP: Error during connect");
    else
    {
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        {
            close(fd);
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text));
            return text;
        }
        std::perror("GetLocalIP: Error using getsockname");
    }
    InterfaceAddressList list;
    const int count = GetInterfaceAddresses(list);
    close(fd);
    return count > 0 ? std::string(list[0].data()) : "0.0.0.0";
}

int GetInterfaceAddresses(InterfaceAddressList& list)
{
    // Clearing all slots leaves zeros behind each text, which matters because FillCells sends
    // whole 16-byte slots and compares them with the previous ones.
    for (auto& slot : list)
        slot.fill(0);
    int count = 0;
    if (const auto& override = GetNetworkSettings().interfaceAddresses)
    {
        for (const std::string& text : *override)
            if (count < kMaxInterfaceAddresses)
                AddInterfaceAddress(list, count, text);
        return count;
    }
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0)
    {
        std::perror("Error getting interface addresses");
        return 0;
    }
    for (ifaddrs* entry = addresses; entry && count < kMaxInterfaceAddresses; entry = entry->ifa_next)
    {
        // ifa_addr may be null for an interface without an address, so it is tested before its
        // family is read.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof(text)))
        {
            ConsolePrintf("%s: inet_ntop failed!\n", entry->ifa_name);
            continue;
        }
        AddInterfaceAddress(list, count, text);
    }
    freeifaddrs(addresses);
    return count;
}

bool IsPublicAddress(uint32_t address)
{
    const uint32_t host = ntohl(address);
    return !(InRange(host, "10.0.0.1", "10.255.255.254") || InRange(host, "169.254.0.1", "169.254.255.254") ||
             InRange(host, "172.16.0.1", "172.31.255.254") || InRange(host, "192.168.0.1", "192.168.255.254") ||
             InRange(host, "127.0.0.1", "127.0.0.1"));
}

bool HavePublicAddress()
{
    InterfaceAddressList list;
    const int count = GetInterfaceAddresses(list);
    if (count == 0)
        return false;
    in_addr last{};
    if (inet_pton(AF_INET, list[static_cast<size_t>(count - 1)].data(), &last) != 1)
        return false;
    return IsPublicAddress(last.s_addr);
}

void ResolveAddressIfUnset(PeerKit::SystemAddress& address, const char* hostName, const char* errorText)
{
    // An address that is already set is kept, so the lookup, which can block, runs only while the
    // address is 0.
    if (address.binaryAddress != 0)
        return;
    addrinfo hints{};
    // Restricting the lookup to AF_INET is what allows the result to be cast to sockaddr_in below.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (!hostName || getaddrinfo(hostName, nullptr, &hints, &found) != 0 || !found)
    {
        ErrorAtLine(errorText, __LINE__);
        return;
    }
    address.binaryAddress = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
}
} // namespace Tarne
