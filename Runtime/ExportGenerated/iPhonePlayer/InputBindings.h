#pragma once
// Internal calls of Input.
#include "Runtime/Input/TouchRecord.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// Key codes outside 0..569 raise TarneException "Invalid KeyCode enum."; 0 is never pressed.
MonoBoolean Input_CUSTOM_GetKeyInt(int key);
MonoBoolean Input_CUSTOM_GetKeyUpInt(int key);
MonoBoolean Input_CUSTOM_GetKeyDownInt(int key);
float Input_CUSTOM_GetAxis(ScriptingStringPtr axisName);
MonoBoolean Input_CUSTOM_GetButton(ScriptingStringPtr buttonName);
MonoBoolean Input_CUSTOM_GetButtonDown(ScriptingStringPtr buttonName);
MonoBoolean Input_CUSTOM_GetButtonUp(ScriptingStringPtr buttonName);
MonoBoolean Input_CUSTOM_GetMouseButton(int button);
MonoBoolean Input_CUSTOM_GetMouseButtonDown(int button);
MonoBoolean Input_CUSTOM_GetMouseButtonUp(int button);
void Input_CUSTOM_ResetInputAxes();
Vector3f Input_CUSTOM_get_mousePosition();
MonoBoolean Input_CUSTOM_get_anyKeyDown();
ScriptingStringPtr Input_CUSTOM_get_inputString();
Vector3f Input_CUSTOM_get_acceleration();
// Raises "Index out of bounds." outside [0, touchCount) and "Internal error." when the record
// cannot be read.
TouchRecord Input_CUSTOM_GetTouch(int index);
int Input_CUSTOM_get_touchCount();
int Input_CUSTOM_get_deviceOrientation();
void Input_CUSTOM_set_imeCompositionMode(int mode);
ScriptingStringPtr Input_CUSTOM_get_compositionString();
void Input_CUSTOM_INTERNAL_set_compositionCursorPos(const Vector2f* position);
} // namespace Tarne
