/*
 * Turns a triangle list into one strip in two steps. SetTriangles copies the corners and
 * BuildAdjacency links triangles across shared edges; BuildStrips then follows those links through
 * ComputeBestStrip and TrackStrip until every triangle is tagged, and ConnectAllStrips joins the
 * pieces. SetTriangles has to succeed first, because the walk follows the links as they stand.
 * m_Tags holds what emitted strips took; m_WorkTags adds what the candidate on trial took.
 */
#include "Runtime/Mesh/TriangleStripifier.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Edges: 0 = (c0, c1), 1 = (c0, c2), 2 = (c1, c2); -1 when the pair is not an edge.
int FindEdge(const uint32_t corner[3], uint32_t a, uint32_t b)
{
    const auto is = [&](uint32_t x, uint32_t y) { return (x == a && y == b) || (x == b && y == a); };
    if (is(corner[0], corner[1]))
        return 0;
    if (is(corner[0], corner[2]))
        return 1;
    if (is(corner[1], corner[2]))
        return 2;
    return -1;
}

// Indexed by edge number, this gives the corner the edge leaves out: edge 1 = (c0, c2) gives c1.
constexpr int kOppositeCorner[3] = {2, 1, 0};

// Tests the edges in winding order, so (0, 1, 2) has 2 to 0 but not 0 to 2. FindEdge ignores
// direction.
bool HasDirectedEdge(const uint32_t corner[3], uint32_t from, uint32_t to)
{
    return (corner[0] == from && corner[1] == to) || (corner[1] == from && corner[2] == to) ||
           (corner[2] == from && corner[0] == to);
}

template <class Index>
void CopyTriangles(uint32_t triangleCount, const Index* indices, std::vector<uint32_t>& out)
{
    out.resize(size_t(triangleCount) * 3);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = indices[i];
}
} // namespace

bool TriangleStripifier::SetTriangles(uint32_t triangleCount, const uint16_t* indices)
{
    std::vector<uint32_t> wide;
    CopyTriangles(triangleCount, indices, wide);
    return SetTriangles(triangleCount, wide.data());
}

bool TriangleStripifier::SetTriangles(uint32_t triangleCount, const uint32_t* indices)
{
    Destroy();
    // A link keeps the neighbour in its low 30 bits and the edge number in the top two. Edge
    // numbers stop at 2, so no real link equals kNoLink.
    if (triangleCount > kTriangleMask)
        return false;
    m_Triangles.resize(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
        for (int k = 0; k < 3; ++k)
        {
            m_Triangles[t].corner[k] = indices[3 * size_t(t) + k];
            m_Triangles[t].link[k] = kNoLink;
        }
    return BuildAdjacency();
}

bool TriangleStripifier::BuildAdjacency()
{
    const uint32_t count = uint32_t(m_Triangles.size()) * 3;
    std::vector<uint32_t> smaller(count), larger(count), owner(count);
    for (uint32_t t = 0; t < m_Triangles.size(); ++t)
    {
        const uint32_t* c = m_Triangles[t].corner;
        const uint32_t pairs[3][2] = {{c[0], c[1]}, {c[0], c[2]}, {c[1], c[2]}};
        for (int e = 0; e < 3; ++e)
        {
            const uint32_t i = 3 * t + uint32_t(e);
            smaller[i] = std::min(pairs[e][0], pairs[e][1]);
            larger[i] = std::max(pairs[e][0], pairs[e][1]);
            owner[i] = t;
        }
    }
    m_Sorter.ResetRanks();
    // Minor key first, major key last: the equal count lets each sort build on the one before.
    // Equal edges end up next to each other, ordered by owner.
    const uint32_t* order = m_Sorter.Sort(owner.data(), count).Sort(smaller.data(), count).Sort(larger.data(), count)
                                .GetRanks();
    for (uint32_t i = 0; i < count;)
    {
        uint32_t end = i + 1;
        while (end < count && smaller[order[end]] == smaller[order[i]] && larger[order[end]] == larger[order[i]])
            ++end;
        if (end - i > 2)
            return false;
        if (end - i == 2)
        {
            const uint32_t a = owner[order[i]], b = owner[order[i + 1]];
            const int ea = FindEdge(m_Triangles[a].corner, smaller[order[i]], larger[order[i]]);
            const int eb = FindEdge(m_Triangles[b].corner, smaller[order[i]], larger[order[i]]);
            if (ea < 0 || eb < 0)
                return false;
            // For (0, 1, 2) and (2, 1, 3) the shared edge 1-2 is edge 2 of the first and edge 0 of
            // the second, so link[2] of triangle 0 is 1 and link[0] of triangle 1 is 0 | (2 <<
            // 30).
            m_Triangles[a].link[ea] = b | (uint32_t(eb) << 30);
            m_Triangles[b].link[eb] = a | (uint32_t(ea) << 30);
        }
        i = end;
    }
    return true;
}

// Each step adds the corner opposite the edge (oldest, middle), then crosses the edge (middle,
// newest). The walk ends at a border, a taken triangle or a winding that does not fit. It writes
// two more indices than triangles and leaves its triangles marked in m_WorkTags for the caller to
// undo.
int TriangleStripifier::TrackStrip(uint32_t triangle, uint32_t oldest, uint32_t middle, uint32_t parity,
                                   int32_t* indices, int32_t* triangles)
{
    int length = 0;
    int triangleCount = 0;
    indices[length++] = int32_t(oldest);
    indices[length++] = int32_t(middle);
    for (;;)
    {
        const Triangle& current = m_Triangles[triangle];
        const int edge = FindEdge(current.corner, oldest, middle);
        const uint32_t newest = current.corner[kOppositeCorner[edge < 0 ? 0 : edge]];
        indices[length++] = int32_t(newest);
        triangles[triangleCount++] = int32_t(triangle);
        m_WorkTags[triangle] = 1;

        const int across = FindEdge(current.corner, middle, newest);
        const uint32_t link = across < 0 ? kNoLink : current.link[across];
        const uint32_t before = parity;
        parity ^= 1;
        if (link == kNoLink)
            return length;
        const uint32_t next = link & kTriangleMask;
        // Neighbours of equal winding run along their shared edge in opposite directions. An even
        // triangle runs middle to newest, so the next must run newest to middle; an odd one is the
        // mirror case. From (0, 1, 2) with edge 1-2, (2, 1, 3) follows because it has 2 to 1.
        const bool follows = before == 0 ? HasDirectedEdge(m_Triangles[next].corner, newest, middle)
                                         : HasDirectedEdge(m_Triangles[next].corner, middle, newest);
        if (!follows || m_WorkTags[next] != 0)
            return length;
        oldest = middle;
        middle = newest;
        triangle = next;
    }
}

uint32_t TriangleStripifier::ComputeBestStrip(uint32_t t)
{
    const uint32_t* c = m_Triangles[t].corner;
    // Each start edge runs in the triangle's own winding direction, so parity 0 draws the start
    // triangle as listed.
    const uint32_t starts[3][2] = {{c[0], c[1]}, {c[2], c[0]}, {c[1], c[2]}};
    int best = -1;
    int bestLength = 0;
    int bestForward = 0;
    for (int k = 0; k < 3; ++k)
    {
        int32_t* indices = m_CandidateIndices[k].data();
        int32_t* triangles = m_CandidateTriangles[k].data();
        const int forward = TrackStrip(t, starts[k][0], starts[k][1], 0, indices, triangles);
        // Reversing puts the start triangle last, so the strip can grow past its other end. Only
        // neighbours are tested against the tags, so visiting the start triangle again does not
        // stop the walk.
        std::reverse(indices, indices + forward);
        std::reverse(triangles, triangles + forward - 2);
        // The start triangle is visited again; its third vertex falls on the same place.
        const int backward = TrackStrip(t, uint32_t(indices[forward - 3]), uint32_t(indices[forward - 2]), 1,
                                        indices + forward - 3, triangles + forward - 3);
        // The two walks share the start triangle's three indices: 4 forward and 5 backward give 6
        // indices, or 4 triangles.
        const int length = forward + backward - 3;
        // Each candidate must see the same free triangles, so its marks are undone before the next
        // one runs.
        for (int i = 0; i < length - 2; ++i)
            m_WorkTags[size_t(triangles[i])] = m_Tags[size_t(triangles[i])];
        // Ties keep the earlier start edge. A walk yields at least three indices, so best is set
        // by the first candidate.
        if (length > bestLength)
        {
            best = k;
            bestLength = length;
            bestForward = forward;
        }
    }

    const int32_t* triangles = m_CandidateTriangles[best].data();
    for (int i = 0; i < bestLength - 2; ++i)
        m_Tags[size_t(triangles[i])] = m_WorkTags[size_t(triangles[i])] = 1;
    std::vector<int32_t> strip(m_CandidateIndices[best].begin(), m_CandidateIndices[best].begin() + bestLength);
    // The start triangle sits at position bestForward - 3 and was walked with odd parity. An odd
    // bestForward puts it at an even position, which would turn every winding over.
    if ((bestForward & 1) != 0)
    {
        // With one or two triangles, swapping the middle indices mends the winding without an
        // extra index: 2 1 0 becomes 2 0 1, a rotation of 0 1 2.
        if (bestLength == 3 || bestLength == 4)
        {
            std::swap(strip[1], strip[2]);
        }
        else
        {
            std::reverse(strip.begin(), strip.end());
            // Reversal alone turns the winding only when the length is odd. With 5 forward
            // indices, a length of 7 needs nothing more, while a length of 6 also needs its first
            // index doubled to shift each triangle by one position.
            if (((bestLength - bestForward) & 1) != 0)
                strip.insert(strip.begin(), strip.front());
        }
    }
    m_StripIndices.insert(m_StripIndices.end(), strip.begin(), strip.end());
    m_StripLengths.push_back(int32_t(strip.size()));
    // Counted from bestLength, since a doubled first index adds no real triangle.
    return uint32_t(bestLength - 2);
}

bool TriangleStripifier::BuildStrips(Result& result)
{
    result = Result();
    const uint32_t triangleCount = uint32_t(m_Triangles.size());
    std::vector<uint32_t> connectivity(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
        for (uint32_t link : m_Triangles[t].link)
            connectivity[t] += link != kNoLink ? 1 : 0;
    m_Sorter.ResetRanks();
    const uint32_t* order = m_Sorter.Sort(connectivity.data(), triangleCount, true).GetRanks();

    m_Tags.assign(triangleCount, 0);
    m_WorkTags.assign(triangleCount, 0);
    for (int k = 0; k < 3; ++k)
    {
        // Sized for a strip of all triangles plus its two leading indices, with room to spare,
        // because TrackStrip writes without a bounds check.
        m_CandidateIndices[k].assign(size_t(triangleCount) + 5, -1);
        m_CandidateTriangles[k].assign(size_t(triangleCount) + 2, -1);
    }
    m_StripLengths.clear();
    m_StripIndices.clear();
    uint32_t consumed = 0;
    uint32_t i = 0;
    while (consumed < triangleCount)
    {
        // Tags are never cleared during the loop, so i only moves forward; while consumed is below
        // triangleCount an untagged triangle is still ahead.
        while (m_Tags[order[i]] != 0)
            ++i;
        consumed += ComputeBestStrip(order[i]);
    }
    ConnectAllStrips(result);
    return true;
}

void TriangleStripifier::ConnectAllStrips(Result& result)
{
    size_t start = 0;
    uint32_t total = 0;
    for (size_t k = 0; k < m_StripLengths.size(); ++k)
    {
        const int32_t* p = m_StripIndices.data() + start;
        int32_t length = m_StripLengths[k];
        start += size_t(length);
        if (k > 0)
        {
            const int32_t previous = result.indices.back();
            result.indices.push_back(previous);
            result.indices.push_back(p[0]);
            // total is the number of indices written so far. A strip must start at an even
            // position to keep its windings, and the two joining indices do not change parity.
            if ((total & 1) != 0)
            {
                // A strip that opens with a doubled index can lose one copy instead: its second
                // index then lands on an odd position, as it had before.
                if (p[1] == p[0])
                {
                    ++p;
                    --length;
                }
                else
                {
                    // Joining 0 1 2 and 5 6 7 gives 0 1 2 2 5 5 5 6 7, with the second strip
                    // starting at position 6.
                    result.indices.push_back(p[0]);
                    total += 1;
                }
            }
            total += 2;
        }
        result.indices.insert(result.indices.end(), p, p + length);
        total += uint32_t(length);
    }
    if (!m_StripLengths.empty())
    {
        result.stripCount = 1;
        result.lengths.push_back(int32_t(total));
    }
}

void TriangleStripifier::Destroy()
{
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<Triangle>().swap(m_Triangles);
    std::vector<uint8_t>().swap(m_Tags);
    std::vector<uint8_t>().swap(m_WorkTags);
    for (int k = 0; k < 3; ++k)
    {
        std::vector<int32_t>().swap(m_CandidateIndices[k]);
        std::vector<int32_t>().swap(m_CandidateTriangles[k]);
    }
    std::vector<int32_t>().swap(m_StripLengths);
    std::vector<int32_t>().swap(m_StripIndices);
    m_Sorter.ResetRanks();
}
} // namespace Tarne
