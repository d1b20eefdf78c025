/*
 * Unpacks one argument block into a GUI texture draw, resolving the texture and material to native
 * objects on the way; the block is read unconditionally, so it must not be null.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GraphicsBindings.h"

#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Texture.h"

namespace Tarne
{
void Graphics_CUSTOM_DrawTexture(const DrawTextureArguments* a)
{
    DrawGUITexture(a->screenRect, Scripting::ToNativeObject<Texture>(a->texture), a->sourceRect, a->leftBorder,
                   a->rightBorder, a->topBorder, a->bottomBorder, a->color, Scripting::ToNativeObject<Material>(a->material));
}
} // namespace Tarne
