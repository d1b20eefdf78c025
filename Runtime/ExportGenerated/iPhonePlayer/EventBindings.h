#pragma once
// Internal calls of Event: the handle of a native InputEvent. The type the managed event reads is
// the one the GUI state lets controls see.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Vector2f.h"

namespace Tarne
{
void Event_CUSTOM_Init(ScriptingObjectPtr self);
void Event_CUSTOM_Cleanup(ScriptingObjectPtr self);
// A null event to copy raises NullReferenceException.
void Event_CUSTOM_InitCopy(ScriptingObjectPtr self, ScriptingObjectPtr other);
// Views a record the engine keeps.
void Event_CUSTOM_InitPtr(ScriptingObjectPtr self, void* record);
int Event_CUSTOM_get_rawType(ScriptingObjectPtr self);
int Event_CUSTOM_get_type(ScriptingObjectPtr self);
void Event_CUSTOM_set_type(ScriptingObjectPtr self, int value);
int Event_CUSTOM_GetTypeForControl(ScriptingObjectPtr self, int controlID);
void Event_CUSTOM_INTERNAL_CALL_Internal_SetMousePosition(ScriptingObjectPtr self, const Vector2f* value);
void Event_CUSTOM_Internal_GetMousePosition(ScriptingObjectPtr self, Vector2f* value);
void Event_CUSTOM_INTERNAL_CALL_Internal_SetMouseDelta(ScriptingObjectPtr self, const Vector2f* value);
void Event_CUSTOM_Internal_GetMouseDelta(ScriptingObjectPtr self, Vector2f* value);
int Event_CUSTOM_get_button(ScriptingObjectPtr self);
void Event_CUSTOM_set_button(ScriptingObjectPtr self, int value);
int Event_CUSTOM_get_modifiers(ScriptingObjectPtr self);
void Event_CUSTOM_set_modifiers(ScriptingObjectPtr self, int value);
float Event_CUSTOM_get_pressure(ScriptingObjectPtr self);
void Event_CUSTOM_set_pressure(ScriptingObjectPtr self, float value);
int Event_CUSTOM_get_clickCount(ScriptingObjectPtr self);
void Event_CUSTOM_set_clickCount(ScriptingObjectPtr self, int value);
uint16_t Event_CUSTOM_get_character(ScriptingObjectPtr self);
void Event_CUSTOM_set_character(ScriptingObjectPtr self, uint16_t value);
ScriptingStringPtr Event_CUSTOM_get_commandName(ScriptingObjectPtr self);
// A null name stores none.
void Event_CUSTOM_set_commandName(ScriptingObjectPtr self, ScriptingStringPtr value);
int Event_CUSTOM_get_keyCode(ScriptingObjectPtr self);
void Event_CUSTOM_set_keyCode(ScriptingObjectPtr self, int value);
// Re-points the GUI's current event (null: back to the state's own record).
void Event_CUSTOM_Internal_SetNativeEvent(void* record);
void Event_CUSTOM_Use(ScriptingObjectPtr self);
} // namespace Tarne
