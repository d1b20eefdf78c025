// tarne-nat-facilitator: the NAT punch-through facilitator that servers with NAT enabled and their
// clients connect to. It listens on 127.0.0.1 only (port 50005 unless --port is given; 0 lets the
// system choose), prints "NAT facilitator listening on 127.0.0.1:<port>" once it listens, and
// runs until SIGINT or SIGTERM, or for --seconds when given.

#include "Runtime/Networking/PeerKit/NatPunchthroughClient.h"
#include "Runtime/Networking/PeerKit/Peer.h"
#include "Tools/Common/LoopbackService.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace Tarne::PeerKit;
    long port = 50005, seconds = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (!Tarne::LoopbackService::ParseCommonOption(argc, argv, i, port, seconds))
        {
            std::fprintf(stderr, "usage: tarne-nat-facilitator [--port N] [--seconds N]\n");
            return 2;
        }
    }
    Peer peer;
    if (!Tarne::LoopbackService::Listen(peer, port, "tarne-nat-facilitator", "NAT facilitator"))
        return 1;

    Tarne::LoopbackService::Run(peer, seconds, [&](Packet& packet) { FacilitateNatPunchthrough(peer, packet); });
    return 0;
}
