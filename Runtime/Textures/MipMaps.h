#pragma once
// Mip chain generation in place by repeated bilinear halving. The chain is stored level 0 first,
// each level right after the previous one; level i is max(side >> i, 1) on each axis, and a
// volume level holds its depth slices one after another.

#include <cstdint>

namespace Tarne
{
// Fills levels 1 to CalculateMipMapCount(width, height, depth) - 1 from level 0; pixels holds
// the whole chain. Formats without pixel access (block-compressed) are left alone.
void CreateMipMaps(uint8_t* pixels, int width, int height, int depth, int32_t format);
} // namespace Tarne
