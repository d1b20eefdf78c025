#pragma once
// Merges the vertices of a triangle mesh that share a position and rewrites its 16-bit index list
// to the merged vertices; the collision mesh of a mesh collider is built this way so that it has
// no duplicate positions. Positions are compared exactly, +0.0 and -0.0 as one value; NaN never
// merges. Works on any growable arrays with size(), resize(), data() and indexing whose position
// elements have float x, y, z.

#include "Runtime/Utilities/StlAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
namespace WeldDetail
{
// Buckets of the position hash: the smallest power of two that is at least vertexCount (1 for
// 0 and 1).
std::uint32_t BucketCount(std::size_t vertexCount);
// Bucket of a position, from the bit patterns of its coordinates with -0.0 read as +0.0 so that
// equal positions always share a bucket.
std::uint32_t Bucket(float x, float y, float z, std::uint32_t bucketCount);
// Reports and answers false when an index does not name one of the vertexCount vertices.
bool IndicesInRange(const std::uint16_t* indices, std::size_t indexCount, std::size_t vertexCount);
} // namespace WeldDetail

// True when at least one vertex merged: positions shrink to the unique ones (first occurrence
// order), every index k becomes remap[k]. False when all positions are distinct, or an index is
// out of range (reported); positions and indices are then unchanged. remap holds one new index
// per input vertex unless an index was out of range.
template <class PositionArray, class IndexArray, class RemapArray>
bool WeldVertices(PositionArray& positions, IndexArray& indices, RemapArray& remap)
{
    const std::size_t vertexCount = positions.size();
    if (!WeldDetail::IndicesInRange(indices.data(), indices.size(), vertexCount))
        return false;
    remap.resize(vertexCount);
    if (vertexCount == 0)
        return false;

    // Bucket heads, then one chain link per unique vertex; -1 ends a chain. Scratch memory of the
    // calling thread's temporary stack.
    const std::uint32_t bucketCount = WeldDetail::BucketCount(vertexCount);
    std::vector<std::int32_t, StlAllocator<std::int32_t, kMemDefaultTemp>> table(bucketCount + vertexCount, -1);
    std::int32_t* const heads = table.data();
    std::int32_t* const links = table.data() + bucketCount;

    // Unique vertices are written to positions[unique] with unique <= vertex, so the compaction
    // never overwrites a position still to be read.
    std::int32_t unique = 0;
    for (std::size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        const auto p = positions[vertex];
        const std::uint32_t bucket = WeldDetail::Bucket(p.x, p.y, p.z, bucketCount);
        std::int32_t match = heads[bucket];
        while (match != -1)
        {
            const auto& q = positions[static_cast<std::size_t>(match)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
                break;
            match = links[match];
        }
        if (match != -1)
        {
            remap[vertex] = match;
            continue;
        }
        remap[vertex] = unique;
        positions[static_cast<std::size_t>(unique)] = p;
        links[unique] = heads[bucket];
        heads[bucket] = unique;
        ++unique;
    }

    if (static_cast<std::size_t>(unique) == vertexCount)
        return false;
    positions.resize(static_cast<std::size_t>(unique));
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint16_t>(remap[indices[i]]);
    return true;
}
} // namespace Tarne
