#pragma once
// Internal calls of MasterServer: each forwards to the master-server interface of slot 15.
// Without one (a project that has none) they answer the values of a fresh interface.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <mono/jit/jit.h>

namespace Tarne
{
ScriptingStringPtr MasterServer_CUSTOM_get_ipAddress();
void MasterServer_CUSTOM_set_ipAddress(ScriptingStringPtr address);
int MasterServer_CUSTOM_get_port();
void MasterServer_CUSTOM_set_port(int port);
int MasterServer_CUSTOM_get_updateRate();
void MasterServer_CUSTOM_set_updateRate(int seconds);
MonoBoolean MasterServer_CUSTOM_get_dedicatedServer();
void MasterServer_CUSTOM_set_dedicatedServer(MonoBoolean dedicated);
void MasterServer_CUSTOM_RequestHostList(ScriptingStringPtr gameType);
ScriptingArrayPtr MasterServer_CUSTOM_PollHostList();
void MasterServer_CUSTOM_RegisterHost(ScriptingStringPtr gameType, ScriptingStringPtr gameName, ScriptingStringPtr comment);
void MasterServer_CUSTOM_UnregisterHost();
void MasterServer_CUSTOM_ClearHostList();
} // namespace Tarne
