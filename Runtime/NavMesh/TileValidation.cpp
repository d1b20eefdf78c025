// The checks a tile block passes before the mesh points into it. Every later read of the block
// (linking, queries, the crowd) indexes without tests, so each index the block carries is bounded
// here once.

#include "Runtime/NavMesh/TiledMesh.h"

#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
// The highest area number a polygon may carry; TraceRay uses the area as an index into the
// filter's cost table.
constexpr int kMaxArea = kAreaCount - 1;

// Sets the reason, if the caller asked for one, and gives the common failure code. Only the
// pointer is stored, so text has to outlive the call, as the string literals used here do.
dtResult Refuse(const char** reason, const char* text)
{
    if (reason != nullptr)
        *reason = text;
    return kResultFailed | kResultBadArgument;
}

bool Finite(const float* v, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// Returns the section at offset and moves offset past it. Nothing is checked or copied: the caller
// must have compared the sizes with the block first, ask for the sections in their stored order,
// and keep the block alive while using the pointer.
template <class T>
const T* Section(const uint8_t* data, uint64_t& offset, int32_t count)
{
    const T* section = reinterpret_cast<const T*>(data + offset);
    offset += sizeof(T) * static_cast<uint64_t>(count);
    return section;
}
} // namespace

// Stops at the first rule that is broken and names it in reason, which is an empty text on
// success. The order matters: the header is checked before its counts are used, and the total size
// before a section is read. The block itself is not changed.
dtResult ValidateTileBlock(const uint8_t* data, size_t dataSize, int polyBitCount, const char** reason)
{
    if (reason != nullptr)
        *reason = "";
    if (data == nullptr || dataSize < sizeof(dtTileHeader))
        return Refuse(reason, "the block is shorter than its header");
    dtTileHeader header;
    // Copied out, so the header can be read whatever the alignment of data.
    std::memcpy(&header, data, sizeof(header));
    // A wrong magic or version has a result code of its own, so these two do not go through
    // Refuse.
    if (header.magic != kTileMagic)
    {
        if (reason != nullptr)
            *reason = "bad magic";
        return kResultFailed | kResultBadMagic;
    }
    if (header.version != kTileVersion)
    {
        if (reason != nullptr)
            *reason = "bad version";
        return kResultFailed | kResultBadVersion;
    }

    // Must come before the size sum: cast to 64 bits unsigned, a count of -1 would turn into an
    // enormous number.
    const int32_t counts[] = {header.polygonCount,      header.vertexCount,         header.linkCapacity,
                              header.detailRangeCount,  header.detailVertexCount,   header.detailTriangleCount,
                              header.boundsNodeCount,   header.offMeshLinkCount,    header.firstOffMeshPolygon};
    for (int32_t count : counts)
        if (count < 0)
            return Refuse(reason, "a negative count");
    // Summed in 64 bits, since a 32-bit product of a large count could wrap round to a small size
    // and pass. The 12 is three floats per vertex. Bytes left over at the end of the block are
    // accepted.
    const uint64_t required = sizeof(dtTileHeader) + 12ull * static_cast<uint64_t>(header.vertexCount) +
                              sizeof(dtPolygon) * static_cast<uint64_t>(header.polygonCount) +
                              sizeof(dtPolyLink) * static_cast<uint64_t>(header.linkCapacity) +
                              sizeof(dtDetailRange) * static_cast<uint64_t>(header.detailRangeCount) +
                              12ull * static_cast<uint64_t>(header.detailVertexCount) +
                              sizeof(dtDetailTriangle) * static_cast<uint64_t>(header.detailTriangleCount) +
                              sizeof(dtBoundsNode) * static_cast<uint64_t>(header.boundsNodeCount) +
                              sizeof(dtOffMeshLink) * static_cast<uint64_t>(header.offMeshLinkCount);
    if (required > dataSize)
        return Refuse(reason, "the sections run past the block");
    // The range of polyBitCount is tested first, because the shift depends on it. With 3 bits a
    // tile may hold 8 polygons, numbered 0 to 7.
    if (polyBitCount < 0 || polyBitCount > 31 ||
        static_cast<uint64_t>(header.polygonCount) > (uint64_t{1} << polyBitCount))
        return Refuse(reason, "more polygons than the handle's polygon bits hold");
    if (header.firstOffMeshPolygon > header.polygonCount)
        return Refuse(reason, "the first off-mesh polygon lies past the polygons");
    if (!Finite(header.boundsMin, 3) || !Finite(header.boundsMax, 3) || !std::isfinite(header.boundsQuantization))
        return Refuse(reason, "bounds or quantisation not finite");

    uint64_t offset = sizeof(dtTileHeader);
    // Called only to move offset on, as are the other calls whose result is dropped; without them
    // the later sections would be read from the wrong place.
    Section<float>(data, offset, header.vertexCount * 3);
    const dtPolygon* polygons = Section<dtPolygon>(data, offset, header.polygonCount);
    Section<dtPolyLink>(data, offset, header.linkCapacity);
    const dtDetailRange* ranges = Section<dtDetailRange>(data, offset, header.detailRangeCount);
    Section<float>(data, offset, header.detailVertexCount * 3);
    const dtDetailTriangle* triangles = Section<dtDetailTriangle>(data, offset, header.detailTriangleCount);
    const dtBoundsNode* nodes = Section<dtBoundsNode>(data, offset, header.boundsNodeCount);
    const dtOffMeshLink* links = Section<dtOffMeshLink>(data, offset, header.offMeshLinkCount);

    // Ground polygons come first and use their own number as the index into the detail ranges, so
    // this one test covers every ranges[i] in the loop below.
    if (header.detailRangeCount < header.firstOffMeshPolygon)
        return Refuse(reason, "a ground polygon without a detail range");
    for (int32_t i = 0; i < header.polygonCount; ++i)
    {
        const dtPolygon& polygon = polygons[i];
        // The position alone decides the kind: everything from firstOffMeshPolygon on is an
        // off-mesh polygon, and the stored type has to agree.
        const bool offMesh = i >= header.firstOffMeshPolygon;
        if (polygon.Type() != (offMesh ? kPolyTypeOffMeshLink : kPolyTypeGround))
            return Refuse(reason, "a polygon's type does not match its place");
        if (polygon.Area() > kMaxArea)
            return Refuse(reason, "an area above 31");
        if (offMesh)
        {
            // AnchorOffMeshLinks and ConnectOffMeshLinksAcross write to vertices 0 and 1 of such a
            // polygon, so both have to exist.
            if (polygon.vertexCount != 2)
                return Refuse(reason, "an off-mesh polygon without two vertices");
            if (i - header.firstOffMeshPolygon >= header.offMeshLinkCount)
                return Refuse(reason, "an off-mesh polygon without a link record");
        }
        else if (polygon.vertexCount < 3 || polygon.vertexCount > kMaxPolygonVertices)
        {
            return Refuse(reason, "a polygon vertex count outside 3-6");
        }
        // Off-mesh polygons too: a surface move that starts on one reads its two edges.
        for (int k = 0; k < polygon.vertexCount; ++k)
        {
            if (polygon.vertexIndices[k] >= header.vertexCount)
                return Refuse(reason, "a vertex index out of range");
            const uint16_t neighbour = polygon.neighbours[k];
            if ((neighbour & kPortalEdge) != 0)
            {
                // Without the flag bit, the rest of the value is the side: 0x8007 passes, 0x8008
                // is refused.
                if ((neighbour & 0x7FFF) >= kSideCount)
                    return Refuse(reason, "a portal edge side outside 0-7");
            }
            else if (neighbour != 0 && neighbour - 1 >= header.polygonCount)
            {
                return Refuse(reason, "a neighbour index out of range");
            }
        }
        if (offMesh)
            continue;
        const dtDetailRange& range = ranges[i];
        // Widened before the addition, so that a large base plus the count cannot wrap and appear
        // to be in range.
        if (static_cast<uint64_t>(range.triangleBase) + range.triangleCount >
            static_cast<uint64_t>(header.detailTriangleCount))
            return Refuse(reason, "detail triangles out of range");
        for (int t = 0; t < range.triangleCount; ++t)
        {
            const dtDetailTriangle& triangle = triangles[range.triangleBase + t];
            for (int k = 0; k < 3; ++k)
            {
                const int index = triangle.vertices[k];
                // Indices below the polygon's vertex count mean its own corners, and the rest
                // count on into the detail vertices. In a quad with vertexBase 20, index 6 is
                // detail vertex 22.
                if (index >= polygon.vertexCount &&
                    static_cast<uint64_t>(range.vertexBase) + (index - polygon.vertexCount) >=
                        static_cast<uint64_t>(header.detailVertexCount))
                    return Refuse(reason, "a detail vertex index out of range");
            }
        }
    }

    for (int32_t i = 0; i < header.boundsNodeCount; ++i)
    {
        const int32_t index = nodes[i].index;
        // A leaf must name an existing polygon. A skip may reach the end of the array but not pass
        // it: node 7 of 10 can skip at most 3. The negation is done in 64 bits because the lowest
        // 32-bit value has no positive counterpart.
        if (index >= 0 ? index >= header.polygonCount
                       : -static_cast<int64_t>(index) > static_cast<int64_t>(header.boundsNodeCount) - i)
            return Refuse(reason, "a bounds node index or skip out of range");
    }

    for (int32_t i = 0; i < header.offMeshLinkCount; ++i)
    {
        const dtOffMeshLink& link = links[i];
        // Linking writes into the polygon and the vertices reached through this index, so a link
        // that named a ground polygon would move that polygon's corners.
        if (link.polygonIndex >= header.polygonCount || link.polygonIndex < header.firstOffMeshPolygon)
            return Refuse(reason, "an off-mesh link names no off-mesh polygon");
        // Linking compares this side with the border directions and with kInsideTileSide, so no
        // other value has a meaning.
        if (link.side >= kSideCount && link.side != kInsideTileSide)
            return Refuse(reason, "an off-mesh link side outside 0-7 and 0xFF");
    }
    return kResultSucceeded;
}
} // namespace Tarne
