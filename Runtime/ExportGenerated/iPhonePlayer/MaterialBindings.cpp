/*
 * Lets scripts read and change materials and the material slots of renderers. A call first
 * resolves the managed wrapper to its native object, then turns a property name into an id where
 * one is given, and finally forwards to the native class, wrapping returned objects again for the
 * scripts. Name conversion tries a stack buffer first and falls back to a heap copy made by Mono.
 * The array getters and setters of a renderer share two helpers, so the shared and instanced
 * variants differ just in how a slot is read.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/MaterialBindings.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>

namespace Tarne
{
namespace
{
// Size of the stack buffer in bytes, including the terminating zero, so 255 bytes of text fit.
constexpr int kStackNameBytes = 256;

// UTF-16 to UTF-8 into `out` (room for `capacity` bytes and a terminating zero); false when the text
// does not fit or holds an unpaired surrogate.
bool EncodeUtf8(const mono_unichar2* text, int length, char* out, int capacity)
{
    int used = 0;
    const auto put = [&](uint32_t byte) {
        // The last byte stays reserved, so the terminating zero written at the end always has
        // room.
        if (used >= capacity - 1)
            return false;
        out[used++] = char(byte);
        return true;
    };
    for (int i = 0; i < length; ++i)
    {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            // A high surrogate must be followed by a low one. The length test comes first, so the
            // next unit is not read past the end of the text.
            if (i + 1 >= length || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            // Joins the pair into one code point and steps over its second unit. D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[++i]) - 0xDC00);
        }
        else if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        bool fits = true;
        // The code point's size decides whether it takes one, two, three or four bytes; U+00E9
        // becomes C3 A9. The && chain stops at the first byte that does not fit.
        if (c < 0x80)
            fits = put(c);
        else if (c < 0x800)
            fits = put(0xC0 | (c >> 6)) && put(0x80 | (c & 0x3F));
        else if (c < 0x10000)
            fits = put(0xE0 | (c >> 12)) && put(0x80 | ((c >> 6) & 0x3F)) && put(0x80 | (c & 0x3F));
        else
            fits = put(0xF0 | (c >> 18)) && put(0x80 | ((c >> 12) & 0x3F)) && put(0x80 | ((c >> 6) & 0x3F)) &&
                   put(0x80 | (c & 0x3F));
        // The buffer may already hold part of the text, without a terminating zero, so callers
        // must not use it after a false result.
        if (!fits)
            return false;
    }
    out[used] = '\0';
    return true;
}

// Callers still test the result for null, so nothing is done on a material that could not be
// resolved.
Material* Self(ScriptingObjectPtr self)
{
    return Scripting::ToNativeObjectOrThrow<Material>(self);
}

// Gives null when the managed class of materials is not available, which callers pass on as the
// result.
ScriptingArrayPtr NewMaterialArray(int count)
{
    ScriptingClassPtr klass = Scripting::ClassForClassID(Material::kClassID);
    return klass != nullptr ? mono_array_new(mono_domain_get(), klass, uintptr_t(count)) : nullptr;
}

// One element per slot: the wrapper of what `material` gives for it, null for none.
template <class MaterialAt>
ScriptingArrayPtr MaterialArray(ScriptingObjectPtr self, MaterialAt&& material)
{
    Renderer* renderer = Scripting::ToNativeObjectOrThrow<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    const int count = renderer->GetMaterialCount();
    ScriptingArrayPtr array = NewMaterialArray(count);
    // The null test on the array sits in the loop condition, so a failed creation skips the
    // filling and null is returned.
    for (int i = 0; array != nullptr && i < count; ++i)
    {
        Material* element = material(*renderer, i);
        mono_array_setref(array, i, element != nullptr ? Scripting::GetOrCreateManagedObject(element) : nullptr);
    }
    return array;
}

// Replaces the renderer's whole slot list: the count becomes the array's length, so surplus slots
// go away and an empty array leaves none. Elements that resolve to no native material are stored
// as null.
void StoreMaterials(ScriptingObjectPtr self, ScriptingArrayPtr materials)
{
    Renderer* renderer = Scripting::ToNativeObjectOrThrow<Renderer>(self);
    if (renderer == nullptr)
        return;
    // Checked before the length is read and before the renderer is touched, so a null array leaves
    // the existing materials in place.
    if (materials == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("material array is null");
        return;
    }
    const int count = int(mono_array_length(materials));
    renderer->SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer->SetMaterial(i, Scripting::ToNativeObject<Material>(mono_array_get(materials, MonoObject*, i)));
}
} // namespace

int ScriptingStringToPropertyID(ScriptingStringPtr name)
{
    if (name == nullptr)
        return FastPropertyName::kNotInitialized;
    FastPropertyName id;
    const int length = mono_string_length(name);
    char buffer[kStackNameBytes];
    // Each UTF-16 unit needs at least one UTF-8 byte, so 256 or more units can never fit and
    // encoding is not attempted. Shorter text can still fail: 86 characters of three bytes each
    // need 258 bytes and take the heap path.
    if (length < kStackNameBytes && EncodeUtf8(mono_string_chars(name), length, buffer, kStackNameBytes))
    {
        id.Init(buffer);
        return id.index;
    }
    // Mono allocates this copy and the caller owns it, so it is released with mono_free once the
    // id has been set.
    char* copy = mono_string_to_utf8(name);
    id.Init(copy != nullptr ? copy : "");
    mono_free(copy);
    return id.index;
}

namespace
{
// Wraps the id in the type the native material's accessors take. A null name yields the
// uninitialised index rather than an error.
FastPropertyName PropertyName(ScriptingStringPtr name)
{
    FastPropertyName id;
    id.index = ScriptingStringToPropertyID(name);
    return id;
}
} // namespace

ScriptingObjectPtr Material_CUSTOM_get_shader(ScriptingObjectPtr self)
{
    Material* material = Self(self);
    return material != nullptr ? Scripting::GetOrCreateManagedObject(material->GetShader()) : nullptr;
}

void Material_CUSTOM_set_shader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    // A shader argument that resolves to no native object is passed on as null, without raising an
    // exception.
    if (Material* material = Self(self))
        material->SetShader(Scripting::ToNativeObject<Shader>(shader));
}

void Material_CUSTOM_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, ScriptingStringPtr name, const ColorRGBAf* color)
{
    if (Material* material = Self(self))
        material->SetColor(PropertyName(name), *color);
}

ColorRGBAf Material_CUSTOM_GetColor(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Material* material = Self(self);
    // The zero colour is just the value to return when no material was resolved; it does not
    // signal a missing property.
    return material != nullptr ? material->GetColor(PropertyName(name)) : ColorRGBAf(0, 0, 0, 0);
}

void Material_CUSTOM_SetTexture(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr texture)
{
    if (Material* material = Self(self))
        material->SetTexture(PropertyName(name), Scripting::ToNativeObject<Texture>(texture));
}

ScriptingObjectPtr Material_CUSTOM_GetTexture(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Material* material = Self(self);
    Texture* texture = material != nullptr ? material->GetTexture(PropertyName(name)) : nullptr;
    return texture != nullptr ? Scripting::GetOrCreateManagedObject(texture) : nullptr;
}

void Material_CUSTOM_INTERNAL_CALL_SetTextureOffset(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                    const Vector2f* offset)
{
    if (Material* material = Self(self))
        material->SetTextureOffset(PropertyName(name), offset->x, offset->y);
}

void Material_CUSTOM_INTERNAL_CALL_SetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                   const Vector2f* scale)
{
    if (Material* material = Self(self))
        material->SetTextureScale(PropertyName(name), scale->x, scale->y);
}

void Material_CUSTOM_SetFloat(ScriptingObjectPtr self, ScriptingStringPtr name, float value)
{
    if (Material* material = Self(self))
        material->SetFloat(PropertyName(name), value);
}

float Material_CUSTOM_GetFloat(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Material* material = Self(self);
    return material != nullptr ? material->GetFloat(PropertyName(name)) : 0.0f;
}

MonoBoolean Material_CUSTOM_HasProperty(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Material* material = Self(self);
    // A null name becomes the uninitialised id, which matches no property.
    return material != nullptr && material->HasProperty(PropertyName(name));
}

void Material_CUSTOM_set_renderQueue(ScriptingObjectPtr self, int queue)
{
    if (Material* material = Self(self))
        material->SetRenderQueue(queue);
}

// Here the shader is resolved and `self` is not: the newly created material is bound to `self` as
// its native object. If the shader cannot be resolved, nothing is created and `self` stays as it
// came.
void Material_CUSTOM_Internal_CreateWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    if (Shader* native = Scripting::ToNativeObjectOrThrow<Shader>(shader))
        Scripting::BindManagedObject(self, Material::CreateMaterial(*native, 0));
}

// Takes the same path as creation from a shader, but binds a copy of the source material.
void Material_CUSTOM_Internal_CreateWithMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source)
{
    if (Material* native = Scripting::ToNativeObjectOrThrow<Material>(source))
        Scripting::BindManagedObject(self, Material::CreateMaterialCopy(*native, 0));
}

void Material_CUSTOM_CopyPropertiesFromMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source)
{
    // The source is resolved with the variant that does not throw, and before `self`. A missing
    // source therefore logs an error and returns, even when `self` is invalid too.
    Material* from = Scripting::ToNativeObject<Material>(source);
    if (from == nullptr)
    {
        ErrorAtLine("Trying to copy properties from null material.", __LINE__);
        return;
    }
    if (Material* material = Self(self))
        material->CopyPropertiesFromMaterial(*from);
}

ScriptingObjectPtr Renderer_CUSTOM_get_material(ScriptingObjectPtr self)
{
    Renderer* renderer = Scripting::ToNativeObjectOrThrow<Renderer>(self);
    return renderer != nullptr ? Scripting::GetOrCreateManagedObject(renderer->GetMaterialInstance(0)) : nullptr;
}

void Renderer_CUSTOM_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    Renderer* renderer = Scripting::ToNativeObjectOrThrow<Renderer>(self);
    if (renderer == nullptr)
        return;
    // Makes sure slot 0 exists without dropping others: a count of 0 becomes 1, a count of 3 stays
    // 3.
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), 1));
    // The object's class is not checked here: any engine object's id is stored.
    Object* object = Scripting::ToNativeObjectOfClass(material, Object::kClassID);
    renderer->SetMaterial(0, PPtr<Material>::FromInstanceID(object != nullptr ? object->GetInstanceID() : 0));
}

ScriptingObjectPtr Renderer_CUSTOM_get_sharedMaterial(ScriptingObjectPtr self)
{
    Renderer* renderer = Scripting::ToNativeObjectOrThrow<Renderer>(self);
    // A renderer without slots answers null here, before slot 0 is read.
    if (renderer == nullptr || renderer->GetMaterialCount() == 0)
        return nullptr;
    Material* material = renderer->GetMaterial(0);
    return material != nullptr ? Scripting::GetOrCreateManagedObject(material) : nullptr;
}

ScriptingArrayPtr Renderer_CUSTOM_get_sharedMaterials(ScriptingObjectPtr self)
{
    // Slots hold references, so Deref is needed to get the pointer that MaterialArray expects.
    return MaterialArray(self, [](Renderer& renderer, int i) { return renderer.GetMaterial(i).Deref(); });
}

void Renderer_CUSTOM_set_sharedMaterials(ScriptingObjectPtr self, ScriptingArrayPtr materials)
{
    StoreMaterials(self, materials);
}

ScriptingArrayPtr Renderer_CUSTOM_get_materials(ScriptingObjectPtr self)
{
    return MaterialArray(self, [](Renderer& renderer, int i) { return renderer.GetMaterialInstance(i); });
}

// Stores exactly as the sharedMaterials setter does.
void Renderer_CUSTOM_set_materials(ScriptingObjectPtr self, ScriptingArrayPtr materials)
{
    StoreMaterials(self, materials);
}
} // namespace Tarne
