/*
 * Builds each mip level from the one before it, walking a single pointer forward through the
 * buffer. A level of depth 1 is halved by one bilinear blit straight into place. In a volume the
 * slices go in pairs: the first is halved into its destination, the second into a scratch slice,
 * and the two are averaged. Sides stop at 1, so the loop carries on after one axis can shrink no
 * further.
 */
#include "Runtime/Textures/MipMaps.h"

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstddef>

namespace Tarne
{
namespace
{
// Slice sizes below are counted as width times pixel bytes, so GetRowBytes has to give the same
// row size for the levels to sit back to back.
ImageView Slice(uint8_t* pixels, int width, int height, int32_t format)
{
    ImageView view;
    view.Init(width, height, GetRowBytes(width, format), uint32_t(format), pixels);
    return view;
}
} // namespace

void CreateMipMaps(uint8_t* pixels, int width, int height, int depth, int32_t format)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || depth <= 0 || !ImageView::IsPixelAddressable(uint32_t(format)))
        return;
    const size_t bytesPerPixel = size_t(GetBytesPerPixel(format));
    const int count = CalculateMipMapCount(width, height, depth);
    // A halved slice of the odd source slices of a volume level, sized at the first (largest)
    // level that needs it.
    uint8_t* scratch = nullptr;
    uint8_t* level = pixels;
    // Each pass writes level i + 1, so the last level is only a target. A 5x3 image goes to 2x1,
    // then 1x1.
    for (int i = 0; i + 1 < count; ++i)
    {
        const int nextWidth = std::max(width / 2, 1);
        const int nextHeight = std::max(height / 2, 1);
        const int nextDepth = std::max(depth / 2, 1);
        const size_t sliceBytes = bytesPerPixel * size_t(width) * size_t(height);
        const size_t nextSliceBytes = bytesPerPixel * size_t(nextWidth) * size_t(nextHeight);
        // Skips all slices of the current level, so it needs the sizes from before the update at
        // the end of the loop.
        uint8_t* next = level + sliceBytes * size_t(depth);
        if (depth < 2)
            ImageView::BlitImage(Slice(next, nextWidth, nextHeight, format), Slice(level, width, height, format),
                                 kBlitBilinearScale);
        else
        {
            if (scratch == nullptr)
                scratch = static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(kMemTexture, bytesPerPixel + nextSliceBytes, 16));
            const ImageView odd = Slice(scratch, nextWidth, nextHeight, format);
            // With an odd depth the last source slice has no partner and is left out.
            for (int j = 0; j < nextDepth; ++j)
            {
                // Depth 5 gives nextDepth 2: target 0 takes slices 0 and 1, target 1 takes 2 and
                // 3.
                uint8_t* target = next + size_t(j) * nextSliceBytes;
                ImageView::BlitImage(Slice(target, nextWidth, nextHeight, format),
                                     Slice(level + size_t(2 * j) * sliceBytes, width, height, format),
                                     kBlitBilinearScale);
                // The average below rounds down: 5 and 6 give 5.
                ImageView::BlitImage(odd, Slice(level + size_t(2 * j + 1) * sliceBytes, width, height, format),
                                     kBlitBilinearScale);
                // Byte by byte whatever the format: packed 16-bit channels average only roughly.
                for (size_t b = 0; b < nextSliceBytes; ++b)
                    target[b] = uint8_t((target[b] + scratch[b]) >> 1);
            }
        }
        level = next;
        width = nextWidth;
        height = nextHeight;
        depth = nextDepth;
    }
    if (scratch != nullptr)
        TARNE_FREE(kMemTexture, scratch);
}
} // namespace Tarne
