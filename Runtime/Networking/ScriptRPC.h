#pragma once
// Remote calls of script methods on the networking side: name registration, the handler of every
// registered name (relay for one chosen player, view look-up, group test, the server's relay and
// buffering) and the hooks through which the scripting layer packs and invokes the arguments.
// Main thread only.

#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/PeerKit/BitStream.h"
#include "Runtime/Networking/PeerKit/Peer.h"
#include "Runtime/Networking/PeerKit/SystemAddress.h"

#include <cstdint>

namespace Tarne
{
class GameObject;
class NetworkView;

// Installed by the scripting layer (the player installs it with its script runtime).
struct ScriptRPCBridge
{
    // Invokes name on the scripts of the view's game object with the arguments at the stream's
    // read position.
    void (*invoke)(NetworkView& view, const char* name, PeerKit::BitStream& arguments,
                   const PeerKit::SystemAddress& sender, const NetworkViewID& viewID, uint64_t timeStamp);
    // Calls "OnNetworkInstantiate" on the scripts of the game object (not its children).
    void (*networkInstantiate)(GameObject& go, const PeerKit::SystemAddress& sender, uint64_t timeStamp);
};
// Null uninstalls; the table must outlive its use.
void SetScriptRPCBridge(const ScriptRPCBridge* bridge);
const ScriptRPCBridge* GetScriptRPCBridge();

class NetworkManager;

// Registers name with the manager's peer, handled by HandleScriptRPC, and remembers it for
// managers made later.
void RegisterScriptRPC(const char* name);
void RegisterKnownScriptRPCs(NetworkManager& manager);
void HandleScriptRPC(const PeerKit::RPCParameters& call);
} // namespace Tarne
