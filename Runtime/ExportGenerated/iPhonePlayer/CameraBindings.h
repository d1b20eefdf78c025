#pragma once
// Internal calls of Camera. Plain properties are rows that bind the camera's accessors through
// the property binders; masks, conversions, the camera queries and the layer distances are here.
#include "Runtime/Camera/Camera.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Ray.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
int Camera_CUSTOM_get_cullingMask(ScriptingObjectPtr self);
void Camera_CUSTOM_set_cullingMask(ScriptingObjectPtr self, int mask);
int Camera_CUSTOM_get_eventMask(ScriptingObjectPtr self);
void Camera_CUSTOM_set_eventMask(ScriptingObjectPtr self, int mask);
int Camera_CUSTOM_get_clearFlags(ScriptingObjectPtr self);
void Camera_CUSTOM_INTERNAL_get_pixelRect(ScriptingObjectPtr self, Rectf* value);
float Camera_CUSTOM_get_pixelWidth(ScriptingObjectPtr self);
float Camera_CUSTOM_get_pixelHeight(ScriptingObjectPtr self);
ScriptingObjectPtr Camera_CUSTOM_get_targetTexture(ScriptingObjectPtr self);
Vector3f Camera_CUSTOM_INTERNAL_CALL_WorldToScreenPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Camera_CUSTOM_INTERNAL_CALL_WorldToViewportPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Camera_CUSTOM_INTERNAL_CALL_ViewportToWorldPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Camera_CUSTOM_INTERNAL_CALL_ScreenToWorldPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Camera_CUSTOM_INTERNAL_CALL_ScreenToViewportPoint(ScriptingObjectPtr self, const Vector3f* position);
Ray Camera_CUSTOM_INTERNAL_CALL_ScreenPointToRay(ScriptingObjectPtr self, const Vector3f* position);
ScriptingObjectPtr Camera_CUSTOM_get_main();
ScriptingArrayPtr Camera_CUSTOM_get_allCameras();
void Camera_CUSTOM_set_layerCullDistances(ScriptingObjectPtr self, ScriptingArrayPtr distances);

// Each camera cull with a culling mask hands the mask to the scripts' static
// "TarneEngine.Terrain.CullAllTerrains"; nothing happens while the scripts have no such method.
void InstallTerrainCullCallback();
} // namespace Tarne
