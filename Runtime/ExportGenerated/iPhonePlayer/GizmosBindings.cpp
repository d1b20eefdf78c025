/*
 * Empty bodies give each gizmo call something to link to, so script that draws gizmos runs on
 * without effect; the parameters are unnamed because nothing here reads them.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GizmosBindings.h"

namespace Tarne
{
void Gizmos_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*) {}
void Gizmos_CUSTOM_INTERNAL_CALL_DrawWireSphere(const Vector3f*, float) {}
void Gizmos_CUSTOM_INTERNAL_CALL_DrawSphere(const Vector3f*, float) {}
void Gizmos_CUSTOM_INTERNAL_CALL_DrawWireCube(const Vector3f*, const Vector3f*) {}
void Gizmos_CUSTOM_INTERNAL_CALL_DrawCube(const Vector3f*, const Vector3f*) {}
void Gizmos_CUSTOM_INTERNAL_CALL_DrawIcon(const Vector3f*, ScriptingStringPtr) {}
void Gizmos_CUSTOM_INTERNAL_set_color(const ColorRGBAf*) {}
} // namespace Tarne
