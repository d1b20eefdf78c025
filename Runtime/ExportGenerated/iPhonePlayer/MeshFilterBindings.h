#pragma once
// Internal calls of MeshFilter: the shown mesh, copied for the filter on first read.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
ScriptingObjectPtr MeshFilter_CUSTOM_get_mesh(ScriptingObjectPtr self);
void MeshFilter_CUSTOM_set_mesh(ScriptingObjectPtr self, ScriptingObjectPtr value);
} // namespace Tarne
