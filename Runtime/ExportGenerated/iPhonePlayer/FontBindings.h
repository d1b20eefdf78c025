#pragma once
// Internal calls of Font, and the font-rebuild call into the managed Font.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Rectf.h"

#include <cstdint>

namespace Tarne
{
// The managed CharacterInfo, 52 bytes; the native record's last used frame is never copied.
struct ManagedCharacterInfo
{
    int32_t index;
    Rectf uv;
    Rectf vert;
    float width;
    int32_t size;
    int32_t style;
    MonoBoolean flipped;
};
static_assert(sizeof(ManagedCharacterInfo) == 52);

// Makes the fonts call their managed rebuild callback; the player and the managed test host run it.
void InstallFontScriptCallback();

ScriptingObjectPtr Font_CUSTOM_get_material(ScriptingObjectPtr self);
void Font_CUSTOM_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material);
MonoBoolean Font_CUSTOM_HasCharacter(ScriptingObjectPtr self, uint16_t c);
ScriptingArrayPtr Font_CUSTOM_get_fontNames(ScriptingObjectPtr self);
void Font_CUSTOM_set_fontNames(ScriptingObjectPtr self, ScriptingArrayPtr names);
ScriptingArrayPtr Font_CUSTOM_get_characterInfo(ScriptingObjectPtr self);
void Font_CUSTOM_set_characterInfo(ScriptingObjectPtr self, ScriptingArrayPtr infos);
void Font_CUSTOM_RequestCharactersInTexture(ScriptingObjectPtr self, ScriptingStringPtr characters, int size, int style);
MonoBoolean Font_CUSTOM_GetCharacterInfo(ScriptingObjectPtr self, uint16_t ch, ManagedCharacterInfo* info, int size,
                                         int style);
} // namespace Tarne
