#pragma once
// Small textures made in code, texel by texel: hidden (hide flags 13), without anisotropy, kept
// until destroyed by their maker. The fill callbacks get the texel's memory and its place.

#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <functional>

namespace Tarne
{
class Cubemap;
class Texture2D;
class Texture3D;

inline constexpr uint32_t kGeneratedTextureHideFlags = 13;

using TexelFill2D = std::function<void(uint8_t* texel, int x, int y, int width, int height)>;
using TexelFill2D16 = std::function<void(uint16_t* texel, int x, int y, int width, int height)>;
using TexelFill3D = std::function<void(uint8_t* texel, int x, int y, int z, int width, int height, int depth)>;
// The direction from the cube's centre through the texel, in the OpenGL face orientation.
using TexelFillCube = std::function<void(uint8_t* texel, const Vector3f& direction)>;

// Every texel of the GL size, row by row; mipmapped textures get their mips rebuilt. Null when
// the size or format is refused (logged by InitTexture).
Texture2D* BuildGeneratedTexture2D(int width, int height, int32_t format, const TexelFill2D& fill, bool mipMaps);
// The same for 16-bit texels: one cell per pixel, stepping by the bytes per pixel rounded down to even.
Texture2D* BuildGeneratedTexture2D16(int width, int height, int32_t format, const TexelFill2D16& fill, bool mipMaps);
// Slice by slice, row by row, no mips.
Texture3D* BuildGeneratedTexture3D(int width, int height, int depth, int32_t format, const TexelFill3D& fill);
// Faces 0 to 5, each row by row; clamped, no mips.
Cubemap* BuildGeneratedCubemap(int size, int32_t format, const TexelFillCube& fill);
} // namespace Tarne
