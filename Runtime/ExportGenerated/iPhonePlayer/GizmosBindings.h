#pragma once
// Internal calls of the gizmos: the player draws no gizmos, so each returns without reading its
// arguments, whatever they are.

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
void Gizmos_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f* from, const Vector3f* to);
void Gizmos_CUSTOM_INTERNAL_CALL_DrawWireSphere(const Vector3f* center, float radius);
void Gizmos_CUSTOM_INTERNAL_CALL_DrawSphere(const Vector3f* center, float radius);
void Gizmos_CUSTOM_INTERNAL_CALL_DrawWireCube(const Vector3f* center, const Vector3f* size);
void Gizmos_CUSTOM_INTERNAL_CALL_DrawCube(const Vector3f* center, const Vector3f* size);
void Gizmos_CUSTOM_INTERNAL_CALL_DrawIcon(const Vector3f* center, ScriptingStringPtr name);
void Gizmos_CUSTOM_INTERNAL_set_color(const ColorRGBAf* value);
} // namespace Tarne
