/*
 * Exposes the network manager, player data, view ids and remote calls to scripts. Most state
 * belongs to the NetworkManager, which is looked up anew on each call: queries go through Ask,
 * which supplies a fallback answer, and commands go through Tell, which does nothing without a
 * manager. Address queries about the local machine and comparisons of view ids do not need the
 * manager. NetworkView calls resolve a managed receiver instead.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/NetworkBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer/NetworkScriptCalls.h"
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
// The manager's answer, or the disconnected one when the project has no manager.
template <class Result, class Call>
Result Ask(Result none, Call call)
{
    // Result is deduced from the fallback alone, and the call's answer is converted to it. The
    // fallback's type therefore matters: 15.0f makes a float query, where 15 would cut a rate of
    // 12.5 down to 12.
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? call(*manager) : none;
}

// For commands without an answer. The call runs before Tell returns, which is why the lambdas
// below may capture their parameters by reference.
template <class Call>
void Tell(Call call)
{
    if (NetworkManager* manager = GetNetworkManager())
        call(*manager);
}

// Turns a null managed string into an empty one, so that callers can pass optional text such as a
// password without testing it.
std::string Utf8(ScriptingStringPtr text)
{
    return text != nullptr ? ManagedStringArg{text}.ToUtf8() : std::string();
}
} // namespace

// Answers -2 when there is no manager, as does connecting; otherwise the manager's own result code
// is returned.
int Network_CUSTOM_InitializeServer(int connections, int listenPort, MonoBoolean useNat)
{
    return Ask(-2, [&](NetworkManager& m) { return m.InitializeServer(connections, listenPort, useNat != 0); });
}

void Network_CUSTOM_set_incomingPassword(ScriptingStringPtr password)
{
    Tell([&](NetworkManager& m) { m.SetIncomingPassword(Utf8(password)); });
}

void Network_CUSTOM_set_logLevel(int level)
{
    Tell([&](NetworkManager& m) { m.SetDebugLevel(level); });
}

void Network_CUSTOM_InitializeSecurity()
{
    Tell([](NetworkManager& m) { m.InitializeSecurity(); });
}

int Network_CUSTOM_Internal_ConnectToSingleIP(ScriptingStringPtr ip, int remotePort, int localPort,
                                              ScriptingStringPtr password)
{
    return Ask(-2, [&](NetworkManager& m) { return m.Connect(Utf8(ip), remotePort, localPort, Utf8(password)); });
}

// Scripts choose only the timeout; the second argument is fixed to true here.
void Network_CUSTOM_Disconnect(int timeout)
{
    Tell([&](NetworkManager& m) { m.Disconnect(timeout, true); });
}

void Network_CUSTOM_CloseConnection(int32_t target, MonoBoolean sendDisconnectionNotification)
{
    Tell([&](NetworkManager& m) { m.CloseConnection(target, sendDisconnectionNotification != 0); });
}

ScriptingArrayPtr Network_CUSTOM_get_connections()
{
    auto* klass = static_cast<MonoClass*>(Scripting::GetCommonClass(kCommonNetworkPlayer));
    // Without the managed class no array can be made, so this case gives null. A missing manager
    // gives an array of length 0 instead.
    if (klass == nullptr)
        return nullptr;
    const std::vector<int> players = Ask(std::vector<int>(), [](NetworkManager& m) { return m.GetConnections(); });
    MonoArray* array = mono_array_new(mono_domain_get(), klass, players.size());
    // Each player id is written as a 4-byte element, so the managed NetworkPlayer must consist of
    // just that integer. Element 2 then lies at byte 8.
    for (size_t i = 0; i < players.size(); ++i)
        mono_array_set(array, int32_t, i, players[i]);
    return array;
}

// A missing manager gives -1, the same value that GetOwner uses for an id whose owner cannot be
// asked for.
int Network_CUSTOM_Internal_GetPlayer()
{
    return Ask(-1, [](NetworkManager& m) { return m.GetPlayerID(); });
}

MonoBoolean Network_CUSTOM_get_isClient()
{
    return Ask(false, [](NetworkManager& m) { return m.GetPeerType() == kClient; });
}

MonoBoolean Network_CUSTOM_get_isServer()
{
    return Ask(false, [](NetworkManager& m) { return m.GetPeerType() == kServer; });
}

int Network_CUSTOM_get_peerType()
{
    return Ask(0, [](NetworkManager& m) { return m.GetPeerType(); });
}

// A negative prefix is not rejected here; the cast turns -1 into 4294967295.
void Network_CUSTOM_SetLevelPrefix(int prefix)
{
    Tell([&](NetworkManager& m) { m.SetLevelPrefix(static_cast<uint32_t>(prefix)); });
}

// Shares its fallback of -1 with GetAveragePing, so that a missing manager is not mistaken for a
// ping of 0.
int Network_CUSTOM_GetLastPing(int32_t player)
{
    return Ask(-1, [&](NetworkManager& m) { return m.GetLastPing(player); });
}

int Network_CUSTOM_GetAveragePing(int32_t player)
{
    return Ask(-1, [&](NetworkManager& m) { return m.GetAveragePing(player); });
}

float Network_CUSTOM_get_sendRate()
{
    return Ask(15.0f, [](NetworkManager& m) { return m.GetSendRate(); });
}

void Network_CUSTOM_set_sendRate(float rate)
{
    Tell([&](NetworkManager& m) { m.SetSendRate(rate); });
}

// The fallback is true, unlike that of isClient and isServer: without a manager the queue counts
// as running.
MonoBoolean Network_CUSTOM_get_isMessageQueueRunning()
{
    return Ask(true, [](NetworkManager& m) { return m.GetMessageQueueRunning(); });
}

void Network_CUSTOM_set_isMessageQueueRunning(MonoBoolean running)
{
    Tell([&](NetworkManager& m) { m.SetMessageQueueRunning(running != 0); });
}

// Writes the local clock first and lets the manager overwrite it, so time is set in either case.
// Dividing by 1000.0 keeps the fraction: 2500 ms become 2.5 seconds.
void Network_CUSTOM_Internal_GetTime(double* time)
{
    *time = static_cast<double>(PeerKit::GetTimeMS()) / 1000.0;
    Tell([&](NetworkManager& m) { *time = m.GetTime(); });
}

// The answer is 100 when no manager exists; a value set without one is dropped, so reading it back
// still gives 100.
int Network_CUSTOM_get_minimumAllocatableViewIDs()
{
    return Ask(100, [](NetworkManager& m) { return m.GetMinimumAllocatableViewIDs(); });
}

void Network_CUSTOM_set_minimumAllocatableViewIDs(int count)
{
    Tell([&](NetworkManager& m) { m.SetMinimumAllocatableViewIDs(count); });
}

// Asks the machine's address helper, not the manager, and so works in a project without one.
MonoBoolean Network_CUSTOM_HavePublicAddress()
{
    return HavePublicAddress();
}

int Network_CUSTOM_get_maxConnections()
{
    return Ask(0, [](NetworkManager& m) { return m.GetMaxConnections(); });
}

void Network_CUSTOM_set_maxConnections(int count)
{
    Tell([&](NetworkManager& m) { m.SetMaxConnections(count); });
}

// The address is fetched as a native string and then copied into a new managed one; without a
// manager it is empty.
ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetIPAddress(int player)
{
    return MonoStringNew(Ask(std::string(), [&](NetworkManager& m) { return m.GetPlayerIPAddress(player); }));
}

int NetworkPlayer_CUSTOM_Internal_GetPort(int player)
{
    return Ask(0, [&](NetworkManager& m) { return m.GetPlayerPort(player); });
}

ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetExternalIP()
{
    return MonoStringNew(Ask(std::string(), [](NetworkManager& m) { return m.GetExternalIP(); }));
}

int NetworkPlayer_CUSTOM_Internal_GetExternalPort()
{
    return Ask(0, [](NetworkManager& m) { return m.GetExternalPort(); });
}

ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetLocalIP()
{
    return MonoStringNew(GetLocalIP());
}

int NetworkPlayer_CUSTOM_Internal_GetLocalPort()
{
    return Ask(0, [](NetworkManager& m) { return m.GetLocalPort(); });
}

// Delegates to Network_CUSTOM_Internal_GetPlayer, so both always give the same id and the same
// fallback.
int NetworkPlayer_CUSTOM_Internal_GetPlayerIndex()
{
    return Network_CUSTOM_Internal_GetPlayer();
}

// The fallback is the text "0", not an empty string; GetLocalGUID below uses the same one.
ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetGUID(int player)
{
    return MonoStringNew(Ask(std::string("0"), [&](NetworkManager& m) { return m.GetPlayerGUID(player); }));
}

ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetLocalGUID()
{
    return MonoStringNew(Ask(std::string("0"), [](NetworkManager& m) { return m.GetLocalGUID(); }));
}

NetworkViewID NetworkViewID_CUSTOM_get_unassigned()
{
    return NetworkViewID::GetUnassignedViewID();
}

// An id is ours when the allocator's owner equals the local player id: owner 2 on player 2 gives
// true, on player 3 false. Both values come from the same manager.
MonoBoolean NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_IsMine(const NetworkViewID* id)
{
    return Ask(false, [&](NetworkManager& m) { return m.GetViewIDAllocator().FindOwner(*id) == m.GetPlayerID(); });
}

void NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_GetOwner(const NetworkViewID* id, int32_t* player)
{
    *player = Ask(-1, [&](NetworkManager& m) { return m.GetViewIDAllocator().FindOwner(*id); });
}

ScriptingStringPtr NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_GetString(const NetworkViewID* id)
{
    return MonoStringNew(id->ToString());
}

// Compares the two values in place, so equality is whatever NetworkViewID's operator defines.
MonoBoolean NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_Compare(const NetworkViewID* a, const NetworkViewID* b)
{
    return *a == *b;
}

// Creates the copy through the manager, which receives the group as well as the pose. A prefab
// that does not resolve, a missing manager or a failed copy all give null, and the pose pointers
// are read only after the first two tests.
ScriptingObjectPtr Network_CUSTOM_INTERNAL_CALL_Instantiate(ScriptingObjectPtr prefab, const Vector3f* position,
                                                           const Quaternionf* rotation, int group)
{
    Object* source = Scripting::ToNativeObject<Object>(prefab);
    NetworkManager* manager = GetNetworkManager();
    if (source == nullptr || manager == nullptr)
        return nullptr;
    Object* clone = manager->Instantiate(*source, *position, *rotation, group);
    // The copy may not have a managed object yet, so one is created on demand.
    return clone != nullptr ? Scripting::GetOrCreateManagedObject(clone) : nullptr;
}

void Network_CUSTOM_DestroyPlayerObjects(int32_t player)
{
    Tell([&](NetworkManager& m) { m.DestroyPlayerObjects(player); });
}

// The three filters are passed to the manager unchanged; how they combine is decided there.
void Network_CUSTOM_INTERNAL_CALL_Internal_RemoveRPCs(int32_t player, const NetworkViewID* viewID, uint32_t channelMask)
{
    Tell([&](NetworkManager& m) { m.RemoveRPCs(player, *viewID, channelMask); });
}

// The view is the sender and must resolve before the name is converted. The UTF-8 name is a
// temporary that lasts until SendScriptRPC returns.
void NetworkView_CUSTOM_Internal_RPC(ScriptingObjectPtr self, ScriptingStringPtr name, int mode, ScriptingArrayPtr arguments)
{
    if (NetworkView* view = Scripting::ToNativeObjectOrThrow<NetworkView>(self))
        SendScriptRPC(*view, Utf8(name).c_str(), mode, arguments);
}

// Writes id only when the view resolves; otherwise the caller's value stays as it was.
void NetworkView_CUSTOM_Internal_GetViewID(ScriptingObjectPtr self, NetworkViewID* id)
{
    if (NetworkView* view = Scripting::ToNativeObjectOrThrow<NetworkView>(self))
        *id = view->GetViewID();
}
} // namespace Tarne
