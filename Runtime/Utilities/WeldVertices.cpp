/*
 * Sizes and fills the position hash in which WeldVertices chains its unique vertices, and checks
 * the index list before the weld changes anything.
 */
#include "Runtime/Utilities/WeldVertices.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <bit>

namespace Tarne::WeldDetail
{
std::uint32_t BucketCount(std::size_t vertexCount)
{
    // Five vertices give 8 buckets; a power of two lets Bucket mask instead of divide.
    return std::bit_ceil(static_cast<std::uint32_t>(vertexCount == 0 ? 1 : vertexCount));
}

std::uint32_t Bucket(float x, float y, float z, std::uint32_t bucketCount)
{
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value); };
    const std::uint32_t g = (bits(x) + 11u * bits(y) - 17u * bits(z)) & 0x7fffffffu;
    // The mask covers every bucket only when bucketCount is a power of two; with 1 it is 0.
    return (g ^ (g >> 22) ^ (g >> 12)) & (bucketCount - 1);
}

bool IndicesInRange(const std::uint16_t* indices, std::size_t indexCount, std::size_t vertexCount)
{
    for (std::size_t i = 0; i < indexCount; ++i)
    {
        if (indices[i] >= vertexCount)
        {
            ErrorAtLine(Format("Cannot weld vertices: index %u at position %zu is out of range (%zu vertices).",
                               static_cast<unsigned>(indices[i]), i, vertexCount),
                        0);
            return false;
        }
    }
    return true;
}
} // namespace Tarne::WeldDetail
