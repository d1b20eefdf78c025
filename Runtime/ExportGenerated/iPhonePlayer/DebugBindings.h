/*
 * Declares the native ends of the managed Debug calls: one takes a line to draw, the other a
 * message to log with its context object.
 */
#pragma once
// Internal calls of Debug.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
void Debug_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f* start, const Vector3f* end, const ColorRGBAf* color,
                                         float duration, MonoBoolean depthTest);
void Debug_CUSTOM_Internal_Log(int level, ScriptingStringPtr message, ScriptingObjectPtr context);
} // namespace Tarne
