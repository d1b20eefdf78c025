#pragma once
// Internal calls of the retained GUI elements: GUIElement, GUITexture, GUIText and GUILayer.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class Camera;

// The camera's pixel rectangle with zero origin, or the window's (0, 0, width, height) without a
// camera.
Rectf GetCameraRectOrWindow(const Camera* camera);

MonoBoolean GUIElement_CUSTOM_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const Vector3f* screenPosition,
                                                    ScriptingObjectPtr camera);
Rectf GUIElement_CUSTOM_GetScreenRect(ScriptingObjectPtr self, ScriptingObjectPtr camera);

void GUITexture_CUSTOM_INTERNAL_get_color(ScriptingObjectPtr self, ColorRGBAf* value);
void GUITexture_CUSTOM_INTERNAL_set_color(ScriptingObjectPtr self, const ColorRGBAf* value);
void GUITexture_CUSTOM_set_texture(ScriptingObjectPtr self, ScriptingObjectPtr texture);
void GUITexture_CUSTOM_INTERNAL_get_pixelInset(ScriptingObjectPtr self, Rectf* value);

void GUIText_CUSTOM_set_text(ScriptingObjectPtr self, ScriptingStringPtr text);
ScriptingObjectPtr GUIText_CUSTOM_get_material(ScriptingObjectPtr self);

ScriptingObjectPtr GUILayer_CUSTOM_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const Vector3f* screenPosition);
} // namespace Tarne
