#pragma once
// Internal calls of Light. The type, colour, intensity, shadow strength, range and spot angle are
// rows that bind the component's setters through the property binders; a cookie or flare that is
// null, destroyed or of another class becomes none.
#include "Runtime/Camera/Light.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void Light_CUSTOM_set_cookie(ScriptingObjectPtr self, ScriptingObjectPtr value);
void Light_CUSTOM_set_flare(ScriptingObjectPtr self, ScriptingObjectPtr value);

// Shadow maps hand each light, before its casters are culled, to the scripts' static
// "TarneEngine.Terrain.CullAllTerrainsShadowCaster" (which may add the terrains' renderers to the
// camera); nothing happens while the scripts have no such method.
void InstallTerrainShadowCasterCallback();
} // namespace Tarne
