/*
 * Keeps one pointer that starts at a static base object and returns to it on null, so callers need
 * no check.
 */
#include "Runtime/Misc/ScriptPlatformServices.h"

namespace Tarne
{
namespace
{
ScriptPlatformServices s_NoShell;
ScriptPlatformServices* s_Services = &s_NoShell;
} // namespace

ScriptPlatformServices& GetScriptPlatformServices()
{
    return *s_Services;
}

void SetScriptPlatformServices(ScriptPlatformServices* services)
{
    s_Services = services != nullptr ? services : &s_NoShell;
}
} // namespace Tarne
