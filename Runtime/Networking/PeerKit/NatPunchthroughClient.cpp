#include "Runtime/Networking/PeerKit/NatPunchthroughClient.h"

namespace Tarne::PeerKit
{
namespace
{
constexpr uint8_t kRoleTarget = 0;
constexpr uint8_t kRoleInitiator = 1;

void SendTo(Peer& peer, const BitStream& stream, const SystemAddress& to)
{
    peer.Send(stream, kHighPriority, kReliableOrdered, 0, to, false);
}
} // namespace

bool NatPunchthroughClient::OpenNAT(Peer& peer, PeerGUID target, const SystemAddress& facilitator)
{
    if (!peer.IsConnected(facilitator))
        return false;
    BitStream request;
    request.Write<uint8_t>(kIdNatPunchthroughRequest);
    request.Write<uint64_t>(target);
    return peer.Send(request, kHighPriority, kReliableOrdered, 0, facilitator, false);
}

bool NatPunchthroughClient::OnReceive(Peer& peer, Packet& packet)
{
    if (packet.length == 0 || packet.data[0] != kIdNatConnectAt)
        return true;
    BitStream in(packet.data, packet.length);
    in.IgnoreBytes(1);
    uint8_t role = 0;
    uint64_t guid = 0;
    SystemAddress other;
    const bool wellFormed = in.Read(role) && in.Read(guid) && ReadRelayedAddress(in, other) &&
                            (role == kRoleTarget || role == kRoleInitiator) && other.binaryAddress != 0 &&
                            !other.IsUnassigned();
    if (!wellFormed)
    {
        BitStream failed;
        failed.Write<uint8_t>(kIdNatPunchthroughFailed);
        failed.Write(role == kRoleInitiator);
        packet.Assign(failed.GetData(), failed.GetNumberOfBytesUsed());
        return true;
    }
    for (int i = 0; i < kProbeCount; ++i)
        peer.SendProbe(other);
    const uint8_t succeeded[2] = {kIdNatPunchthroughSucceeded, role};
    packet.Assign(succeeded, 2);
    packet.systemAddress = other;
    packet.guid = guid;
    return true;
}

bool FacilitateNatPunchthrough(Peer& peer, const Packet& packet)
{
    if (packet.length == 0 || packet.data[0] != kIdNatPunchthroughRequest)
        return false;
    BitStream in(packet.data, packet.length);
    in.IgnoreBytes(1);
    uint64_t target = 0;
    if (!in.Read(target))
        return true;
    SystemAddress targetAddress = kUnassignedSystemAddress;
    for (const SystemAddress& system : peer.GetConnectionList())
        if (peer.GetGuidFromSystemAddress(system) == target)
            targetAddress = system;
    if (targetAddress.IsUnassigned())
    {
        BitStream notConnected;
        notConnected.Write<uint8_t>(kIdNatTargetNotConnected);
        notConnected.Write<uint64_t>(target);
        SendTo(peer, notConnected, packet.systemAddress);
        return true;
    }
    auto order = [&](uint8_t role, PeerGUID guid, const SystemAddress& at, const SystemAddress& to) {
        BitStream connectAt;
        connectAt.Write<uint8_t>(kIdNatConnectAt);
        connectAt.Write<uint8_t>(role);
        connectAt.Write<uint64_t>(guid);
        WriteRelayedAddress(connectAt, at);
        SendTo(peer, connectAt, to);
    };
    // The target first: its probes go out before the initiator's connection arrives.
    order(kRoleTarget, packet.guid, packet.systemAddress, targetAddress);
    if (!peer.IsConnected(targetAddress))
    {
        BitStream lost;
        lost.Write<uint8_t>(kIdNatConnectionToTargetLost);
        lost.Write<uint64_t>(target);
        SendTo(peer, lost, packet.systemAddress);
        return true;
    }
    order(kRoleInitiator, target, targetAddress, packet.systemAddress);
    return true;
}
} // namespace Tarne::PeerKit
