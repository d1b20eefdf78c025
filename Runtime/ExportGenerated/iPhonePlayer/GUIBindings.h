#pragma once
// Internal calls of GUI: the clip texture and the GUI materials.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void GUI_CUSTOM_InitializeGUIClipTexture();
ScriptingObjectPtr GUI_CUSTOM_get_blendMaterial();
ScriptingObjectPtr GUI_CUSTOM_get_blitMaterial();
} // namespace Tarne
