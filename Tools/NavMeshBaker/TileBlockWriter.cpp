/*
 * Turns navigation tiles into byte buffers by appending raw copies of structs one after another. A
 * TileBlockContent is filled first; WriteTileBlock then lays it out as a header followed by its
 * lists, and WriteTileSet packs finished blocks behind a set header. The counts in the headers are
 * taken from the list sizes at the time of writing, while bounds, link capacity and the first
 * off-mesh index are copied as they stand. So the helpers have an order: add vertices before
 * FitBounds, and ground polygons before AddFanDetail.
 */
#include "Tools/NavMeshBaker/TileBlockWriter.h"

#include <cstring>

namespace Tarne::NavMeshBaking
{
namespace
{
// Copies the items' memory as it is, so T must be trivially copyable and the bytes carry this
// machine's byte order and struct padding. Nothing is inserted between one call's bytes and the
// next.
template <class T>
void Append(std::vector<uint8_t>& out, const T* items, size_t count)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T) * count);
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0)
        std::memcpy(out.data() + at, items, sizeof(T) * count);
}
} // namespace

// Returns the index of the new polygon. Both lists must fit the polygon's own arrays, as k is not
// checked against their size; neighbours left out stay 0, which is stored as solid.
int TileBlockContent::AddGroundPolygon(std::initializer_list<uint16_t> vertexIndices,
                                       std::initializer_list<uint16_t> neighbourList, uint32_t flags, uint8_t area)
{
    dtPolygon polygon{};
    polygon.firstLinkIndex = kNoLink;
    int k = 0;
    for (uint16_t index : vertexIndices)
        polygon.vertexIndices[k++] = index;
    polygon.vertexCount = static_cast<uint8_t>(k);
    k = 0;
    for (uint16_t neighbour : neighbourList)
        polygon.neighbours[k++] = neighbour;
    polygon.flags = flags;
    polygon.areaType = area;
    polygons.push_back(polygon);
    // Moves the ground count to the end of the list, so off-mesh polygons may only be pushed after
    // the last call; an earlier one would be counted as ground.
    firstOffMeshPolygon = static_cast<int32_t>(polygons.size());
    return static_cast<int>(polygons.size()) - 1;
}

void TileBlockContent::AddFanDetail()
{
    // Starts over, so it can be called again after more polygons were added.
    detailRanges.clear();
    detailTriangles.clear();
    for (int i = 0; i < firstOffMeshPolygon; ++i)
    {
        const dtPolygon& polygon = polygons[i];
        dtDetailRange range{};
        range.triangleBase = static_cast<uint32_t>(detailTriangles.size());
        // A fan around vertex 0 has two triangles fewer than vertices: a quad gives (0, 1, 2) and
        // (0, 2, 3). The polygon needs at least three vertices for this count to hold.
        range.triangleCount = static_cast<uint16_t>(polygon.vertexCount - 2);
        for (int k = 2; k < polygon.vertexCount; ++k)
            detailTriangles.push_back({{0, static_cast<uint16_t>(k - 1), static_cast<uint16_t>(k)}, 0});
        detailRanges.push_back(range);
    }
}

void TileBlockContent::FitBounds()
{
    if (vertices.empty())
        return;
    // Starting at a real vertex rather than at zero keeps the origin out of the box when the tile
    // lies away from it.
    boundsMin = boundsMax = vertices[0];
    for (const Vector3f& v : vertices)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            boundsMin[axis] = v[axis] < boundsMin[axis] ? v[axis] : boundsMin[axis];
            boundsMax[axis] = v[axis] > boundsMax[axis] ? v[axis] : boundsMax[axis];
        }
    }
}

std::vector<uint8_t> WriteTileBlock(const TileBlockContent& content)
{
    dtTileHeader header{};
    header.magic = kTileMagic;
    header.version = kTileVersion;
    header.tileX = content.tileX;
    header.tileY = content.tileY;
    header.layer = content.layer;
    header.polygonCount = static_cast<int32_t>(content.polygons.size());
    header.vertexCount = static_cast<int32_t>(content.vertices.size());
    header.linkCapacity = content.linkCapacity;
    header.detailRangeCount = static_cast<int32_t>(content.detailRanges.size());
    header.detailVertexCount = static_cast<int32_t>(content.detailVertices.size());
    header.detailTriangleCount = static_cast<int32_t>(content.detailTriangles.size());
    header.boundsNodeCount = static_cast<int32_t>(content.boundsNodes.size());
    header.offMeshLinkCount = static_cast<int32_t>(content.offMeshLinks.size());
    header.firstOffMeshPolygon = content.firstOffMeshPolygon;
    header.tileFlags = content.tileFlags;
    header.agentHeight = content.agentHeight;
    header.agentRadius = content.agentRadius;
    header.agentClimb = content.agentClimb;
    for (int axis = 0; axis < 3; ++axis)
    {
        header.boundsMin[axis] = content.boundsMin[axis];
        header.boundsMax[axis] = content.boundsMax[axis];
    }
    header.boundsQuantization = content.boundsQuantization;

    std::vector<uint8_t> out;
    Append(out, &header, 1);
    Append(out, content.vertices.data(), content.vertices.size());
    Append(out, content.polygons.data(), content.polygons.size());
    // Links are not built here: zeroed records only reserve their room between the polygons and
    // the detail ranges. The capacity must not be negative, since the cast would turn it into a
    // huge count.
    const std::vector<dtPolyLink> links(static_cast<size_t>(content.linkCapacity), dtPolyLink{});
    Append(out, links.data(), links.size());
    Append(out, content.detailRanges.data(), content.detailRanges.size());
    Append(out, content.detailVertices.data(), content.detailVertices.size());
    Append(out, content.detailTriangles.data(), content.detailTriangles.size());
    Append(out, content.boundsNodes.data(), content.boundsNodes.size());
    Append(out, content.offMeshLinks.data(), content.offMeshLinks.size());
    return out;
}

std::vector<uint8_t> WriteTileSet(const dtTiledMeshParams& params, const std::vector<TileSetEntry>& tiles)
{
    dtTileSetHeader header{};
    header.magic = kTileSetMagic;
    header.version = kTileSetVersion;
    header.tileCount = static_cast<int32_t>(tiles.size());
    header.params = params;
    std::vector<uint8_t> out;
    Append(out, &header, 1);
    for (const TileSetEntry& tile : tiles)
    {
        const uint32_t handle = tile.savedHandle;
        // The size goes ahead of the bytes, so a reader can step from tile to tile: a block of 100
        // bytes takes 108 here, with 4 for the handle and 4 for the size.
        const int32_t size = static_cast<int32_t>(tile.block.size());
        Append(out, &handle, 1);
        Append(out, &size, 1);
        Append(out, tile.block.data(), tile.block.size());
    }
    return out;
}
} // namespace Tarne::NavMeshBaking
