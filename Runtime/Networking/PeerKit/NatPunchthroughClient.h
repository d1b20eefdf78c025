#pragma once
// The NAT punch-through client: asks a facilitator that both sides are connected to for a
// connection to a system known by its guid. The facilitator answers 69 when the target is not
// connected to it, else orders both sides to punch towards each other ([68, role, guid, relayed
// address]). Each side then sends probes to the other's address and the plug-in turns the order
// into 74 from the other system: byte 1 = 1 on the side that asked (it connects next), 0 on
// the target. A malformed order becomes 73 (bit 1 on the side that asked); 71 comes from the
// facilitator when the target leaves while the request is under way.

#include "Runtime/Networking/PeerKit/Peer.h"

namespace Tarne::PeerKit
{
class NatPunchthroughClient : public PeerPlugin
{
public:
    static constexpr int kProbeCount = 3;

    // False when the peer is not connected to the facilitator.
    bool OpenNAT(Peer& peer, PeerGUID target, const SystemAddress& facilitator);
    bool OnReceive(Peer& peer, Packet& packet) override;
};

// The facilitator's side of the protocol, shared by the tool and the tests: answers one
// received packet (a request from a connected system). Returns true when the packet was a
// request.
bool FacilitateNatPunchthrough(Peer& peer, const Packet& packet);
} // namespace Tarne::PeerKit
