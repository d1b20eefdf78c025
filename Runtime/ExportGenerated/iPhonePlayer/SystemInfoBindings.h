/*
 * Declares the argument-free calls through which scripts read the operating system, the device's
 * identity and names, and the graphics shader level.
 */
#pragma once
// Internal calls of SystemInfo.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
ScriptingStringPtr SystemInfo_CUSTOM_get_operatingSystem();
int SystemInfo_CUSTOM_get_graphicsShaderLevel();
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceUniqueIdentifier();
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceName();
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceModel();
} // namespace Tarne
