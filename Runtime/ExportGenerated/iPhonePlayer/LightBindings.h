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
} // namespace Tarne
