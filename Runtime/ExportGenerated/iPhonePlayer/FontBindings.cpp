/*
 * Bridges the managed Font class to the native Font. The exported calls resolve the managed self
 * first, return a neutral result or do nothing when that gives null, and otherwise read or write
 * the native font. Font names and character records cross as Mono arrays that are built or read
 * element by element, with ManagedCharacterInfo as the layout of a character record. In the other
 * direction, InstallFontScriptCallback registers a function that calls the managed rebuild method
 * on the font's managed object.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/FontBindings.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/UTF16String.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/Assets/Material.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
Font* Self(ScriptingObjectPtr self)
{
    return Scripting::ToNativeObjectOrThrow<Font>(self);
}

// Has the signature that SetFontRebuildScriptCallback takes. A missing managed object or a missing
// managed method ends the call without an error.
void InvokeRebuildCallback(Font& font)
{
    ScriptingObjectPtr managed = Scripting::GetOrCreateManagedObject(&font);
    ScriptingMethod* method = Scripting::GetCommonMethod(kCommonFontTextureRebuildCallback);
    if (managed == nullptr || method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.object = managed;
    invocation.logContextInstanceID = font.GetInstanceID();
    invocation.Invoke();
}
} // namespace

void InstallFontScriptCallback()
{
    SetFontRebuildScriptCallback(&InvokeRebuildCallback);
}

ScriptingObjectPtr Font_CUSTOM_get_material(ScriptingObjectPtr self)
{
    Font* font = Self(self);
    Material* material = font != nullptr ? font->GetMaterial() : nullptr;
    return material != nullptr ? Scripting::GetOrCreateManagedObject(material) : nullptr;
}

void Font_CUSTOM_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    // The class is not checked: the reference holds whatever object was given.
    if (Font* font = Self(self))
    {
        Object* object = Scripting::ToNativeObjectOfClass(material, Object::kClassID);
        // The reference is kept as an instance ID rather than a pointer; 0 stands for no material,
        // so assigning null clears it.
        font->MaterialReference().SetInstanceID(object != nullptr ? object->GetInstanceID() : 0);
    }
}

MonoBoolean Font_CUSTOM_HasCharacter(ScriptingObjectPtr self, uint16_t c)
{
    Font* font = Self(self);
    return font != nullptr && font->HasCharacter(c, 0, 0);
}

ScriptingArrayPtr Font_CUSTOM_get_fontNames(ScriptingObjectPtr self)
{
    Font* font = Self(self);
    if (font == nullptr)
        return nullptr;
    const std::vector<std::string>& names = font->GetFontNames();
    // A font without names gives an empty array, so null is not the answer for "no names". The
    // strings are stored with mono_array_setref, which tells the collector about each new
    // reference.
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), names.size());
    for (size_t i = 0; array != nullptr && i < names.size(); ++i)
        mono_array_setref(array, i, MonoStringNew(names[i]));
    return array;
}

void Font_CUSTOM_set_fontNames(ScriptingObjectPtr self, ScriptingArrayPtr names)
{
    Font* font = Self(self);
    if (font == nullptr)
        return;
    std::vector<std::string> list;
    // A null array counts as an empty one, so assigning null replaces the names with an empty
    // list.
    const size_t count = names != nullptr ? mono_array_length(names) : 0;
    for (size_t i = 0; i < count; ++i)
        list.push_back(MonoStringToStdString(mono_array_get(names, MonoString*, i)));
    font->SetFontNames(list);
}

ScriptingArrayPtr Font_CUSTOM_get_characterInfo(ScriptingObjectPtr self)
{
    Font* font = Self(self);
    if (font == nullptr)
        return nullptr;
    const std::vector<CharacterInfo>& rects = font->GetCharacterRects();
    MonoArray* array = mono_array_new(mono_domain_get(), Scripting::GetCommonClass(kCommonCharacterInfo), rects.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const CharacterInfo& r = rects[i];
        // Elements lie inline in the array, so the struct size is the stride: element 2 starts 104
        // bytes after element 0. The struct holds no managed references, which is why a plain
        // store is enough here and no write barrier is used.
        auto* out = reinterpret_cast<ManagedCharacterInfo*>(mono_array_addr_with_size(array, sizeof(ManagedCharacterInfo), i));
        *out = {int32_t(r.index), r.uv, r.vert, r.width, r.size, int32_t(r.style), MonoBoolean(r.flipped)};
    }
    return array;
}

void Font_CUSTOM_set_characterInfo(ScriptingObjectPtr self, ScriptingArrayPtr infos)
{
    Font* font = Self(self);
    if (font == nullptr)
        return;
    const size_t count = infos != nullptr ? mono_array_length(infos) : 0;
    // The records start out default-constructed, so a native field without a managed counterpart
    // keeps its initial value. A null array gives an empty set.
    std::vector<CharacterInfo> records(count);
    for (size_t i = 0; i < count; ++i)
    {
        const auto* in = reinterpret_cast<const ManagedCharacterInfo*>(
            mono_array_addr_with_size(infos, sizeof(ManagedCharacterInfo), i));
        CharacterInfo& r = records[i];
        r.index = uint32_t(in->index);
        r.uv = in->uv;
        r.vert = in->vert;
        r.width = in->width;
        r.size = in->size;
        r.style = uint32_t(in->style);
        // Only the lowest bit counts: 1 and 3 read as true, 2 reads as false.
        r.flipped = (in->flipped & 1) != 0;
    }
    font->SetCharacterInfos(records);
}

void Font_CUSTOM_RequestCharactersInTexture(ScriptingObjectPtr self, ScriptingStringPtr characters, int size, int style)
{
    Font* font = Self(self);
    if (font == nullptr)
        return;
    // The converted text is a local buffer that is passed on as pointer and length, so it has to
    // live until RequestCharacters returns.
    const UTF16String text(MonoStringToStdString(characters).c_str());
    font->RequestCharacters(text.text, text.length, size, uint32_t(style), {});
}

MonoBoolean Font_CUSTOM_GetCharacterInfo(ScriptingObjectPtr self, uint16_t ch, ManagedCharacterInfo* info, int size,
                                         int style)
{
    Font* font = Self(self);
    // Only a character already in the texture at this size and style is described. On false, *info
    // is left as the caller passed it.
    if (font == nullptr || !font->HasCharacterInTexture(ch, size, uint32_t(style)))
        return false;
    info->index = ch;
    info->size = size;
    info->style = style;
    bool flipped = false;
    // The two rectangles are filled in place; the flag goes through a local bool because the
    // managed field is a MonoBoolean.
    font->GetCharacterRenderInfo(ch, size, uint32_t(style), info->vert, info->uv, flipped);
    info->flipped = flipped;
    info->width = font->GetCharacterWidth(ch, size, uint32_t(style));
    return true;
}
} // namespace Tarne
