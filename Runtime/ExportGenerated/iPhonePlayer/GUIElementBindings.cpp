/*
 * Serves the managed calls of the retained GUI elements by resolving the managed self to its
 * native element and forwarding to it. GUIElement hit tests and screen rectangles both measure
 * against the rectangle from GetCameraRectOrWindow, so the two agree for the same camera.
 * GUIText_CUSTOM_get_material is a getter that also writes: it can give the text a material
 * instance of its own.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GUIElementBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/GUILayer.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Texture.h"

namespace Tarne
{
Rectf GetCameraRectOrWindow(const Camera* camera)
{
    if (camera != nullptr)
        return camera->GetCameraRect(true);
    const RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
    // Only the size of the window is kept: a window at (100, 50, 800, 600) gives (0, 0, 800, 600).
    // Without a render manager the result is empty.
    return Rectf(0, 0, window.width, window.height);
}

MonoBoolean GUIElement_CUSTOM_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const Vector3f* screenPosition,
                                                    ScriptingObjectPtr camera)
{
    GUIElement* element = Scripting::ToNativeObjectOrThrow<GUIElement>(self);
    if (element == nullptr)
        return false;
    // The camera is resolved without the throwing variant used for self, because having none is a
    // valid choice that selects the window rectangle.
    const Rectf rect = GetCameraRectOrWindow(Scripting::ToNativeObject<Camera>(camera));
    return element->HitTest(Vector2f(screenPosition->x, screenPosition->y), rect);
}

Rectf GUIElement_CUSTOM_GetScreenRect(ScriptingObjectPtr self, ScriptingObjectPtr camera)
{
    GUIElement* element = Scripting::ToNativeObjectOrThrow<GUIElement>(self);
    if (element == nullptr)
        return Rectf(0, 0, 0, 0);
    return element->GetScreenRect(GetCameraRectOrWindow(Scripting::ToNativeObject<Camera>(camera)));
}

void GUITexture_CUSTOM_INTERNAL_get_color(ScriptingObjectPtr self, ColorRGBAf* value)
{
    // Without a native element *value is left as the caller set it.
    if (GUITexture* texture = Scripting::ToNativeObjectOrThrow<GUITexture>(self))
        *value = texture->GetColor();
}

void GUITexture_CUSTOM_INTERNAL_set_color(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    if (GUITexture* texture = Scripting::ToNativeObjectOrThrow<GUITexture>(self))
        texture->SetColor(*value);
}

void GUITexture_CUSTOM_set_texture(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    if (GUITexture* element = Scripting::ToNativeObjectOrThrow<GUITexture>(self))
        element->SetTexture(Scripting::ToNativeObject<Texture>(texture));
}

void GUITexture_CUSTOM_INTERNAL_get_pixelInset(ScriptingObjectPtr self, Rectf* value)
{
    if (GUITexture* texture = Scripting::ToNativeObjectOrThrow<GUITexture>(self))
        *value = texture->GetPixelInset();
}

void GUIText_CUSTOM_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    if (GUIText* element = Scripting::ToNativeObjectOrThrow<GUIText>(self))
        element->SetText(ManagedStringArg{text}.ToUtf8());
}

ScriptingObjectPtr GUIText_CUSTOM_get_material(ScriptingObjectPtr self)
{
    GUIText* element = Scripting::ToNativeObjectOrThrow<GUIText>(self);
    if (element == nullptr)
        return nullptr;
    // The text's own material comes first; GetMaterial is asked only when there is none, and the
    // built-in resource only when that gives nothing either.
    Material* material = element->GetOwnMaterial();
    if (material == nullptr)
        material = element->GetMaterial();
    // Neither the text, its font nor the default font gives one: the built-in text material.
    if (material == nullptr)
        material = dynamic_pptr_cast<Material>(GetBuiltinResourceManager().GetResource(Material::kClassID, "Font.mat"));
    // From the first call on the text renders with its own instance.
    Material* instance = Material::GetInstantiatedMaterial(material, element, false);
    // A new instance is stored on the text, so that what a script changes on the returned material
    // is what this text uses. When the same material comes back there is nothing to store.
    if (instance != material)
        element->SetMaterial(instance);
    return instance != nullptr ? Scripting::GetOrCreateManagedObject(instance) : nullptr;
}

ScriptingObjectPtr GUILayer_CUSTOM_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const Vector3f* screenPosition)
{
    GUILayer* layer = Scripting::ToNativeObjectOrThrow<GUILayer>(self);
    if (layer == nullptr)
        return nullptr;
    // Only x and y take part in the test. A position that hits no element returns null.
    GUIElement* hit = layer->HitTest(Vector2f(screenPosition->x, screenPosition->y));
    return hit != nullptr ? Scripting::GetOrCreateManagedObject(hit) : nullptr;
}
} // namespace Tarne
