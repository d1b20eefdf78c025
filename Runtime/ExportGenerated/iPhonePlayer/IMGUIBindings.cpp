/*
 * Connects managed GUI, GUIUtility, GUIStyle and GUIClip calls to the native immediate-mode GUI. A
 * typical call fetches the current GUIState, falls back to a fixed answer or does nothing when
 * there is none, and otherwise hands its arguments on. Managed content goes through
 * ContentFromManaged, which fills one shared GUIContent, so a converted content holds only until
 * the next conversion. Style pointers go through StyleOrThrow before the content is converted. The
 * hot control and the permanent id counter sit in the shared state and work without a GUIState.
 * The conversion buffers and the field-offset cache are plain statics, so these calls must stay on
 * one thread.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/IMGUIBindings.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/ScriptGUIWindows.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Textures/Texture.h"

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace Tarne
{
namespace
{
// Returns a reference, so the getter and the setter of the copy buffer work on the same string.
std::string& SystemCopyBuffer()
{
    // Built on the first call and kept until the process ends, which keeps the returned reference
    // valid.
    static std::string buffer;
    return buffer;
}

// The answer of GetColor without a GUI state; as a tint it leaves colours unchanged.
const ColorRGBAf kWhite(1, 1, 1, 1);

// Null for no text and for empty text.
ScriptingStringPtr ToManaged(const UTF16String* text)
{
    // The cast only changes the pointer type of the managed string that ToManagedString hands
    // back.
    return text != nullptr ? reinterpret_cast<ScriptingStringPtr>(text->ToManagedString()) : nullptr;
}

// The content's field offsets, taken by name once per managed class (known by the vtable every
// object starts with). The runtime's own class and field accessors enter and leave its GC-unsafe
// region and search the fields by name; a label would pay that four times per call. Reference
// fields are read in place: the main thread's stack is scanned conservatively, so the references
// held here stay valid. GUI calls run on the main thread only.
struct ContentFields
{
    // No live object has a null vtable, so the first lookup finds a mismatch and fills the cache.
    MonoVTable* vtable = nullptr;
    // A negative offset stands for a field that is not there; ReferenceField turns it into a null
    // reference.
    int text = -1;
    int tooltip = -1;
    int image = -1;
};

// Holds the offsets of one class at a time. The returned reference points at the static entry, so
// its values change when an object of another class is looked up.
const ContentFields& ContentFieldsOf(MonoObject* content)
{
    static ContentFields cached;
    // Comparing one pointer is the whole cost for content of the same class as last time. Content
    // of two classes in alternation would refill the entry on every call.
    if (content->vtable != cached.vtable)
    {
        // The slow path: three searches by field name, after which the vtable and all three
        // offsets are replaced together, so they describe the same class.
        MonoClass* klass = mono_object_get_class(content);
        cached = {content->vtable, Scripting::FieldOffset(klass, "m_Text"), Scripting::FieldOffset(klass, "m_Tooltip"),
                  Scripting::FieldOffset(klass, "m_Image")};
    }
    return cached;
}

// Reads an object reference at a byte offset counted from the start of the object. The value is a
// plain pointer, kept visible to the collector by being on the stack.
MonoObject* ReferenceField(MonoObject* object, int offset)
{
    // Stays null when the offset is negative, so a missing field reads like an empty one.
    MonoObject* value = nullptr;
    // memcpy reads the pointer without treating the object's bytes as another type, which the
    // aliasing rules would not allow.
    if (offset >= 0)
        std::memcpy(&value, reinterpret_cast<const char*>(object) + offset, sizeof(value));
    return value;
}

// The shared content borrows these buffers, which grow and are reused: a conversion allocates
// nothing once they are long enough.
void CopyManagedString(MonoObject* value, std::vector<uint16_t>& scratch, UTF16String& out)
{
    // The field is known to be a string by its name in ContentFields; nothing here checks the
    // object's type.
    MonoString* text = reinterpret_cast<MonoString*>(value);
    const int length = text != nullptr ? mono_string_length(text) : 0;
    // A null reference and an empty string end up the same way, with no text borrowed.
    if (length <= 0)
    {
        // The output is shared and still refers to the previous content's text, so returning
        // without the release would show the old text on the new control.
        out.Release();
        return;
    }
    // May move the buffer, which leaves an earlier borrow pointing at the old storage; the Borrow
    // below must therefore follow each resize. Shrinking keeps the capacity: after a 40-unit text,
    // a 4-unit text reuses the same memory.
    scratch.resize(size_t(length));
    // Managed strings hold 16-bit units, so the byte count is twice the length: "Play" has 4 units
    // and copies 8 bytes.
    std::memcpy(scratch.data(), mono_string_chars(text), 2 * size_t(length));
    // The length is passed along because the buffer has no terminator.
    out.Borrow(scratch.data(), length);
}

// The one shared native content, overwritten by every conversion; null content is empty.
const GUIContent& ContentFromManaged(ScriptingObjectPtr content)
{
    // Text and tooltip are borrowed at the same time, so each needs its own buffer. They are
    // static because the shared content refers to them after this function returns.
    static std::vector<uint16_t> textUnits, tooltipUnits;
    GUIContent& shared = GetSharedGUIContent();
    if (content == nullptr)
    {
        // All three members are cleared, otherwise a null content would show what the previous
        // call left behind.
        shared.m_Text.Release();
        shared.m_Tooltip.Release();
        shared.m_Image = 0;
        return shared;
    }
    // The content is known to be non-null here, which ContentFieldsOf needs because it reads the
    // vtable straight from the object.
    const ContentFields& fields = ContentFieldsOf(content);
    CopyManagedString(ReferenceField(content, fields.text), textUnits, shared.m_Text);
    CopyManagedString(ReferenceField(content, fields.tooltip), tooltipUnits, shared.m_Tooltip);
    // The content stores the image as an instance id instead of a pointer, with 0 for no image. A
    // reference without a native texture behind it also gives 0.
    const Texture* image = Scripting::ToNativeObject<Texture>(ReferenceField(content, fields.image));
    shared.m_Image = image != nullptr ? image->GetInstanceID() : 0;
    return shared;
}

// Turns the opaque pointer held by the managed style into a native style. After raising the
// exception it still returns null, and its callers test for that before they use the style.
const GUIStyle* StyleOrThrow(void* style)
{
    // Only null is detected; any other value is taken to be the address of a GUIStyle.
    if (style == nullptr)
        Scripting::RaiseNullReferenceException();
    return static_cast<const GUIStyle*>(style);
}

// The pointer to member picks the colour field, so one function serves the tint, background and
// content colours.
void GetColor(ColorRGBAf GUIState::*member, ColorRGBAf* value)
{
    // The output is written in both cases, so the caller never reads an unset colour.
    const GUIState* state = GetGUIStatePtr();
    *value = state != nullptr ? state->*member : kWhite;
}

// Counterpart of GetColor; the value is dropped when there is no state to hold it.
void SetColor(ColorRGBAf GUIState::*member, const ColorRGBAf* value)
{
    if (GUIState* state = GetGUIStatePtr())
        state->*member = *value;
}

// Reads a 32-bit field of the state. The caller chooses the fallback, since not every field has
// zero as its neutral value.
int GetInt(int32_t GUIState::*member, int fallback)
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->*member : fallback;
}

// Stores the value as given; callers with a boolean reduce it to 0 or 1 first.
void SetInt(int32_t GUIState::*member, int value)
{
    if (GUIState* state = GetGUIStatePtr())
        state->*member = value;
}
} // namespace

void GUI_CUSTOM_INTERNAL_get_color(ColorRGBAf* value) { GetColor(&GUIState::m_Color, value); }
void GUI_CUSTOM_INTERNAL_set_color(const ColorRGBAf* value) { SetColor(&GUIState::m_Color, value); }
void GUI_CUSTOM_INTERNAL_get_backgroundColor(ColorRGBAf* value) { GetColor(&GUIState::m_BackgroundColor, value); }
void GUI_CUSTOM_INTERNAL_set_backgroundColor(const ColorRGBAf* value) { SetColor(&GUIState::m_BackgroundColor, value); }
void GUI_CUSTOM_INTERNAL_get_contentColor(ColorRGBAf* value) { GetColor(&GUIState::m_ContentColor, value); }
void GUI_CUSTOM_INTERNAL_set_contentColor(const ColorRGBAf* value) { SetColor(&GUIState::m_ContentColor, value); }
// The state keeps flags as integers, and any non-zero value reads as true.
MonoBoolean GUI_CUSTOM_get_changed() { return GetInt(&GUIState::m_Changed, 0) != 0; }
// Normalises the flag, so a MonoBoolean of 5 is stored as 1.
void GUI_CUSTOM_set_changed(MonoBoolean value) { SetInt(&GUIState::m_Changed, value != 0 ? 1 : 0); }
// The fallback is 1 here, unlike the other flags, so controls count as enabled when there is no
// state.
MonoBoolean GUI_CUSTOM_get_enabled() { return GetInt(&GUIState::m_Enabled, 1) != 0; }
void GUI_CUSTOM_set_enabled(MonoBoolean value) { SetInt(&GUIState::m_Enabled, value != 0 ? 1 : 0); }
// Depth is a plain number and passes through in both directions without normalising.
int GUI_CUSTOM_get_depth() { return GetInt(&GUIState::m_Depth, 0); }
void GUI_CUSTOM_set_depth(int value) { SetInt(&GUIState::m_Depth, value); }

ScriptingStringPtr GUI_CUSTOM_Internal_GetTooltip()
{
    const GUIState* state = GetGUIStatePtr();
    if (state == nullptr)
        return nullptr;
    // The choice depends on whether a mouse tooltip exists, not on its length: an existing but
    // empty one still wins, and ToManaged then gives null without trying the keyboard tooltip.
    return ToManaged(state->m_MouseTooltip ? state->m_MouseTooltip.get() : state->m_KeyboardTooltip.get());
}

void GUI_CUSTOM_Internal_SetTooltip(ScriptingStringPtr value)
{
    GUIState* state = GetGUIStatePtr();
    if (state == nullptr)
        return;
    // Null removes both tooltips, so the getter then has neither to choose from and returns null.
    if (value == nullptr)
    {
        state->m_MouseTooltip.reset();
        state->m_KeyboardTooltip.reset();
        return;
    }
    // Borrowed for the copies the state makes: the units stay as the script wrote them.
    UTF16String text;
    // The borrow refers to the managed string's own characters and must not outlive this call.
    text.BorrowManagedString(reinterpret_cast<ScriptingObjectPtr>(value));
    state->SetMouseTooltip(text);
    state->SetKeyboardTooltip(text);
}

// Looks at the mouse tooltip alone, without the keyboard fallback of Internal_GetTooltip.
ScriptingStringPtr GUI_CUSTOM_Internal_GetMouseTooltip()
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? ToManaged(state->m_MouseTooltip.get()) : nullptr;
}

// The converted name is a temporary that lives until the call returns, so the state has to copy
// whatever it keeps.
void GUI_CUSTOM_SetNextControlName(ScriptingStringPtr name)
{
    if (GUIState* state = GetGUIStatePtr())
        state->SetNextControlName(name != nullptr ? MonoStringToStdString(name).c_str() : nullptr);
}

// Without a state the script receives an empty string instead of null.
ScriptingStringPtr GUI_CUSTOM_GetNameOfFocusedControl()
{
    const GUIState* state = GetGUIStatePtr();
    return MonoStringNew(state != nullptr ? state->GetNameOfFocusedControl() : std::string());
}

// As with SetNextControlName, the name is valid only during the call; a null name is passed on as
// a null pointer.
void GUI_CUSTOM_FocusControl(ScriptingStringPtr name)
{
    if (GUIState* state = GetGUIStatePtr())
        FocusControl(*state, name != nullptr ? MonoStringToStdString(name).c_str() : nullptr);
}

// Without a state the id comes from the permanent counter, so it still differs from other ids
// drawn there. With the counter at 7 the call returns 7 and leaves 8.
int GUIUtility_CUSTOM_GetControlID(int hint, int focusType)
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetControlID(hint, focusType) : GetGUISharedState().nextPermanentID++;
}

// The rectangle is read only when a state exists; the fallback takes the next permanent id, like
// GetControlID.
int GUIUtility_CUSTOM_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focusType, const Rectf* rect)
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetControlID(hint, focusType, *rect, true)
                            : GetGUISharedState().nextPermanentID++;
}

// Draws from the same counter as the two fallbacks above, so all three share one sequence.
int GUIUtility_CUSTOM_GetPermanentControlID()
{
    return GetGUISharedState().nextPermanentID++;
}

// The hot control belongs to the shared state, so it can be read and set even when there is no
// GUIState.
int GUIUtility_CUSTOM_Internal_GetHotControl()
{
    return GetGUISharedState().hotControl;
}

void GUIUtility_CUSTOM_Internal_SetHotControl(int value)
{
    GetGUISharedState().hotControl = value;
}

// Keyboard focus belongs to the GUIState, unlike the hot control: without a state it reads 0 and a
// write is lost.
int GUIUtility_CUSTOM_get_keyboardControl() { return GetInt(&GUIState::m_KeyboardControl, 0); }
void GUIUtility_CUSTOM_set_keyboardControl(int value) { SetInt(&GUIState::m_KeyboardControl, value); }

// The flag is kept by the GUI manager, so it needs a manager but no GUIState.
void GUIUtility_CUSTOM_SetDidGUIWindowsEatLastEvent(MonoBoolean value)
{
    if (GUIManager* manager = GetGUIManager())
        manager->SetDidGUIWindowsEatLastEvent(value != 0);
}

// Read-only for scripts: this binding has no setter, while mouseUsed below has both.
int GUIUtility_CUSTOM_Internal_GetGUIDepth() { return GetInt(&GUIState::m_GUIDepth, 0); }
MonoBoolean GUIUtility_CUSTOM_get_mouseUsed() { return GetInt(&GUIState::m_MouseUsed, 0) != 0; }
void GUIUtility_CUSTOM_set_mouseUsed(MonoBoolean value) { SetInt(&GUIState::m_MouseUsed, value != 0 ? 1 : 0); }

MonoBoolean GUIUtility_CUSTOM_get_hasModalWindow()
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr && HasModalWindow(*state);
}

ScriptingStringPtr GUIUtility_CUSTOM_get_systemCopyBuffer()
{
    return MonoStringNew(std::string(SystemCopyBuffer()));
}

void GUIUtility_CUSTOM_set_systemCopyBuffer(ScriptingStringPtr text)
{
    // Replaces the whole buffer; the text is stored as a native string and does not keep the
    // managed one alive.
    SystemCopyBuffer() = text != nullptr ? MonoStringToStdString(text) : std::string();
}

// The flag lives in the input manager and reads false when there is none.
MonoBoolean GUIUtility_CUSTOM_get_textFieldInput()
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->textFieldInput;
}

void GUIUtility_CUSTOM_set_textFieldInput(MonoBoolean value)
{
    if (InputManager* input = GetInputManager())
        input->textFieldInput = value != 0;
}

void GUIUtility_CUSTOM_UpdateUndoName() {}

void GUIUtility_CUSTOM_Internal_ExitGUI() {}

// The second argument is ignored. The skin is remembered by instance id, not by pointer, so a skin
// that has since been destroyed is noticed and loaded again.
ScriptingObjectPtr GUIUtility_CUSTOM_Internal_LoadSkin(int skinMode, ScriptingObjectPtr)
{
    // Entry 0 holds the built-in skin; the other modes are never filled and answer null.
    static std::array<int, 3> skins;
    static std::once_flag cleared;
    std::call_once(cleared, [] { skins.fill(0); });
    constexpr int kMonoBehaviourClassID = 114;
    // Runs before the mode is checked, so a call with any mode can trigger the load of the
    // built-in skin.
    if (Object::FindObjectInIDMap(skins[0]) == nullptr)
    {
        // If the resource is not found the entry becomes 0, and the next call tries again.
        Object* builtin = GetBuiltinResourceManager().GetResource(kMonoBehaviourClassID, "GameSkin/GameSkin.guiskin");
        skins[0] = builtin != nullptr ? builtin->GetInstanceID() : 0;
    }
    // Modes 0 to 2 pass. Mode 3 or a negative mode returns null here, before it could index
    // outside the array.
    if (skinMode < 0 || skinMode >= int(skins.size()))
        return nullptr;
    // Looks the id up afresh, so the object is one that exists now; entries 1 and 2 still hold 0.
    Object* skin = Object::FindObjectInIDMap(skins[size_t(skinMode)]);
    return skin != nullptr ? skin->GetCachedScriptingObject() : nullptr;
}

// A fixed answer that does not depend on the GUI state.
MonoBoolean GUI_CUSTOM_get_usePageScrollbars()
{
    return true;
}

void GUI_CUSTOM_InternalRepaintEditorWindow() {}

float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed()
{
    return 2.0f;
}

// The window keeps strong references to the function, skin and style until it is declared again
// or goes; outside a GUI pass nothing is declared and the rectangle comes back as given.
Rectf GUI_CUSTOM_INTERNAL_CALL_DoWindow(int id, const Rectf* clientRect, ScriptingObjectPtr function, ScriptingObjectPtr title,
                                       ScriptingObjectPtr style, ScriptingObjectPtr skin, MonoBoolean forceRectOnLayout)
{
    GUIState* state = GetGUIStatePtr();
    // Returns before TakeScriptWindowObjects, so no strong references are taken for a window that
    // is not declared.
    if (state == nullptr)
        return *clientRect;
    return DoWindow(*state, id, *clientRect, TakeScriptWindowObjects(function, skin, style), ContentFromManaged(title),
                    forceRectOnLayout != 0, false);
}

// Same path as DoWindow, with two differences: the rectangle is forced on layout without asking
// the script, and the last flag is true, which makes the window modal.
Rectf GUI_CUSTOM_INTERNAL_CALL_DoModalWindow(int id, const Rectf* clientRect, ScriptingObjectPtr function,
                                            ScriptingObjectPtr content, ScriptingObjectPtr style, ScriptingObjectPtr skin)
{
    GUIState* state = GetGUIStatePtr();
    if (state == nullptr)
        return *clientRect;
    return DoWindow(*state, id, *clientRect, TakeScriptWindowObjects(function, skin, style), ContentFromManaged(content),
                    true, true);
}

void GUI_CUSTOM_INTERNAL_CALL_DragWindow(const Rectf* position)
{
    if (GUIState* state = GetGUIStatePtr())
        DragWindow(*state, *position);
}

void GUI_CUSTOM_BringWindowToFront(int id)
{
    if (GUIState* state = GetGUIStatePtr())
        BringWindowToFront(*state, id);
}

void GUI_CUSTOM_BringWindowToBack(int id)
{
    if (GUIState* state = GetGUIStatePtr())
        BringWindowToBack(*state, id);
}

void GUI_CUSTOM_FocusWindow(int id)
{
    if (GUIState* state = GetGUIStatePtr())
        FocusWindow(*state, id);
}

void GUI_CUSTOM_UnfocusWindow()
{
    // Unfocusing is focusing id -1, so it goes through the same state check as FocusWindow.
    GUI_CUSTOM_FocusWindow(-1);
}

void GUI_CUSTOM_Internal_BeginWindows()
{
    if (GUIState* state = GetGUIStatePtr())
        BeginWindows(*state, false, true);
}

void GUI_CUSTOM_Internal_EndWindows()
{
    if (GUIState* state = GetGUIStatePtr())
        EndWindows(*state, true);
}

Rectf GUILayoutUtility_CUSTOM_Internal_GetWindowRect(int id)
{
    GUIState* state = GetGUIStatePtr();
    // Without a state the rectangle is empty, whereas DoWindow returns the one it was given.
    return state != nullptr ? GetWindowRect(*state, id) : Rectf(0, 0, 0, 0);
}

void GUILayoutUtility_CUSTOM_INTERNAL_CALL_Internal_MoveWindow(int id, const Rectf* rect)
{
    if (GUIState* state = GetGUIStatePtr())
        MoveWindow(*state, id, *rect);
}

void GUI_CUSTOM_INTERNAL_CALL_DoLabel(const Rectf* position, ScriptingObjectPtr content, void* style)
{
    // The style is checked before the state, so a null style raises the exception even when there
    // is no GUI state.
    const GUIStyle* native = StyleOrThrow(style);
    GUIState* state = GetGUIStatePtr();
    // The content is converted only after both checks, so a call that draws nothing leaves the
    // shared content alone.
    if (native != nullptr && state != nullptr)
        DoLabel(*state, *position, ContentFromManaged(content), *native);
}

MonoBoolean GUI_CUSTOM_INTERNAL_CALL_DoButton(const Rectf* position, ScriptingObjectPtr content, void* style)
{
    const GUIStyle* native = StyleOrThrow(style);
    GUIState* state = GetGUIStatePtr();
    // Short-circuit evaluation keeps the order: without a style or a state nothing is converted or
    // drawn, and the button reports no click.
    return native != nullptr && state != nullptr && DoButton(*state, *position, ContentFromManaged(content), *native);
}

MonoBoolean GUI_CUSTOM_INTERNAL_CALL_DoToggle(const Rectf* position, int id, MonoBoolean value,
                                              ScriptingObjectPtr content, void* style)
{
    const GUIStyle* native = StyleOrThrow(style);
    GUIState* state = GetGUIStatePtr();
    // Returns the value it was given, so a toggle that cannot run keeps its setting and does not
    // flip to false.
    if (native == nullptr || state == nullptr)
        return value;
    return DoToggle(*state, *position, id, value != 0, ContentFromManaged(content), *native);
}

// Passes a control id and lets DrawWithId work from it, while Internal_Draw below takes the hover,
// active and focus flags from the script.
void GUIStyle_CUSTOM_INTERNAL_CALL_Internal_Draw2(void* style, const Rectf* position, ScriptingObjectPtr content,
                                                  int controlID, MonoBoolean on)
{
    const GUIStyle* native = StyleOrThrow(style);
    GUIState* state = GetGUIStatePtr();
    if (native != nullptr && state != nullptr)
        native->DrawWithId(*state, *position, ContentFromManaged(content), controlID, on != 0);
}

void GUIStyle_CUSTOM_Internal_Draw(ScriptingObjectPtr content, const StyleDrawArguments* arguments)
{
    // The style pointer travels inside the record, so the record itself must be non-null before
    // the style can be checked.
    const GUIStyle* native = StyleOrThrow(arguments->style);
    GUIState* state = GetGUIStatePtr();
    if (native != nullptr && state != nullptr)
        native->DrawWithFlags(*state, arguments->position, ContentFromManaged(content), arguments->hover != 0,
                              arguments->active != 0, arguments->on != 0, arguments->keyboardFocus != 0);
}

void GUIStyle_CUSTOM_Internal_DrawWithTextSelection(ScriptingObjectPtr content,
                                                    const StyleDrawWithTextSelectionArguments* arguments)
{
    // The record stores the flags after the colours while the call takes them before the selection
    // range; reading the fields by name keeps the two orders apart.
    const GUIStyle* native = StyleOrThrow(arguments->style);
    GUIState* state = GetGUIStatePtr();
    if (native != nullptr && state != nullptr)
        native->DrawWithTextSelection(*state, arguments->position, ContentFromManaged(content), arguments->hover != 0,
                                      arguments->active != 0, arguments->on != 0, arguments->keyboardFocus != 0,
                                      arguments->composition != 0, arguments->first, arguments->last,
                                      arguments->cursorColor, arguments->selectionColor);
}

// Comes from the GUI manager, not from a style or the GUI state; 0 when there is no manager.
float GUIStyle_CUSTOM_Internal_GetCursorFlashOffset()
{
    const GUIManager* manager = GetGUIManager();
    return manager != nullptr ? manager->GetCursorFlashReferenceTime() : 0.0f;
}

// The index is passed on unchanged, so its range is for the style's DrawCursor to deal with.
void GUIStyle_CUSTOM_INTERNAL_CALL_Internal_DrawCursor(void* style, const Rectf* position, ScriptingObjectPtr content,
                                                       int index, const ColorRGBAf* color)
{
    const GUIStyle* native = StyleOrThrow(style);
    GUIState* state = GetGUIStatePtr();
    if (native != nullptr && state != nullptr)
        native->DrawCursor(*state, *position, ContentFromManaged(content), index, *color);
}

void GUIStyle_CUSTOM_SetDefaultFont(ScriptingObjectPtr font)
{
    // The default font is kept as an instance id, and a reference without a native font gives 0
    // just like null.
    const Font* native = Scripting::ToNativeObject<Font>(font);
    GUIStyle::SetDefaultFont(native != nullptr ? native->GetInstanceID() : 0);
}

void GUIStyle_CUSTOM_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* style, const Rectf* position,
                                                                   ScriptingObjectPtr content, int index, Vector2f* ret)
{
    // Measuring needs only the style, so this and the measuring calls below work without a GUI
    // state. The result is written even for a null style.
    const GUIStyle* native = StyleOrThrow(style);
    *ret = native != nullptr ? native->CursorPixelPosition(*position, ContentFromManaged(content), index) : Vector2f(0, 0);
}

// The reverse of GetCursorPixelPosition: from a point to a string index, with 0 when the style is
// null.
int GUIStyle_CUSTOM_INTERNAL_CALL_Internal_GetCursorStringIndex(void* style, const Rectf* position,
                                                                ScriptingObjectPtr content, const Vector2f* point)
{
    const GUIStyle* native = StyleOrThrow(style);
    return native != nullptr ? native->CursorStringIndex(*position, ContentFromManaged(content), *point) : 0;
}

void GUIStyle_CUSTOM_Internal_CalcSize(void* style, ScriptingObjectPtr content, Vector2f* ret)
{
    const GUIStyle* native = StyleOrThrow(style);
    *ret = native != nullptr ? native->CalcSize(ContentFromManaged(content)) : Vector2f(0, 0);
}

float GUIStyle_CUSTOM_Internal_CalcHeight(void* style, ScriptingObjectPtr content, float width)
{
    // The height depends on the given width, which the native style receives together with the
    // content.
    const GUIStyle* native = StyleOrThrow(style);
    return native != nullptr ? native->CalcHeight(ContentFromManaged(content), width) : 0.0f;
}

void GUIStyle_CUSTOM_Internal_CalcMinMaxWidth(void* style, ScriptingObjectPtr content, float* minWidth, float* maxWidth)
{
    const GUIStyle* native = StyleOrThrow(style);
    *minWidth = *maxWidth = 0.0f;
    // Both widths were set to zero first, so the script reads defined values even when the style
    // is null; otherwise the style overwrites them through references.
    if (native != nullptr)
        native->CalcMinMaxWidth(ContentFromManaged(content), *minWidth, *maxWidth);
}

// Each push needs a matching GUIClip_CUSTOM_Pop. Without a state both do nothing, so a pair made
// then stays balanced.
void GUIClip_CUSTOM_INTERNAL_CALL_Push(const Rectf* screenRect, const Vector2f* scrollOffset,
                                       const Vector2f* renderOffset, MonoBoolean resetOffset)
{
    if (GUIState* state = GetGUIStatePtr())
        state->m_ClipStack.Push(state->GetCurrentEvent(), *screenRect, *scrollOffset, *renderOffset, resetOffset != 0);
}

void GUIClip_CUSTOM_Pop()
{
    if (GUIState* state = GetGUIStatePtr())
        state->m_ClipStack.Pop(state->GetCurrentEvent());
}

// Without a state the answer is the zero point, not the input, so it cannot be taken for a
// converted position.
Vector2f GUIClip_CUSTOM_INTERNAL_CALL_Unclip_Vector2(const Vector2f* pos)
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->m_ClipStack.Unclip(*pos) : Vector2f(0, 0);
}

Rectf GUIClip_CUSTOM_INTERNAL_CALL_Unclip_Rect(const Rectf* rect)
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->m_ClipStack.Unclip(*rect) : Rectf(0, 0, 0, 0);
}

// Goes the other way from Unclip, from an absolute position to one relative to the current clip.
Vector2f GUIClip_CUSTOM_INTERNAL_CALL_Clip_Vector2(const Vector2f* absolutePos)
{
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->m_ClipStack.Clip(*absolutePos) : Vector2f(0, 0);
}

Matrix4x4f GUIClip_CUSTOM_GetMatrix()
{
    const GUIState* state = GetGUIStatePtr();
    if (state != nullptr)
        return state->m_ClipStack.GetMatrix();
    // The fallback is the identity because it leaves points where they are; a matrix of zeros
    // would move every point to the origin.
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

// The matrix goes in together with the current event, as Push and Pop do it.
void GUIClip_CUSTOM_INTERNAL_CALL_SetMatrix(const Matrix4x4f* m)
{
    if (GUIState* state = GetGUIStatePtr())
        state->m_ClipStack.SetMatrix(state->GetCurrentEvent(), *m);
}
} // namespace Tarne
