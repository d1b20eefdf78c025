#pragma once
// The internal call of Graphics: texture drawing for the immediate-mode GUI.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/Rectf.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// The managed DrawTextureArguments in its sequential layout: the references are pointer-sized on
// this host, so the fields after the texture sit 4 bytes later than 32-bit offsets would say. A
// managed test compares these offsets with the runtime's.
struct DrawTextureArguments
{
    Rectf screenRect;
    ScriptingObjectPtr texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    ScriptingObjectPtr material;
};
static_assert(offsetof(DrawTextureArguments, sourceRect) == 24 && offsetof(DrawTextureArguments, leftBorder) == 40 &&
              offsetof(DrawTextureArguments, color) == 56 && offsetof(DrawTextureArguments, material) == 64);

void Graphics_CUSTOM_DrawTexture(const DrawTextureArguments* arguments);
} // namespace Tarne
