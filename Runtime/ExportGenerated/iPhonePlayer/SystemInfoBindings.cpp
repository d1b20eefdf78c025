/*
 * Gives scripts facts about the system and device as managed strings, asked from the platform
 * services on each call, and the shader level from the graphics device caps. Nothing is cached
 * here.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/SystemInfoBindings.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace Tarne
{
ScriptingStringPtr SystemInfo_CUSTOM_get_operatingSystem()
{
    return MonoStringNew(GetScriptPlatformServices().GetOperatingSystem());
}

int SystemInfo_CUSTOM_get_graphicsShaderLevel()
{
    // 5 until a graphics device has filled the caps in.
    return GetDeviceCaps().shaderCaps;
}

ScriptingStringPtr SystemInfo_CUSTOM_get_deviceUniqueIdentifier()
{
    return MonoStringNew(GetScriptPlatformServices().GetDeviceUniqueIdentifier());
}

ScriptingStringPtr SystemInfo_CUSTOM_get_deviceName()
{
    return MonoStringNew(GetScriptPlatformServices().GetDeviceName());
}

// The model is the platform's machine name, not the device name that get_deviceName gives.
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceModel()
{
    return MonoStringNew(GetScriptPlatformServices().GetMachineName());
}
} // namespace Tarne
