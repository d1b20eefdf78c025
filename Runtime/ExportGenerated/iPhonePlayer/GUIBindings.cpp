/*
 * Exposes the GUI clip texture setup and the two GUI materials to managed code; both material
 * getters go through Wrap, so a missing material reaches the script as null instead of being
 * handed to the object mapping.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GUIBindings.h"

#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Shaders/Assets/Material.h"

namespace Tarne
{
namespace
{
ScriptingObjectPtr Wrap(Material* material)
{
    return material != nullptr ? Scripting::GetOrCreateManagedObject(material) : nullptr;
}
} // namespace

void GUI_CUSTOM_InitializeGUIClipTexture()
{
    InitializeGUIClipTexture();
}

ScriptingObjectPtr GUI_CUSTOM_get_blendMaterial()
{
    return Wrap(GetGUITextureClipMaterial());
}

ScriptingObjectPtr GUI_CUSTOM_get_blitMaterial()
{
    return Wrap(GetGUIBlitMaterial());
}
} // namespace Tarne
