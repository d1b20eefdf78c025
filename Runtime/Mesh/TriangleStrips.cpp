/*
 * Counts and expands strip triangles through templates shared by the 16-bit and 32-bit overloads,
 * and runs TriangleStripifier for the opposite direction. Counting and expanding apply the same
 * degenerate test, so a buffer sized by the count fits the output exactly.
 */
#include "Runtime/Mesh/TriangleStrips.h"

#include "Runtime/Mesh/TriangleStripifier.h"

namespace Tarne
{
namespace
{
template <class Index>
uint32_t CountStripTrianglesOf(const Index* strip, uint32_t count)
{
    uint32_t triangles = 0;
    // Written as j + 2 < count because count - 2 would wrap around for a count of 0 or 1.
    for (uint32_t j = 0; j + 2 < count; ++j)
    {
        const Index a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a != b && b != c && a != c)
            ++triangles;
    }
    return triangles;
}

template <class Index, class Out>
Out* ConvertStripToTrianglesOf(const Index* strip, uint32_t count, Out* out)
{
    for (uint32_t j = 0; j + 2 < count; ++j)
    {
        const Index a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a == b || b == c || a == c)
            continue;
        // Parity comes from the position in the strip, so dropped triangles still count: 0 1 2 3
        // gives (0, 1, 2) and (2, 1, 3).
        const bool odd = (j & 1) != 0;
        *out++ = Out(odd ? b : a);
        *out++ = Out(odd ? a : b);
        *out++ = Out(c);
    }
    return out;
}
} // namespace

uint32_t CountStripTriangles(const uint16_t* strip, uint32_t count)
{
    return CountStripTrianglesOf(strip, count);
}

uint32_t CountStripTriangles(const uint32_t* strip, uint32_t count)
{
    return CountStripTrianglesOf(strip, count);
}

uint16_t* ConvertStripToTriangles(const uint16_t* strip, uint32_t count, uint16_t* triangles)
{
    return ConvertStripToTrianglesOf(strip, count, triangles);
}

uint32_t* ConvertStripToTriangles(const uint16_t* strip, uint32_t count, uint32_t* triangles)
{
    return ConvertStripToTrianglesOf(strip, count, triangles);
}

uint32_t* ConvertStripToTriangles(const uint32_t* strip, uint32_t count, uint32_t* triangles)
{
    return ConvertStripToTrianglesOf(strip, count, triangles);
}

bool Stripify(const uint32_t* triangles, uint32_t count, std::vector<int32_t>& strip)
{
    strip.clear();
    if (count == 0)
        return false;
    TriangleStripifier stripifier;
    TriangleStripifier::Result result;
    // One or two indices make no triangle; the build then succeeds with stripCount 0, and the test
    // below returns false.
    const bool built = stripifier.SetTriangles(count / 3, triangles) && stripifier.BuildStrips(result);
    stripifier.Destroy();
    if (!built || result.stripCount != 1)
        return false;
    // A buffer of any other capacity is released first, so a large one from an earlier call is not
    // kept for a short strip.
    if (strip.capacity() != result.indices.size())
        std::vector<int32_t>().swap(strip);
    strip.reserve(result.indices.size());
    strip.assign(result.indices.begin(), result.indices.end());
    return true;
}
} // namespace Tarne
