#pragma once
// What the small loopback services (NAT facilitator, master server) share: number arguments,
// stopping on SIGINT or SIGTERM, and the receive loop over their one peer.

#include "Runtime/Networking/PeerKit/Peer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace Tarne::LoopbackService
{
inline volatile std::sig_atomic_t g_Stop = 0;

inline bool ParseNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == 0 && value >= low && value <= high;
}

// --port N and --seconds N at argv[i]; true (with i past the value) when it was one of them.
inline bool ParseCommonOption(int argc, char** argv, int& i, long& port, long& seconds)
{
    if (i + 1 >= argc)
        return false;
    const bool known = (std::strcmp(argv[i], "--port") == 0 && ParseNumber(argv[i + 1], 0, 65535, port)) ||
                       (std::strcmp(argv[i], "--seconds") == 0 && ParseNumber(argv[i + 1], 1, 86400, seconds));
    if (known)
        ++i;
    return known;
}

// Binds the peer to 127.0.0.1 with 64 slots and prints "<what> listening on 127.0.0.1:<port>";
// false (reported) when the port cannot be bound.
inline bool Listen(PeerKit::Peer& peer, long port, const char* tool, const char* what)
{
    // Before the start: the peer's thread answers requests at once, and one that came in before
    // the limit was raised would be refused as "no free incoming connections" (a restarted
    // service's first reconnecting peer, typically).
    peer.SetMaximumIncomingConnections(64);
    if (!peer.Startup(64, 1, static_cast<uint16_t>(port), "127.0.0.1"))
    {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%ld\n", tool, port);
        return false;
    }
    std::printf("%s listening on %s\n", what, peer.GetInternalID().ToString().c_str());
    std::fflush(stdout);
    return true;
}

// Hands every received packet to handle until a signal arrives or, when seconds is not 0, the
// time is up; then shuts the peer down.
template <class Handle>
void Run(PeerKit::Peer& peer, long seconds, Handle handle)
{
    std::signal(SIGINT, [](int) { g_Stop = 1; });
    std::signal(SIGTERM, [](int) { g_Stop = 1; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_Stop && (seconds == 0 || std::chrono::steady_clock::now() < end))
    {
        bool any = false;
        while (PeerKit::Packet* packet = peer.Receive())
        {
            any = true;
            handle(*packet);
            peer.DeallocatePacket(packet);
        }
        if (!any)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    peer.Shutdown(200);
}
} // namespace Tarne::LoopbackService
