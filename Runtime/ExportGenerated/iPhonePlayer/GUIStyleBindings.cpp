/*
 * Lets managed GUIStyle and GUIStyleState objects work on native records that they hold through a
 * handle. Init sets up the record, the accessors resolve it through StyleOrThrow or StateOrThrow,
 * and Cleanup ends its life. An accessor that finds no record returns zero, false or null, or
 * writes nothing. The state and offset pointers handed out here point into the style record, so
 * they are valid only as long as that record.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GUIStyleBindings.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ExportGenerated/iPhonePlayer/HandleRecords.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Textures/Texture2D.h"

namespace Tarne
{
namespace
{
GUIStyle* StyleOrThrow(ScriptingObjectPtr self)
{
    return HandleRecordOrThrow<GUIStyle>(self);
}

GUIStyleState* StateOrThrow(ScriptingObjectPtr self)
{
    return HandleRecordOrThrow<GUIStyleState>(self);
}

// GetRectOffsetPtr and AssignRectOffset share this mapping, so index 2 means the padding for both.
// An index outside it raises the exception and gives null, which callers have to pass on or stop
// at.
RectOffset* Offset(GUIStyle& style, int index)
{
    switch (index)
    {
    case 0: return &style.m_Border;
    case 1: return &style.m_Margin;
    case 2: return &style.m_Padding;
    case 3: return &style.m_Overflow;
    default:
        Scripting::RaiseIndexOutOfRangeException("GUIStyle offset index %d is outside 0-3", index);
        return nullptr;
    }
}
} // namespace

void GUIStyle_CUSTOM_Init(ScriptingObjectPtr self)
{
    InitHandleRecord<GUIStyle>(self);
}

void GUIStyle_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    CleanupHandleRecord<GUIStyle>(self);
}

ScriptingStringPtr GUIStyle_CUSTOM_get_name(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    // A missing record gives a null string, not an empty one.
    return style != nullptr ? MonoStringNew(style->m_Name) : nullptr;
}

void GUIStyle_CUSTOM_set_name(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    // A null string is stored as an empty name.
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_Name = value != nullptr ? MonoStringToStdString(value) : std::string();
}

void* GUIStyle_CUSTOM_GetStyleStatePtr(ScriptingObjectPtr self, int index)
{
    GUIStyle* style = StyleOrThrow(self);
    if (style == nullptr)
        return nullptr;
    // Negative indexes are caught as well as those past the end. The message spells out 0-7, so it
    // has to change together with kStateCount.
    if (index < 0 || index >= GUIStyle::kStateCount)
    {
        Scripting::RaiseIndexOutOfRangeException("GUIStyle state index %d is outside 0-7", index);
        return nullptr;
    }
    // This is the address of the state inside the style, not a copy: writes through it change the
    // style, and it dangles once the style is cleaned up.
    return &style->m_States[index];
}

void* GUIStyle_CUSTOM_GetRectOffsetPtr(ScriptingObjectPtr self, int index)
{
    GUIStyle* style = StyleOrThrow(self);
    return style != nullptr ? Offset(*style, index) : nullptr;
}

void GUIStyle_CUSTOM_AssignRectOffset(ScriptingObjectPtr self, int index, void* source)
{
    GUIStyle* style = StyleOrThrow(self);
    if (style == nullptr)
        return;
    // The index is checked before the source, so a bad index with a null source raises only the
    // index exception.
    RectOffset* target = Offset(*style, index);
    if (target == nullptr)
        return;
    // The offset is copied by value below; the source is not kept, and later changes to it do not
    // reach this style.
    if (source == nullptr)
    {
        Scripting::RaiseNullReferenceException();
        return;
    }
    *target = *static_cast<const RectOffset*>(source);
}

int GUIStyle_CUSTOM_get_imagePosition(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    return style != nullptr ? style->m_ImagePosition : 0;
}

void GUIStyle_CUSTOM_set_alignment(ScriptingObjectPtr self, int value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_Alignment = value;
}

MonoBoolean GUIStyle_CUSTOM_get_wordWrap(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    return style != nullptr && style->m_WordWrap;
}

void GUIStyle_CUSTOM_set_wordWrap(ScriptingObjectPtr self, MonoBoolean value)
{
    // Any non-zero byte from managed code counts as true.
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_WordWrap = value != 0;
}

void GUIStyle_CUSTOM_INTERNAL_get_contentOffset(ScriptingObjectPtr self, Vector2f* value)
{
    // The out value is written in both cases, so the caller reads (0, 0) when there is no record.
    const GUIStyle* style = StyleOrThrow(self);
    *value = style != nullptr ? style->m_ContentOffset : Vector2f(0, 0);
}

void GUIStyle_CUSTOM_INTERNAL_set_contentOffset(ScriptingObjectPtr self, const Vector2f* value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_ContentOffset = *value;
}

void GUIStyle_CUSTOM_INTERNAL_set_Internal_clipOffset(ScriptingObjectPtr self, const Vector2f* value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_ClipOffset = *value;
}

float GUIStyle_CUSTOM_get_fixedWidth(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    return style != nullptr ? style->m_FixedWidth : 0.0f;
}

float GUIStyle_CUSTOM_get_fixedHeight(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    return style != nullptr ? style->m_FixedHeight : 0.0f;
}

void GUIStyle_CUSTOM_set_fixedHeight(ScriptingObjectPtr self, float value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_FixedHeight = value;
}

MonoBoolean GUIStyle_CUSTOM_get_stretchWidth(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    return style != nullptr && style->m_StretchWidth;
}

void GUIStyle_CUSTOM_set_stretchWidth(ScriptingObjectPtr self, MonoBoolean value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_StretchWidth = value != 0;
}

MonoBoolean GUIStyle_CUSTOM_get_stretchHeight(ScriptingObjectPtr self)
{
    const GUIStyle* style = StyleOrThrow(self);
    return style != nullptr && style->m_StretchHeight;
}

void GUIStyle_CUSTOM_set_stretchHeight(ScriptingObjectPtr self, MonoBoolean value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_StretchHeight = value != 0;
}

float GUIStyle_CUSTOM_Internal_GetLineHeight(void* style)
{
    // The argument is the native pointer itself, not a managed object, so no handle is resolved
    // and null is tested here. A non-null value must point to a live GUIStyle.
    if (style == nullptr)
    {
        Scripting::RaiseNullReferenceException();
        return 0.0f;
    }
    return static_cast<const GUIStyle*>(style)->GetLineHeight();
}

void GUIStyle_CUSTOM_set_fontSize(ScriptingObjectPtr self, int value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_FontSize = value;
}

void GUIStyle_CUSTOM_set_fontStyle(ScriptingObjectPtr self, int value)
{
    if (GUIStyle* style = StyleOrThrow(self))
        style->m_FontStyle = value;
}

// Sets up a record that belongs to this managed state. States reached through
// GUIStyle_CUSTOM_GetStyleStatePtr are parts of their style instead and live and die with it.
void GUIStyleState_CUSTOM_Init(ScriptingObjectPtr self)
{
    InitHandleRecord<GUIStyleState>(self);
}

void GUIStyleState_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    CleanupHandleRecord<GUIStyleState>(self);
}

void GUIStyleState_CUSTOM_set_background(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    if (GUIStyleState* state = StateOrThrow(self))
    {
        const Texture2D* texture = Scripting::ToNativeObject<Texture2D>(value);
        // The state keeps the texture's instance ID, not a pointer; 0 means no background.
        state->background = texture != nullptr ? texture->GetInstanceID() : 0;
    }
}

void GUIStyleState_CUSTOM_INTERNAL_set_textColor(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    if (GUIStyleState* state = StateOrThrow(self))
        state->textColor = *value;
}
} // namespace Tarne
