/*
 * Connects script-defined remote calls to the network manager. Names are collected in a
 * program-wide set and registered with the manager under a single handler, HandleScriptRPC. That
 * handler reads the header, then either forwards the call to one chosen player or finds the target
 * view, checks its group, relays the call and hands the arguments to the script bridge.
 */
#include "Runtime/Networking/ScriptRPC.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/RPCPayload.h"

#include <set>
#include <string>

namespace Tarne
{
using namespace PeerKit;

void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...) __attribute__((format(printf, 4, 5)));
void NetworkError(int debugLevel, int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));

namespace
{
// Not owned: the bridge must outlive its use here. While it is null, calls are still relayed but
// not invoked.
const ScriptRPCBridge* s_Bridge = nullptr;
// Script classes may load before the manager exists: every name is kept for the life of the
// program and given to each manager that starts.
std::set<std::string>& RegisteredNames()
{
    // A function-local static is built on first use, so names may be registered even during static
    // initialization.
    static std::set<std::string> names;
    return names;
}
} // namespace

void SetScriptRPCBridge(const ScriptRPCBridge* bridge) { s_Bridge = bridge; }
const ScriptRPCBridge* GetScriptRPCBridge() { return s_Bridge; }

// Works in either order: a running manager learns the name now, a later one through
// RegisterKnownScriptRPCs. Repeated names take one place in the set.
void RegisterScriptRPC(const char* name)
{
    RegisteredNames().insert(name);
    if (NetworkManager* manager = GetNetworkManager())
        manager->RegisterRPC(name, &HandleScriptRPC);
}

void RegisterKnownScriptRPCs(NetworkManager& manager)
{
    for (const std::string& name : RegisteredNames())
        manager.RegisterRPC(name.c_str(), &HandleScriptRPC);
}

void HandleScriptRPC(const RPCParameters& call)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    const int level = manager->GetDebugLevel();
    // Rounds up to whole bytes, so 13 bits give 2 bytes and up to 7 padding bits may follow the
    // real data.
    BitStream payload(call.input, (call.numberOfBitsOfData + 7) / 8);
    RPCHeader header;
    // A header cut short leaves the unassigned id, which no view has.
    const bool headerRead = ReadRPCHeader(payload, header);
    NetworkLog(level, 2, 0, "Received RPC '%s'- mode %d - sender %s", call.functionName, header.mode & 3,
               call.sender.ToString().c_str());
    if (headerRead && (header.mode & 3) == kRPCSpecificPlayer && header.relay)
    {
        NetworkLog(level, 2, 0, "Relaying RPC '%s' to player %d", call.functionName, header.player);
        BitStream forward;
        RPCHeader relayed = header;
        // With the bit cleared, the chosen player runs the call instead of relaying it again.
        relayed.relay = false;
        WriteRPCHeader(forward, relayed);
        // The payload's own bit count, not its rounded-up bytes.
        const uint32_t restBits = call.numberOfBitsOfData - payload.GetReadOffset();
        std::vector<uint8_t> rest((restBits + 7) / 8);
        payload.ReadBits(rest.data(), restBits, false);
        forward.WriteBits(rest.data(), restBits, false);
        manager->SendRPCToPlayer(call.functionName, forward, header.player);
        return;
    }
    NetworkView* view = headerRead ? manager->FindNetworkView(header.viewID) : nullptr;
    if (view == nullptr)
    {
        NetworkError(level, 0, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                     call.functionName, header.viewID.ToString().c_str());
        return;
    }
    // Tested before both the relay and the invocation, so a call from a disabled group goes no
    // further.
    if (!manager->AcceptsGroupFrom(call.sender, view->GetGroup()))
    {
        NetworkLog(level, 1, 0, "RPC %s is ignored since the group of the network view is disabled.", call.functionName);
        return;
    }
    // Copies from the original input because payload has already been read past the header, which
    // the relayed call still needs.
    BitStream whole;
    whole.WriteBits(call.input, call.numberOfBitsOfData, false);
    manager->RelayRPC(call.functionName, header.mode, view->GetViewID(), view->GetGroup(), call.remoteTimestamp,
                      call.sender, whole);
    // The bridge receives payload positioned at the first argument, just after the header.
    if (s_Bridge != nullptr && s_Bridge->invoke != nullptr)
        s_Bridge->invoke(*view, call.functionName, payload, call.sender, view->GetViewID(), call.remoteTimestamp);
}
} // namespace Tarne
