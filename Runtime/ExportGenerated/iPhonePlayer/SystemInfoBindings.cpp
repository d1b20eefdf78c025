#include "Runtime/ExportGenerated/iPhonePlayer/SystemInfoBindings.h"

#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace Tarne
{
namespace
{
// The shader level the graphics capabilities report until a graphics device fills them in.
constexpr int kDefaultShaderLevel = 5;
} // namespace

ScriptingStringPtr SystemInfo_CUSTOM_get_operatingSystem()
{
    return MonoStringNew(GetScriptPlatformServices().GetOperatingSystem());
}

int SystemInfo_CUSTOM_get_graphicsShaderLevel()
{
    return kDefaultShaderLevel;
}

ScriptingStringPtr SystemInfo_CUSTOM_get_deviceUniqueIdentifier()
{
    return MonoStringNew(GetScriptPlatformServices().GetDeviceUniqueIdentifier());
}

ScriptingStringPtr SystemInfo_CUSTOM_get_deviceName()
{
    return MonoStringNew(GetScriptPlatformServices().GetDeviceName());
}

ScriptingStringPtr SystemInfo_CUSTOM_get_deviceModel()
{
    return MonoStringNew(GetScriptPlatformServices().GetMachineName());
}
} // namespace Tarne
