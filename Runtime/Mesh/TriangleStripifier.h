#pragma once
// Builds triangle strips from a triangle list: triangle adjacency from edges sorted with the
// radix sorter, a greedy strip grown both ways from the least connected untouched triangle (the
// best of three start edges), windings kept, and finally all strips joined into one by
// degenerate triangles.

#include "Runtime/Mesh/RadixSorter.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class TriangleStripifier
{
public:
    struct Result
    {
        uint32_t stripCount = 0;
        std::vector<int32_t> lengths;
        std::vector<int32_t> indices;
    };

    // Discards earlier state and builds the adjacency. False when an edge is shared by more than
    // two triangles or the list is too long to link (2^30 triangles).
    bool SetTriangles(uint32_t triangleCount, const uint32_t* indices);
    bool SetTriangles(uint32_t triangleCount, const uint16_t* indices);
    // After SetTriangles; the result holds one strip (none without triangles).
    bool BuildStrips(Result& result);
    void Destroy();

private:
    static constexpr uint32_t kNoLink = 0xFFFFFFFFu;
    static constexpr uint32_t kTriangleMask = 0x3FFFFFFFu;

    struct Triangle
    {
        uint32_t corner[3];
        uint32_t link[3]; // neighbour | (its edge << 30) across edge e, or kNoLink
    };

    bool BuildAdjacency();
    // The best strip from triangle t; appended to the output, its triangles tagged. Returns the
    // number of triangles it holds.
    uint32_t ComputeBestStrip(uint32_t t);
    // Grows a strip from edge (oldest, middle) of triangle; returns its index count.
    int TrackStrip(uint32_t triangle, uint32_t oldest, uint32_t middle, uint32_t parity, int32_t* indices,
                   int32_t* triangles);
    void ConnectAllStrips(Result& result);

    std::vector<Triangle> m_Triangles;
    std::vector<uint8_t> m_Tags; // 1 = in an emitted strip
    // A candidate's view of the tags: m_Tags plus what the candidate took, undone after it.
    std::vector<uint8_t> m_WorkTags;
    RadixSorter m_Sorter;
    std::vector<int32_t> m_StripLengths;
    std::vector<int32_t> m_StripIndices;
    // Per-candidate working arrays, allocated once per build.
    std::vector<int32_t> m_CandidateIndices[3];
    std::vector<int32_t> m_CandidateTriangles[3];
};
} // namespace Tarne
