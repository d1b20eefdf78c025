// tarne-nat-facilitator: the NAT punch-through facilitator that servers with NAT enabled and their
// clients connect to. It listens on 127.0.0.1 only (port 50005 unless --port is given; 0 lets the
// system choose), prints "NAT facilitator listening on 127.0.0.1:<port>" once it listens, and
// runs until SIGINT or SIGTERM, or for --seconds when given.

#include "Runtime/Networking/PeerKit/NatPunchthroughClient.h"
#include "Runtime/Networking/PeerKit/Peer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
volatile std::sig_atomic_t g_Stop = 0;

void OnSignal(int)
{
    g_Stop = 1;
}

bool ParseNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == 0 && value >= low && value <= high;
}
} // namespace

int main(int argc, char** argv)
{
    using namespace Tarne::PeerKit;
    long port = 50005, seconds = 0;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue && ParseNumber(argv[i + 1], 0, 65535, port))
            ++i;
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue && ParseNumber(argv[i + 1], 1, 86400, seconds))
            ++i;
        else
        {
            std::fprintf(stderr, "usage: tarne-nat-facilitator [--port N] [--seconds N]\n");
            return 2;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Peer peer;
    if (!peer.Startup(64, 1, static_cast<uint16_t>(port), "127.0.0.1"))
    {
        std::fprintf(stderr, "tarne-nat-facilitator: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    peer.SetMaximumIncomingConnections(64);
    std::printf("NAT facilitator listening on %s\n", peer.GetInternalID().ToString().c_str());
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_Stop && (seconds == 0 || std::chrono::steady_clock::now() < end))
    {
        bool any = false;
        while (Packet* packet = peer.Receive())
        {
            any = true;
            FacilitateNatPunchthrough(peer, *packet);
            peer.DeallocatePacket(packet);
        }
        if (!any)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    peer.Shutdown(200);
    return 0;
}
