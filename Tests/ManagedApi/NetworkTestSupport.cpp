/*
 * Runs a second network peer in the test process so that managed tests can exercise the engine as
 * server or as client. Tests start the peer, then join or serve; both wait in PumpUntil, which
 * alternates the network manager's update with PumpPeer until a condition holds or time runs out.
 * PumpPeer answers the handshake packets, and sets the flags and counters that the waits and the
 * tests read. This state is static and is cleared by the next StartPeer, not by StopPeer.
 */
#include "Tests/ManagedApi/NetworkTestSupport.h"

#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/PeerKit/Peer.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <mono/jit/jit.h>

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;

std::unique_ptr<Peer> s_Peer;
bool s_SawServerInit = false;
bool s_SawClientInit = false;
// One slot for each value of an 8-bit identifier, so 256 covers the range.
int s_Received[256] = {}; // packets by id (after a time stamp)

// Answers as a joining client (the client init after acceptance) and as a serving server (the
// server init for player 1 after a client init); remembers what it saw.
void PumpPeer()
{
    // Pumping is allowed without a peer; then just the manager advances.
    if (!s_Peer)
        return;
    while (Packet* packet = s_Peer->Receive())
    {
        const uint8_t id = packet->data[0];
        // The count goes by the identifier behind a time stamp, while the branches below look at
        // the raw first byte. A time-stamped packet is thus counted under its inner id but matches
        // none of the handshake cases by that id.
        ++s_Received[NetworkManager::GetPacketIdentifier(*packet)];
        if (id == kIdConnectionRequestAccepted)
        {
            BitStream init;
            // The id byte comes first because the receiving side picks its handler from it; the
            // protocol version follows.
            init.Write<uint8_t>(kIdClientInit);
            init.Write<int32_t>(NetworkManager::kProtocolVersion);
            s_Peer->Send(init, kHighPriority, kReliableOrdered, 0, packet->systemAddress, false);
        }
        else if (id == kIdClientInit)
        {
            s_SawClientInit = true;
            BitStream reply;
            reply.Write<uint8_t>(kIdServerInit);
            // The loop variable's type fixes each value at 32 bits, and their order is the message
            // layout, so neither may change alone.
            for (int32_t value : {1, 0, 1, 50, 2, 1, 2})
                reply.Write<int32_t>(value);
            s_Peer->Send(reply, kHighPriority, kReliableOrdered, 0, packet->systemAddress, false);
        }
        else if (id == kIdServerInit)
            s_SawServerInit = true;
        // Packets belong to the peer and go back to it once handled; the replies above still need
        // the sender's address from the packet.
        s_Peer->DeallocatePacket(packet);
    }
}

// Pumps the manager and the peer until done or the time is up.
template <class Done>
bool PumpUntil(int milliseconds, Done done)
{
    // A steady clock keeps the limit right even if the system time is changed during a test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
    {
        // The manager is fetched anew on each turn, so the loop copes with it being absent.
        if (NetworkManager* manager = GetNetworkManager())
            manager->NetworkUpdate();
        PumpPeer();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A last look after the deadline. With a limit of 0 the loop is skipped, and this is the whole
    // result.
    return done();
}

int NetworkFixture_StartPeer()
{
    // The new peer is built before the assignment destroys an earlier one.
    s_Peer = std::make_unique<Peer>();
    // Flags and counts from an earlier session would otherwise satisfy the next wait at once.
    s_SawServerInit = s_SawClientInit = false;
    std::fill(std::begin(s_Received), std::end(s_Received), 0);
    if (!s_Peer->Startup(4, 1, 0, "127.0.0.1"))
        return 0;
    s_Peer->SetMaximumIncomingConnections(2);
    // The caller needs this port to point the engine at the peer; 0 stands for a failed start.
    return s_Peer->GetInternalID().port;
}

MonoBoolean NetworkFixture_JoinServer(int port, int milliseconds)
{
    if (!s_Peer || !s_Peer->Connect("127.0.0.1", static_cast<uint16_t>(port), nullptr, 0))
        return false;
    // A successful Connect call just begins the attempt; joining counts as done when the server
    // init has arrived.
    return PumpUntil(milliseconds, [] { return s_SawServerInit; });
}

MonoBoolean NetworkFixture_ServeClient(int milliseconds)
{
    return PumpUntil(milliseconds, [] {
        NetworkManager* manager = GetNetworkManager();
        // The peer sets its flag before the engine has had a turn to read the reply, so the flag
        // alone would end the wait too early. The manager must also report itself a client.
        return s_SawClientInit && manager != nullptr && manager->GetPeerType() == kClient;
    });
}

void NetworkFixture_Pump(int milliseconds)
{
    // The condition is never met, so this pumps for the full time, for tests that wait for traffic
    // rather than for a handshake.
    PumpUntil(milliseconds, [] { return false; });
}

ScriptingStringPtr NetworkFixture_PeerGuid()
{
    // Passed as decimal text; "0" stands for no running peer.
    return MonoStringNew(s_Peer ? std::to_string(s_Peer->GetGuid()) : std::string("0"));
}

void NetworkFixture_StopPeer()
{
    s_Peer.reset();
}

int NetworkFixture_Received(int id)
{
    // Ids outside the table read as 0 instead of indexing past it. Counts stay readable after the
    // peer has stopped.
    return id >= 0 && id < 256 ? s_Received[id] : 0;
}

void NetworkFixture_Observe(ScriptingObjectPtr view, ScriptingObjectPtr component)
{
    auto* native = Scripting::ToNativeObject<NetworkView>(view);
    if (native != nullptr)
        native->SetObserved(Scripting::ToNativeObject<Component>(component));
}
} // namespace

void RegisterNetworkTestSupport()
{
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::StartPeer",
                           reinterpret_cast<const void*>(&NetworkFixture_StartPeer));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::JoinServer",
                           reinterpret_cast<const void*>(&NetworkFixture_JoinServer));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::ServeClient",
                           reinterpret_cast<const void*>(&NetworkFixture_ServeClient));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::Pump",
                           reinterpret_cast<const void*>(&NetworkFixture_Pump));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::PeerGuid",
                           reinterpret_cast<const void*>(&NetworkFixture_PeerGuid));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::StopPeer",
                           reinterpret_cast<const void*>(&NetworkFixture_StopPeer));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::Received",
                           reinterpret_cast<const void*>(&NetworkFixture_Received));
    mono_add_internal_call("TarneEngine.TestSupport.NetworkFixture::Observe",
                           reinterpret_cast<const void*>(&NetworkFixture_Observe));
}

void ShutDownNetworkTestSupport()
{
    // The peer goes first, so nothing here still pumps or answers while the manager disconnects.
    s_Peer.reset();
    if (NetworkManager* manager = GetNetworkManager())
        manager->Disconnect(0);
}
} // namespace Tarne::TestSupport
