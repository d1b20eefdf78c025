#pragma once
// The walk over the mip levels of one image held in a caller's block of bytes: level sizes by
// CalculateImageSize of the format, levels back to back, largest first. The walk never trusts
// the level count: it stops before the first level that passes the end of the data.

#include "Runtime/Textures/TextureFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Tarne
{
struct TextureLevel
{
    int index = 0;
    int width = 0; // the base width halved per level, never below 1
    int height = 0;
    const uint8_t* data = nullptr;
    size_t size = 0; // CalculateImageSize of the level
};

// A chain of sides below 2^31 has at most 32 levels; counts above that are walked as 32.
constexpr int kMaxMipLevels = 32;

// Calls visit(const TextureLevel&) for levels 0 to mipCount - 1 while each lies wholly inside
// data (dataSize bytes). Returns the number of levels visited; fewer than mipCount (up to
// kMaxMipLevels) means the next level passes the end of the data.
template <class Visit>
int WalkMipLevels(int32_t format, int width, int height, int mipCount, const uint8_t* data, size_t dataSize,
                  Visit&& visit)
{
    if (width <= 0 || height <= 0 || data == nullptr)
        return 0;
    const int levels = std::min(mipCount, kMaxMipLevels);
    size_t offset = 0;
    int level = 0;
    for (; level < levels; ++level)
    {
        TextureLevel current;
        current.index = level;
        current.width = std::max(1, width >> level);
        current.height = std::max(1, height >> level);
        current.size = size_t(CalculateImageSize(current.width, current.height, format));
        if (current.size > dataSize - offset)
            break;
        current.data = data + offset;
        visit(static_cast<const TextureLevel&>(current));
        offset += current.size;
    }
    return level;
}
} // namespace Tarne
