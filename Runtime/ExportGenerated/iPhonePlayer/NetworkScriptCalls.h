#pragma once
// The script side of remote calls: finding the RPC method on the scripts of a view's game object,
// checking and packing the managed arguments, and unpacking and invoking an arriving call.
// Main thread only.

#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/PeerKit/BitStream.h"
#include "Runtime/Networking/PeerKit/SystemAddress.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class Component;
class GameObject;
class MonoBehaviour;
class NetworkView;
struct ScriptingMethod;

// Unpacked argument values of one invocation: blocks of at least 1024 bytes, 16-byte aligned,
// values cut at their alignment; everything goes with the arena.
class ScratchArena
{
public:
    ScratchArena() = default;
    ScratchArena(const ScratchArena&) = delete;
    ScratchArena& operator=(const ScratchArena&) = delete;
    ~ScratchArena();
    void* Allocate(size_t size, size_t alignment);

private:
    struct Block
    {
        uint8_t* data;
        size_t size;
        size_t used;
    };
    std::vector<Block> m_Blocks;
};

enum RPCMethodLookup
{
    kRPCMethodError = -1,
    kRPCMethodNotHere = 0,
    kRPCMethodFound = 1,
};

// Managed strings in the remote-call text form; a cut string is reported with the context.
void WriteRPCString(PeerKit::BitStream& stream, ScriptingStringPtr text, int contextInstanceID);
ScriptingStringPtr ReadRPCString(PeerKit::BitStream& stream);

int FindRPCMethod(Component& component, const char* name, NetworkView& view, ScriptingMethod*& method);
bool PackRPCArguments(GameObject& go, const char* name, PeerKit::BitStream& stream, ScriptingArrayPtr arguments,
                      NetworkView& view);
void InvokeScriptRPC(GameObject& go, const char* name, PeerKit::BitStream& stream, const PeerKit::SystemAddress& sender,
                     const NetworkViewID& viewID, uint64_t timeStamp, NetworkView& view);
bool UnpackAndInvokeRPC(ScriptingMethod* method, MonoBehaviour& script, PeerKit::BitStream& stream,
                        const PeerKit::SystemAddress& sender, const NetworkViewID& viewID, uint64_t timeStamp);

// The script side of NetworkView.RPC: checks, packs, runs mode 2 locally, hands the call on.
void SendScriptRPC(NetworkView& view, const char* name, int mode, ScriptingArrayPtr arguments);

// Installs the hooks of the scripting layer and the networking layer (the player and the
// managed test host do, after the network classes are registered).
void InstallNetworkScriptCalls();
} // namespace Tarne
