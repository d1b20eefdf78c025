/*
 * Declares the C++ functions that Mono reaches as internal calls from the managed network classes.
 * Managed strings, arrays and objects arrive as raw scripting pointers and flags as MonoBoolean,
 * so each signature has to agree with the managed extern declaration bound to it; Mono does not
 * compare the two. Struct arguments come in by pointer, and a struct or double result goes out
 * through a pointer, except for the one view ID that is returned by value.
 */
#pragma once
// Internal calls of Network, NetworkPlayer, NetworkViewID and NetworkView: each converts strings and
// value types and forwards to the one network manager. Without a manager (a project that has none)
// they answer the disconnected values. A player travels as its index.
#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

#include <mono/jit/jit.h>

namespace Tarne
{
int Network_CUSTOM_InitializeServer(int connections, int listenPort, MonoBoolean useNat);
void Network_CUSTOM_set_incomingPassword(ScriptingStringPtr password);
void Network_CUSTOM_set_logLevel(int level);
void Network_CUSTOM_InitializeSecurity();
int Network_CUSTOM_Internal_ConnectToSingleIP(ScriptingStringPtr ip, int remotePort, int localPort,
                                              ScriptingStringPtr password);
void Network_CUSTOM_Disconnect(int timeout);
void Network_CUSTOM_CloseConnection(int32_t target, MonoBoolean sendDisconnectionNotification);
ScriptingArrayPtr Network_CUSTOM_get_connections();
int Network_CUSTOM_Internal_GetPlayer();
MonoBoolean Network_CUSTOM_get_isClient();
MonoBoolean Network_CUSTOM_get_isServer();
int Network_CUSTOM_get_peerType();
void Network_CUSTOM_SetLevelPrefix(int prefix);
int Network_CUSTOM_GetLastPing(int32_t player);
int Network_CUSTOM_GetAveragePing(int32_t player);
float Network_CUSTOM_get_sendRate();
void Network_CUSTOM_set_sendRate(float rate);
MonoBoolean Network_CUSTOM_get_isMessageQueueRunning();
void Network_CUSTOM_set_isMessageQueueRunning(MonoBoolean running);
// The result is written through the pointer, so the managed side has to pass the address of a
// double, not expect a return value.
void Network_CUSTOM_Internal_GetTime(double* time);
int Network_CUSTOM_get_minimumAllocatableViewIDs();
void Network_CUSTOM_set_minimumAllocatableViewIDs(int count);
MonoBoolean Network_CUSTOM_HavePublicAddress();
// Position and rotation are read through pointers to the caller's structs; their native layout
// must therefore match the managed Vector3 and Quaternion.
ScriptingObjectPtr Network_CUSTOM_INTERNAL_CALL_Instantiate(ScriptingObjectPtr prefab, const Vector3f* position,
                                                           const Quaternionf* rotation, int group);
void Network_CUSTOM_DestroyPlayerObjects(int32_t player);
void Network_CUSTOM_INTERNAL_CALL_Internal_RemoveRPCs(int32_t player, const NetworkViewID* viewID, uint32_t channelMask);
int Network_CUSTOM_get_maxConnections();
void Network_CUSTOM_set_maxConnections(int count);

ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetIPAddress(int player);
int NetworkPlayer_CUSTOM_Internal_GetPort(int player);
ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetExternalIP();
int NetworkPlayer_CUSTOM_Internal_GetExternalPort();
ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetLocalIP();
int NetworkPlayer_CUSTOM_Internal_GetLocalPort();
int NetworkPlayer_CUSTOM_Internal_GetPlayerIndex();
ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetGUID(int player);
ScriptingStringPtr NetworkPlayer_CUSTOM_Internal_GetLocalGUID();

// Returned by value, unlike the view ID of Internal_GetViewID, so the managed declaration needs a
// struct return here and an out argument there.
NetworkViewID NetworkViewID_CUSTOM_get_unassigned();
MonoBoolean NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_IsMine(const NetworkViewID* id);
void NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_GetOwner(const NetworkViewID* id, int32_t* player);
ScriptingStringPtr NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_GetString(const NetworkViewID* id);
MonoBoolean NetworkViewID_CUSTOM_INTERNAL_CALL_Internal_Compare(const NetworkViewID* a, const NetworkViewID* b);

// SendScriptRPC, the script side of this call, tests only the two low bits of mode for the local
// run: 2 runs locally, and so does 6, because 6 & 3 is 2.
void NetworkView_CUSTOM_Internal_RPC(ScriptingObjectPtr self, ScriptingStringPtr name, int mode, ScriptingArrayPtr arguments);
void NetworkView_CUSTOM_Internal_GetViewID(ScriptingObjectPtr self, NetworkViewID* id);
} // namespace Tarne
