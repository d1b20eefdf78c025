/*
 * Gives managed Event objects access to native InputEvent records through a pointer kept in each
 * wrapper. Init and InitCopy give a wrapper a record of its own, while InitPtr makes it view an
 * existing one. Plain fields go through the Get and Set templates; the type is the exception, as
 * its normal getter asks the GUI state first. Internal_SetNativeEvent changes which record that
 * GUI state treats as current.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/EventBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer/HandleRecords.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace Tarne
{
namespace
{
InputEvent* EventOrThrow(ScriptingObjectPtr self)
{
    return HandleRecordOrThrow<InputEvent>(self);
}

// The member pointer picks both the field and the return type, so one template serves every plain
// field. With no event the result is a value-initialised T, which is 0 for the numeric fields.
template <class T>
T Get(ScriptingObjectPtr self, T InputEvent::*member)
{
    const InputEvent* event = EventOrThrow(self);
    return event != nullptr ? event->*member : T();
}

// T is deduced from the member and from the value, and the two must match exactly. That is why
// callers cast, as with int32_t(value) or uint16_t(value).
template <class T>
void Set(ScriptingObjectPtr self, T InputEvent::*member, T value)
{
    if (InputEvent* event = EventOrThrow(self))
        event->*member = value;
}
} // namespace

void Event_CUSTOM_Init(ScriptingObjectPtr self)
{
    InitHandleRecord<InputEvent>(self);
}

void Event_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    CleanupHandleRecord<InputEvent>(self);
}

void Event_CUSTOM_InitCopy(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    // The source is resolved before anything is allocated, so a failed lookup creates no record
    // and leaves the handle of self unchanged.
    const InputEvent* source = EventOrThrow(other);
    // The copy is a separate record: setting the type or button through one wrapper leaves the
    // other as it was.
    if (source != nullptr && self != nullptr)
        Scripting::SetHandlePointer(self, TARNE_NEW(InputEvent, kMemDefault)(*source));
}

void Event_CUSTOM_InitPtr(ScriptingObjectPtr self, void* record)
{
    // The pointer is stored as given, without a copy, so setters on this wrapper change the shared
    // record and it must outlive that use.
    Scripting::SetHandlePointer(self, record);
}

// Reads the stored type directly, with no filtering by the GUI state, so it can differ from
// Event_CUSTOM_get_type for the same event.
int Event_CUSTOM_get_rawType(ScriptingObjectPtr self)
{
    return Get(self, &InputEvent::type);
}

int Event_CUSTOM_get_type(ScriptingObjectPtr self)
{
    const InputEvent* event = EventOrThrow(self);
    // A missing event reads as kIgnore here, not as the 0 that the raw getter gives.
    if (event == nullptr)
        return InputEvent::kIgnore;
    const GUIState* state = GetGUIStatePtr();
    // Filtering needs a GUI state; without one the stored type is returned unchanged.
    return state != nullptr ? FilteredEventType(*state, *event) : event->type;
}

void Event_CUSTOM_set_type(ScriptingObjectPtr self, int value)
{
    Set(self, &InputEvent::type, int32_t(value));
}

int Event_CUSTOM_GetTypeForControl(ScriptingObjectPtr self, int controlID)
{
    const InputEvent* event = EventOrThrow(self);
    if (event == nullptr)
        return InputEvent::kIgnore;
    const GUIState* state = GetGUIStatePtr();
    // The same fallback as the plain type getter, but the answer depends on the control, so one
    // event may have different types for different controls.
    return state != nullptr ? EventTypeForControl(*state, *event, controlID) : event->type;
}

void Event_CUSTOM_INTERNAL_CALL_Internal_SetMousePosition(ScriptingObjectPtr self, const Vector2f* value)
{
    // The vector is read before the event is looked up, so the pointer must be valid even when the
    // lookup fails.
    Set(self, &InputEvent::mousePosition, *value);
}

void Event_CUSTOM_Internal_GetMousePosition(ScriptingObjectPtr self, Vector2f* value)
{
    *value = Get(self, &InputEvent::mousePosition);
}

void Event_CUSTOM_INTERNAL_CALL_Internal_SetMouseDelta(ScriptingObjectPtr self, const Vector2f* value)
{
    Set(self, &InputEvent::delta, *value);
}

void Event_CUSTOM_Internal_GetMouseDelta(ScriptingObjectPtr self, Vector2f* value)
{
    *value = Get(self, &InputEvent::delta);
}

int Event_CUSTOM_get_button(ScriptingObjectPtr self) { return Get(self, &InputEvent::button); }
void Event_CUSTOM_set_button(ScriptingObjectPtr self, int value) { Set(self, &InputEvent::button, int32_t(value)); }
int Event_CUSTOM_get_modifiers(ScriptingObjectPtr self) { return Get(self, &InputEvent::modifiers); }
void Event_CUSTOM_set_modifiers(ScriptingObjectPtr self, int value) { Set(self, &InputEvent::modifiers, int32_t(value)); }
float Event_CUSTOM_get_pressure(ScriptingObjectPtr self) { return Get(self, &InputEvent::pressure); }
void Event_CUSTOM_set_pressure(ScriptingObjectPtr self, float value) { Set(self, &InputEvent::pressure, value); }
int Event_CUSTOM_get_clickCount(ScriptingObjectPtr self) { return Get(self, &InputEvent::clickCount); }
void Event_CUSTOM_set_clickCount(ScriptingObjectPtr self, int value) { Set(self, &InputEvent::clickCount, int32_t(value)); }
uint16_t Event_CUSTOM_get_character(ScriptingObjectPtr self) { return Get(self, &InputEvent::character); }
void Event_CUSTOM_set_character(ScriptingObjectPtr self, uint16_t value) { Set(self, &InputEvent::character, value); }
int Event_CUSTOM_get_keyCode(ScriptingObjectPtr self) { return Get(self, &InputEvent::keyCode); }
// The key code is stored in 16 bits, so higher bits are lost: 65549 is kept as 13.
void Event_CUSTOM_set_keyCode(ScriptingObjectPtr self, int value) { Set(self, &InputEvent::keyCode, uint16_t(value)); }

ScriptingStringPtr Event_CUSTOM_get_commandName(ScriptingObjectPtr self)
{
    const InputEvent* event = EventOrThrow(self);
    if (event == nullptr)
        return nullptr;
    // An event without a command name gives the script an empty string; null is left for the case
    // where there is no event.
    return MonoStringNew(event->GetCommandName() != nullptr ? event->GetCommandName() : "");
}

void Event_CUSTOM_set_commandName(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    // The converted string is a temporary that lives to the end of this statement, which covers
    // the call.
    if (InputEvent* event = EventOrThrow(self))
        event->SetCommandName(value != nullptr ? MonoStringToStdString(value).c_str() : nullptr);
}

void Event_CUSTOM_Internal_SetNativeEvent(void* record)
{
    // The pointer is cast without a check, so it must really be an InputEvent record. Without a
    // GUI state the call does nothing.
    if (GUIState* state = GetGUIStatePtr())
        state->SetCurrentEventRecord(static_cast<InputEvent*>(record));
}

void Event_CUSTOM_Use(ScriptingObjectPtr self)
{
    if (InputEvent* event = EventOrThrow(self))
        event->Use();
}
} // namespace Tarne
