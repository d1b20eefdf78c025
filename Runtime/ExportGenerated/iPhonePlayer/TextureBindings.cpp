/*
 * Creates script textures, writes their pixels and reports sizes. Internal_Create builds the
 * native texture and ties it to the managed object, from which the later calls resolve it again.
 * Pixel writes and Apply pass through one readability check, which raises and makes them do
 * nothing when scripts may not touch the texture's memory; the size getters skip that check.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/TextureBindings.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"

#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
// The receiver when scripts may touch its pixels; null after raising otherwise.
Texture2D* ReadableTexture(ScriptingObjectPtr self)
{
    Texture2D* texture = Scripting::ToNativeObjectOrThrow<Texture2D>(self);
    if (texture == nullptr)
        return nullptr;
    if (!texture->GetIsReadable())
    {
        Scripting::RaiseTarneException("Texture '%s' is not readable, the texture memory can not be accessed from "
                                       "scripts. You can make the texture readable in the Texture Import Settings.",
                                       texture->GetName());
        return nullptr;
    }
    return texture;
}
} // namespace

int Texture_CUSTOM_Internal_GetWidth(ScriptingObjectPtr texture)
{
    const Texture* native = Scripting::ToNativeObjectOrThrow<Texture>(texture);
    return native != nullptr ? native->GetDataWidth() : 0;
}

int Texture_CUSTOM_Internal_GetHeight(ScriptingObjectPtr texture)
{
    const Texture* native = Scripting::ToNativeObjectOrThrow<Texture>(texture);
    return native != nullptr ? native->GetDataHeight() : 0;
}

// The texture is bound to self only after its storage has been set up, so refused parameters leave
// self without it.
void Texture2D_CUSTOM_Internal_Create(ScriptingObjectPtr self, int width, int height, int format, MonoBoolean mipmap,
                                      MonoBoolean linear)
{
    Texture2D* texture = CreateObject<Texture2D>(kMemTexture);
    if (texture == nullptr)
        return;
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipmap ? Texture2D::kInitMipMaps : 0u, 1))
    {
        // No managed object owns the texture yet, so it has to be destroyed here or it would stay
        // registered with nobody to release it.
        Object::DestroyAndUnregister(texture);
        Scripting::RaiseTarneException("Failed to create texture because of invalid parameters.");
        return;
    }
    // The flag is turned round: linear gives colour space 0, anything else 1.
    texture->SetColorSpaceNoApply(linear ? 0 : 1);
    Scripting::BindManagedObject(self, texture);
    // Created from code.
    texture->AwakeFromLoad(4);
}

void Texture2D_CUSTOM_INTERNAL_CALL_SetPixel(ScriptingObjectPtr self, int x, int y, const ColorRGBAf* color)
{
    if (Texture2D* texture = ReadableTexture(self))
        texture->SetPixel(0, x, y, *color);
}

void Texture2D_CUSTOM_SetPixels(ScriptingObjectPtr self, int x, int y, int blockWidth, int blockHeight,
                                ScriptingArrayPtr colors, int mipLevel)
{
    Texture2D* texture = ReadableTexture(self);
    if (texture == nullptr)
        return;
    // A null array and an empty one both become count 0 with a null pointer, since there is no
    // first element to address. The count goes along because the pointer carries no length.
    const int count = colors != nullptr ? Scripting::GetArrayLength(colors) : 0;
    // The managed colours are read in place as ColorRGBAf, so the managed structure must keep the
    // same layout and size.
    const auto* elements =
        count > 0 ? reinterpret_cast<const ColorRGBAf*>(mono_array_addr_with_size(colors, sizeof(ColorRGBAf), 0))
                  : nullptr;
    texture->SetPixels(x, y, blockWidth, blockHeight, count, elements, mipLevel, 0);
}

void Texture2D_CUSTOM_Apply(ScriptingObjectPtr self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable)
{
    // Once a texture has stopped being readable a further Apply raises too, as it passes the same
    // check as the pixel writes.
    if (Texture2D* texture = ReadableTexture(self))
        texture->Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

// Render textures answer from GetWidth and GetHeight, whereas the general Texture calls above
// answer from the data size.
int RenderTexture_CUSTOM_Internal_GetWidth(ScriptingObjectPtr texture)
{
    const RenderTexture* native = Scripting::ToNativeObjectOrThrow<RenderTexture>(texture);
    return native != nullptr ? native->GetWidth() : 0;
}

int RenderTexture_CUSTOM_Internal_GetHeight(ScriptingObjectPtr texture)
{
    const RenderTexture* native = Scripting::ToNativeObjectOrThrow<RenderTexture>(texture);
    return native != nullptr ? native->GetHeight() : 0;
}
} // namespace Tarne
