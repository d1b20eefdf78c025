#pragma once
// Texture stages on OpenGL ES 1.1: one GL_COMBINE texture environment per unit.

#include "Runtime/GfxDevice/TextureCombinerWord.h"

namespace Tarne
{
class TextureStage;
struct TextureCombinersHandle;
struct TextureUnitStateGLES;

// Sets the active unit's colour combiner and then its alpha combiner, each only when its word
// differs from the unit's record. A dot3 colour word writes alpha too: its alpha word is then only
// recorded.
void ApplyTextureCombinerGLES(TextureUnitStateGLES& unit, TextureCombinerWord color, TextureCombinerWord alpha);

// Null when the list needs more units than the caps give, or a stage uses a three-argument
// function other than interpolate.
TextureCombinersHandle* CreateTextureCombinersGLES(int count, const TextureStage* stages);
} // namespace Tarne
