#pragma once
// Conversions between triangle strips and triangle lists. Strip triangle j is (s[j], s[j+1],
// s[j+2]) for even j and (s[j+1], s[j], s[j+2]) for odd j, so that all keep one winding; a
// triangle with two equal indices is degenerate and dropped. A strip of fewer than three indices
// holds no triangle.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
uint32_t CountStripTriangles(const uint16_t* strip, uint32_t count);
uint32_t CountStripTriangles(const uint32_t* strip, uint32_t count);

// Writes 3 * CountStripTriangles indices; returns the end of what was written.
uint16_t* ConvertStripToTriangles(const uint16_t* strip, uint32_t count, uint16_t* triangles);
uint32_t* ConvertStripToTriangles(const uint16_t* strip, uint32_t count, uint32_t* triangles);
uint32_t* ConvertStripToTriangles(const uint32_t* strip, uint32_t count, uint32_t* triangles);

template <class Index, class Container>
void AppendStripAsTriangles(const Index* strip, uint32_t count, Container& triangles)
{
    const size_t start = triangles.size();
    triangles.resize(start + size_t(CountStripTriangles(strip, count)) * 3);
    if (triangles.size() != start)
        ConvertStripToTriangles(strip, count, reinterpret_cast<uint32_t*>(triangles.data() + start));
}

// One strip of all the triangles of a list (count indices), joined by degenerate triangles and
// keeping every triangle's winding. False, with strip empty, for no indices or a list where an
// edge is shared by more than two triangles.
bool Stripify(const uint32_t* triangles, uint32_t count, std::vector<int32_t>& strip);
} // namespace Tarne
