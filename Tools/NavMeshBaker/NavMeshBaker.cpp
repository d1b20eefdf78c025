/*
 * Turns a description of walkable boxes, ramps, blocking boxes and off-mesh links into the bytes
 * of a tiled navigation mesh, and converts that description to and from JSON. The bake samples a
 * regular grid over the walkable extent, once per stacked tile layer: it picks a surface for the
 * centre of a cell, then removes cells too near an edge or obstacle for the agent. The cells left
 * become one quad polygon each, joined to their neighbours within a tile or through portal edges.
 * Links are added last, because their polygons must follow the ground polygons. Bad input ends in
 * std::runtime_error.
 */
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include "Runtime/NavMesh/TiledMesh.h"
#include "Tools/NavMeshBaker/TileBlockWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace Tarne::NavMeshBaking
{
namespace
{
// Absorbs float rounding: as a distance in footprint and height tests, and as a fraction of a cell
// when the grid is sized.
constexpr float kSurfaceEpsilon = 1e-4f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Off-mesh links stand on the default layer.
constexpr uint32_t kLinkFlag = 1;

// The layer must be 0-31. The unsigned 1 keeps the shift for layer 31 within the type.
uint32_t LayerFlag(int layer)
{
    return 1u << static_cast<uint32_t>(layer);
}

// A missing key means layer 0. A value of the wrong type throws a json exception, which
// ParseBakeDescription turns into a runtime_error.
int ReadLayer(const nlohmann::json& value)
{
    const int layer = value.value("layer", 0);
    if (layer < 0 || layer >= kNavigationLayerCount)
        throw std::runtime_error("\"layer\" must be 0-31");
    return layer;
}

// The key is required: at() throws when it is absent, and get<float>() throws when an element is
// not a number.
Vector3f ReadPoint(const nlohmann::json& value, const char* key)
{
    const nlohmann::json& point = value.at(key);
    if (!point.is_array() || point.size() != 3)
        throw std::runtime_error(std::string("\"") + key + "\" must be three numbers");
    return Vector3f(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
}

int ReadTileLayer(const nlohmann::json& value)
{
    const int layer = value.value("tileLayer", 0);
    if (layer < 0 || layer > kMaxTileLayer)
        throw std::runtime_error("\"tileLayer\" must be 0-" + std::to_string(kMaxTileLayer));
    return layer;
}

// Reads the part that boxes and ramps have in common, so ramps get the same checks.
BakeBox ReadBox(const nlohmann::json& value)
{
    BakeBox box{ReadPoint(value, "min"), ReadPoint(value, "max"), value.value("yaw", 0.0f), ReadLayer(value),
                ReadTileLayer(value)};
    // Written as a negated <= so that NaN is refused too. Equal values pass, so a box may be flat.
    for (int axis = 0; axis < 3; ++axis)
        if (!(box.min[axis] <= box.max[axis]))
            throw std::runtime_error("a box whose min exceeds its max");
    if (!std::isfinite(box.yaw))
        throw std::runtime_error("\"yaw\" must be a finite number of degrees");
    return box;
}

// A box's footprint as the baker tests it: the centre, the half extents along the box's own x and
// z, and those axes in the world.
struct Footprint
{
    float centreX, centreZ, halfX, halfZ, cosine, sine;

    // Only x, z and yaw matter here; callers test heights themselves. The box turns about its own
    // centre, not about the world origin.
    explicit Footprint(const BakeBox& box)
        : centreX(0.5f * (box.min.x + box.max.x)), centreZ(0.5f * (box.min.z + box.max.z)),
          halfX(0.5f * (box.max.x - box.min.x)), halfZ(0.5f * (box.max.z - box.min.z)),
          cosine(std::cos(box.yaw * kDegreesToRadians)), sine(std::sin(box.yaw * kDegreesToRadians))
    {
    }

    // A y rotation by yaw takes the box's x axis to (cos, -sin) and its z axis to (sin, cos).
    bool Covers(float x, float z) const
    {
        // Projects the offset from the centre onto the turned axes, which undoes the yaw. With yaw
        // 90 and half extents 2 by 1, the offset (0, -1.5) gives alongX 1.5 and alongZ 0, so it is
        // covered; (1.5, 0) gives alongZ 1.5 and is not.
        const float dx = x - centreX, dz = z - centreZ;
        const float alongX = dx * cosine - dz * sine;
        const float alongZ = dx * sine + dz * cosine;
        return std::fabs(alongX) <= halfX + kSurfaceEpsilon && std::fabs(alongZ) <= halfZ + kSurfaceEpsilon;
    }

    // The world bounds of the turned rectangle.
    void Extent(float& minX, float& maxX, float& minZ, float& maxZ) const
    {
        // Each half extent adds its absolute share to each world axis. Half extents 2 by 1 turned
        // by 90 degrees reach 1 along x and 2 along z.
        const float reachX = halfX * std::fabs(cosine) + halfZ * std::fabs(sine);
        const float reachZ = halfX * std::fabs(sine) + halfZ * std::fabs(cosine);
        minX = centreX - reachX;
        maxX = centreX + reachX;
        minZ = centreZ - reachZ;
        maxZ = centreZ + reachZ;
    }
};

// One surface a cell may stand on: a walkable box's top or a ramp.
struct Surface
{
    // Indices into the description's walkable and ramps lists. A walkable cell has exactly one of
    // them set, the other staying -1.
    int box = -1;
    int ramp = -1;
};

// MarkCells sets walkable and Erode may clear it again; surface and height mean something only
// while it is set. The height only decides between competing surfaces, since polygon corners are
// worked out anew from the surface.
struct Cell
{
    bool walkable = false;
    Surface surface;
    float height = 0.0f; // at the centre
};

// Holds the state of one bake. Bake is the entry point and its steps build on each other:
// LayOutGrid sizes the cells, MarkCells and Erode fill them for the layer in m_Stack, and
// WriteTiles reads them.
class Baker
{
public:
    // Keeps a reference to the description, which must outlive the Baker. Footprints are built in
    // list order, so index i means the same box in both lists.
    explicit Baker(const BakeDescription& d) : m_D(d)
    {
        for (const BakeBox& box : d.walkable)
            m_WalkableFootprints.emplace_back(box);
        for (const BakeBox& box : d.blocking)
            m_BlockingFootprints.emplace_back(box);
    }

    std::vector<uint8_t> Bake()
    {
        // The negated test refuses a NaN cell size as well. With at most 64 x 64 cells of four
        // corners, a tile has at most 16384 ground vertices, which the uint16_t vertex indices can
        // hold.
        if (!(m_D.cellSize > 0.0f) || m_D.cellsPerTile < 1 || m_D.cellsPerTile > 64)
            throw std::runtime_error("cellSize must be positive and cellsPerTile 1-64");
        LayOutGrid();
        // m_Stack selects the layer that At and Find work on. Each layer is marked and eroded by
        // itself, so a cell of another layer does not count as ground beside an edge.
        for (m_Stack = 0; m_Stack < m_Stacks; ++m_Stack)
        {
            MarkCells();
            Erode();
        }
        return WriteTiles();
    }

private:
    // Repeats the range check of ReadTileLayer, because a description need not come from the JSON
    // parser.
    static void CheckTileLayer(int layer)
    {
        if (layer < 0 || layer > kMaxTileLayer)
            throw std::runtime_error("a tile layer must be 0-" + std::to_string(kMaxTileLayer));
    }

    int SurfaceLayer(const Surface& s) const
    {
        return s.box >= 0 ? m_D.walkable[s.box].layer : m_D.ramps[s.ramp].layer;
    }

    // Gives the height of the surface at any x and z, even outside its footprint. A ramp along x
    // from 0 to 4 rising from 0 to 2 has t = 0.25 and height 0.5 at x = 1; when descending, t
    // becomes 0.75 and the height 1.5.
    float SurfaceHeight(const Surface& s, float x, float z) const
    {
        if (s.box >= 0)
            return m_D.walkable[s.box].max.y;
        const BakeRamp& ramp = m_D.ramps[s.ramp];
        const float coordinate = ramp.axis == 0 ? x : z;
        const float lo = ramp.min[ramp.axis];
        const float hi = ramp.max[ramp.axis];
        // A ramp with no length would divide by zero, so it counts as its start.
        float t = hi > lo ? (coordinate - lo) / (hi - lo) : 0.0f;
        // A cell belongs to a ramp by its centre, so its corners can lie past the ramp's end;
        // clamping keeps them at the end's height.
        t = std::clamp(t, 0.0f, 1.0f);
        if (ramp.descending)
            t = 1.0f - t;
        return ramp.min.y + (ramp.max.y - ramp.min.y) * t;
    }

    // For ramps, which stay aligned to the world axes; turned boxes go through Footprint::Covers.
    static bool CoversXZ(const Vector3f& min, const Vector3f& max, float x, float z)
    {
        return x >= min.x && x <= max.x && z >= min.z && z <= max.z;
    }

    // Finds the number of stacked layers and the area covered by all walkable boxes and ramps,
    // then allocates the cells. Blocking boxes do not enlarge the area.
    void LayOutGrid()
    {
        bool any = false;
        Vector3f lo(0, 0, 0), hi(0, 0, 0);
        const auto extend = [&](const Vector3f& min, const Vector3f& max) {
            // The first shape replaces the zero bounds instead of being merged with them;
            // otherwise an area from 10 to 12 would stretch back to 0.
            if (!any)
            {
                lo = min;
                hi = max;
                any = true;
                return;
            }
            for (int axis = 0; axis < 3; ++axis)
            {
                lo[axis] = std::min(lo[axis], min[axis]);
                hi[axis] = std::max(hi[axis], max[axis]);
            }
        };
        m_Stacks = 1;
        for (const BakeBox& box : m_D.walkable)
        {
            CheckTileLayer(box.tileLayer);
            m_Stacks = std::max(m_Stacks, box.tileLayer + 1);
        }
        for (const BakeRamp& ramp : m_D.ramps)
        {
            CheckTileLayer(ramp.tileLayer);
            m_Stacks = std::max(m_Stacks, ramp.tileLayer + 1);
        }
        for (size_t i = 0; i < m_D.walkable.size(); ++i)
        {
            // Works on copies: x and z are replaced by the bounds of the turned box, while y keeps
            // the box's own range.
            Vector3f min = m_D.walkable[i].min, max = m_D.walkable[i].max;
            m_WalkableFootprints[i].Extent(min.x, max.x, min.z, max.z);
            extend(min, max);
        }
        for (const BakeRamp& ramp : m_D.ramps)
            extend(ramp.min, ramp.max);
        if (!any)
            throw std::runtime_error("nothing walkable to bake");
        m_Origin = lo;
        // Taking off the epsilon keeps rounding from adding a column: a quotient of 100.00001
        // gives 100 cells, not 101. An area without width still gets one cell.
        m_CellsX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / m_D.cellSize - kSurfaceEpsilon)));
        m_CellsZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / m_D.cellSize - kSurfaceEpsilon)));
        // Rounds up, so the last tile may be partly filled: 130 cells at 64 per tile make 3 tiles,
        // the last with 2 columns.
        m_TilesX = (m_CellsX + m_D.cellsPerTile - 1) / m_D.cellsPerTile;
        m_TilesZ = (m_CellsZ + m_D.cellsPerTile - 1) / m_D.cellsPerTile;
        // The cast comes first so that the whole product is computed as size_t.
        m_Cells.assign(static_cast<size_t>(m_Stacks) * m_CellsX * m_CellsZ, Cell{});
    }

    // The low edge of a cell. CellX(ix + 1) is both this cell's high edge and the next one's low
    // edge, computed identically, so neighbouring corners match exactly.
    float CellX(int ix) const { return m_Origin.x + ix * m_D.cellSize; }
    float CellZ(int iz) const { return m_Origin.z + iz * m_D.cellSize; }

    // Whether an agent standing at height h has headroom. Walkable boxes of every tile layer
    // obstruct as well as blocking ones; ramps do not.
    bool Clear(float x, float z, float h) const
    {
        const auto blocks = [&](const std::vector<BakeBox>& boxes, const std::vector<Footprint>& footprints) {
            // A box obstructs when it overlaps the span from h to h + agentHeight. For h = 0 and
            // height 2, a box from 1.5 to 3 obstructs but one starting at 2 does not. The epsilon
            // keeps a box from obstructing its own top.
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].min.y < h + m_D.agentHeight && boxes[i].max.y > h + kSurfaceEpsilon &&
                    footprints[i].Covers(x, z))
                    return true;
            return false;
        };
        return !blocks(m_D.blocking, m_BlockingFootprints) && !blocks(m_D.walkable, m_WalkableFootprints);
    }

    void MarkCells()
    {
        for (int iz = 0; iz < m_CellsZ; ++iz)
        {
            for (int ix = 0; ix < m_CellsX; ++ix)
            {
                const float x = CellX(ix) + 0.5f * m_D.cellSize;
                const float z = CellZ(iz) + 0.5f * m_D.cellSize;
                Cell& cell = At(ix, iz);
                const auto consider = [&](const Surface& surface, float h) {
                    // The highest surface with headroom wins, so a covered platform gives way to a
                    // clear floor below it. At equal heights the first one considered stays, which
                    // puts boxes before ramps.
                    if ((!cell.walkable || h > cell.height) && Clear(x, z, h))
                        cell = Cell{true, surface, h};
                };
                for (int b = 0; b < static_cast<int>(m_D.walkable.size()); ++b)
                {
                    if (m_D.walkable[b].tileLayer == m_Stack && m_WalkableFootprints[b].Covers(x, z))
                        consider(Surface{b, -1}, m_D.walkable[b].max.y);
                }
                for (int r = 0; r < static_cast<int>(m_D.ramps.size()); ++r)
                {
                    const BakeRamp& ramp = m_D.ramps[r];
                    if (ramp.tileLayer == m_Stack && CoversXZ(ramp.min, ramp.max, x, z))
                        consider(Surface{-1, r}, SurfaceHeight(Surface{-1, r}, x, z));
                }
            }
        }
    }

    // Clears cells whose centre is too close to the grid's border or to an unwalkable cell.
    // Results go into keep first: clearing cells during the scan would make later cells see the
    // new gaps and shrink the area further with each step.
    void Erode()
    {
        // The agent standing at a cell's centre must not overlap a blocked or missing cell.
        const float reach = m_D.agentRadius + 0.5f * m_D.cellSize;
        // The farthest neighbour worth testing, in cells. Radius 0.5 and cell size 0.25 give reach
        // 0.625 and span 3; a cell two steps away (0.5) then counts, one three steps away (0.75)
        // does not.
        const int span = static_cast<int>(std::ceil(reach / m_D.cellSize));
        std::vector<bool> keep(static_cast<size_t>(m_CellsX) * m_CellsZ, false);
        for (int iz = 0; iz < m_CellsZ; ++iz)
        {
            for (int ix = 0; ix < m_CellsX; ++ix)
            {
                if (!At(ix, iz).walkable)
                    continue;
                bool clear = true;
                for (int dz = -span; dz <= span && clear; ++dz)
                {
                    for (int dx = -span; dx <= span && clear; ++dx)
                    {
                        const float distance = m_D.cellSize * std::sqrt(static_cast<float>(dx * dx + dz * dz));
                        if ((dx == 0 && dz == 0) || distance >= reach)
                            continue;
                        const int nx = ix + dx, nz = iz + dz;
                        if (nx < 0 || nz < 0 || nx >= m_CellsX || nz >= m_CellsZ || !At(nx, nz).walkable)
                            clear = false;
                    }
                }
                keep[static_cast<size_t>(iz) * m_CellsX + ix] = clear;
            }
        }
        for (int iz = 0; iz < m_CellsZ; ++iz)
            for (int ix = 0; ix < m_CellsX; ++ix)
                At(ix, iz).walkable = At(ix, iz).walkable && keep[static_cast<size_t>(iz) * m_CellsX + ix];
    }

    // Cells of the stacked tile layer m_Stack.
    size_t CellIndex(int ix, int iz) const
    {
        // Layers are stored one after another, each row by row. With 10 x 5 cells, layer 1, ix 3
        // and iz 2 give (5 + 2) * 10 + 3 = 73.
        return (static_cast<size_t>(m_Stack) * m_CellsZ + iz) * m_CellsX + ix;
    }
    // Has no bounds check and also returns unwalkable cells; Find is the one to use for neighbours
    // that may not exist.
    Cell& At(int ix, int iz) { return m_Cells[CellIndex(ix, iz)]; }
    // Null for a position outside the grid as well as for an unwalkable cell, so callers need a
    // single test.
    const Cell* Find(int ix, int iz) const
    {
        if (ix < 0 || iz < 0 || ix >= m_CellsX || iz >= m_CellsZ)
            return nullptr;
        const Cell& cell = m_Cells[CellIndex(ix, iz)];
        return cell.walkable ? &cell : nullptr;
    }

    // Joined when both ends of the shared edge lie within the climb of each other.
    bool Joinable(const Cell& a, const Cell& b, const Vector3f& e0, const Vector3f& e1) const
    {
        // Compares the surfaces where the cells touch, not the centre heights: on a steep ramp two
        // centres can differ by more than the climb although the shared edge is level with itself.
        return std::fabs(SurfaceHeight(a.surface, e0.x, e0.z) - SurfaceHeight(b.surface, e0.x, e0.z)) <= m_D.agentClimb &&
               std::fabs(SurfaceHeight(a.surface, e1.x, e1.z) - SurfaceHeight(b.surface, e1.x, e1.z)) <= m_D.agentClimb;
    }

    // The tile's index within one layer, row by row, matching the order of the tiles BuildPolygons
    // fills.
    int TileOfCell(int ix, int iz) const { return (iz / m_D.cellsPerTile) * m_TilesX + ix / m_D.cellsPerTile; }

    // floor keeps points before the origin negative; a plain cast would round -0.5 to tile 0 and
    // hide that they are outside.
    void TileCoordsOf(const Vector3f& p, int& tx, int& tz) const
    {
        const float tileSize = m_D.cellSize * m_D.cellsPerTile;
        tx = static_cast<int>(std::floor((p.x - m_Origin.x) / tileSize));
        tz = static_cast<int>(std::floor((p.z - m_Origin.z) / tileSize));
    }

    // A polygon's bounds in quantized units relative to the tile's lower bound, as sorted by
    // Subdivide.
    struct BoundsItem
    {
        uint16_t min[3];
        uint16_t max[3];
        int polygon;
    };

    // Clamps before converting, because a float outside the range of uint16_t has no defined
    // conversion.
    static uint16_t Quantize(float v)
    {
        return static_cast<uint16_t>(std::clamp(v, 0.0f, 65535.0f));
    }

    // Appends the bounds tree of items[begin, end) to nodes, parent before children. The range
    // must not be empty, or the recursion would not end; n items give 2n - 1 nodes.
    static void Subdivide(std::vector<BoundsItem>& items, int begin, int end, std::vector<dtBoundsNode>& nodes)
    {
        // Reserves the parent's place but fills it later by index: the recursion may reallocate
        // nodes, and the subtree's size is known only afterwards.
        const size_t at = nodes.size();
        nodes.push_back(dtBoundsNode{});
        dtBoundsNode node{};
        for (int axis = 0; axis < 3; ++axis)
        {
            node.quantMin[axis] = 0xFFFF;
            node.quantMax[axis] = 0;
        }
        for (int i = begin; i < end; ++i)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                node.quantMin[axis] = std::min(node.quantMin[axis], items[i].min[axis]);
                node.quantMax[axis] = std::max(node.quantMax[axis], items[i].max[axis]);
            }
        }
        if (end - begin == 1)
        {
            // A leaf holds its polygon's index, which is zero or more; the sign tells it from an
            // inner node.
            node.index = items[begin].polygon;
            nodes[at] = node;
            return;
        }
        // Splits along the axis where the bounds are longest; on a tie the lower axis stays.
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (node.quantMax[a] - node.quantMin[a] > node.quantMax[axis] - node.quantMin[axis])
                axis = a;
        // min + max is twice the centre, which sorts the same as the centre. The operands promote
        // to int, so the sum does not wrap at 16 bits.
        std::sort(items.begin() + begin, items.begin() + end, [axis](const BoundsItem& a, const BoundsItem& b) {
            return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis];
        });
        const int mid = begin + (end - begin) / 2;
        Subdivide(items, begin, mid, nodes);
        Subdivide(items, mid, end, nodes);
        // Minus the number of nodes in this subtree, itself included, so that a search can step
        // over it. Three items make five nodes and the root gets -5.
        node.index = -static_cast<int32_t>(nodes.size() - at);
        nodes[at] = node;
    }

    struct TileBuild
    {
        TileBlockContent content;
        std::map<int, int> polygonOfCell; // cell index to polygon index
        // Link room needed by off-mesh links that end in this tile, gathered while links are added
        // and put into its capacity afterwards.
        int incomingLinks = 0;
    };

    // Runs m_Stack through the layers a second time. It ends equal to m_Stacks, outside the grid,
    // so LinkAndWrite must not use At or Find.
    std::vector<uint8_t> WriteTiles()
    {
        // Ground tiles first (off-mesh links stand on them), then each stacked layer's.
        const size_t tilesPerStack = static_cast<size_t>(m_TilesX) * m_TilesZ;
        std::vector<TileBuild> tiles(tilesPerStack * m_Stacks);
        for (m_Stack = 0; m_Stack < m_Stacks; ++m_Stack)
            BuildPolygons(&tiles[tilesPerStack * m_Stack]);
        return LinkAndWrite(tiles);
    }

    // Fills the m_TilesX * m_TilesZ tiles of layer m_Stack, starting at the given pointer.
    // Neighbours are looked up in the same layer only.
    void BuildPolygons(TileBuild* tiles)
    {
        const float cs = m_D.cellSize;
        for (int tz = 0; tz < m_TilesZ; ++tz)
        {
            for (int tx = 0; tx < m_TilesX; ++tx)
            {
                TileBuild& tile = tiles[static_cast<size_t>(tz) * m_TilesX + tx];
                TileBlockContent& c = tile.content;
                c.tileX = tx;
                c.tileY = tz;
                c.layer = m_Stack;
                c.agentHeight = m_D.agentHeight;
                c.agentRadius = m_D.agentRadius;
                c.agentClimb = m_D.agentClimb;
                c.tileFlags = m_D.heightMesh ? kTileHasHeightMesh : 0;
                // Tree bounds are counted in cells: with cell size 0.25, a corner 1.5 above the
                // tile's lower bound becomes 6.
                c.boundsQuantization = 1.0f / cs;
                // Numbers the cells before any polygon is made, because an edge may point to a
                // cell that comes later. Keys are added in rising order, so the number equals the
                // position in the map; the size on the right is taken before the new entry is
                // inserted.
                for (int iz = tz * m_D.cellsPerTile; iz < std::min(m_CellsZ, (tz + 1) * m_D.cellsPerTile); ++iz)
                    for (int ix = tx * m_D.cellsPerTile; ix < std::min(m_CellsX, (tx + 1) * m_D.cellsPerTile); ++ix)
                        if (Find(ix, iz) != nullptr)
                            tile.polygonOfCell[iz * m_CellsX + ix] = static_cast<int>(tile.polygonOfCell.size());
            }
        }

        for (size_t t = 0; t < static_cast<size_t>(m_TilesX) * m_TilesZ; ++t)
        {
            TileBuild& tile = tiles[t];
            TileBlockContent& c = tile.content;
            int links = 0;
            // Polygons are appended in map order, which has to agree with the numbers given above.
            for (const auto& [cellIndex, polygonIndex] : tile.polygonOfCell)
            {
                const int ix = cellIndex % m_CellsX;
                const int iz = cellIndex / m_CellsX;
                const Cell& cell = *Find(ix, iz);
                const float x0 = CellX(ix), x1 = CellX(ix + 1), z0 = CellZ(iz), z1 = CellZ(iz + 1);
                // Wound so that the interior test of the queries holds: +z first, then +x.
                const Vector3f corners[4] = {
                    Vector3f(x0, SurfaceHeight(cell.surface, x0, z0), z0), Vector3f(x0, SurfaceHeight(cell.surface, x0, z1), z1),
                    Vector3f(x1, SurfaceHeight(cell.surface, x1, z1), z1), Vector3f(x1, SurfaceHeight(cell.surface, x1, z0), z0)};
                // Each cell has its own four vertices, even where neighbours meet, since their
                // surfaces may differ in height there.
                const uint16_t base = static_cast<uint16_t>(c.vertices.size());
                for (const Vector3f& corner : corners)
                    c.vertices.push_back(corner);
                // Edge k runs from corner k to k + 1: -x (side 4), +z (side 2), +x (side 0), -z (side 6).
                static constexpr int kStepX[4] = {-1, 0, 1, 0};
                static constexpr int kStepZ[4] = {0, 1, 0, -1};
                static constexpr uint16_t kSide[4] = {4, 2, 0, 6};
                uint16_t neighbours[4] = {};
                for (int k = 0; k < 4; ++k)
                {
                    const int nx = ix + kStepX[k], nz = iz + kStepZ[k];
                    const Cell* other = Find(nx, nz);
                    if (other == nullptr || !Joinable(cell, *other, corners[k], corners[(k + 1) % 4]))
                        continue;
                    if (TileOfCell(nx, nz) == TileOfCell(ix, iz))
                    {
                        // Stored as index + 1, since 0 means that the edge has no neighbour:
                        // polygon 0 is written as 1.
                        neighbours[k] = static_cast<uint16_t>(tile.polygonOfCell.at(nz * m_CellsX + nx) + 1);
                        ++links;
                    }
                    else
                    {
                        // A neighbour in another tile is not named by index; the edge only records
                        // the side it faces. It reserves four links where an inner edge reserves
                        // one.
                        neighbours[k] = static_cast<uint16_t>(kPortalEdge | kSide[k]);
                        links += 4;
                    }
                }
                c.AddGroundPolygon({base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                    static_cast<uint16_t>(base + 3)},
                                   {neighbours[0], neighbours[1], neighbours[2], neighbours[3]},
                                   LayerFlag(SurfaceLayer(cell.surface)),
                                   static_cast<uint8_t>(SurfaceLayer(cell.surface)));
                (void)polygonIndex;
            }
            c.AddFanDetail();
            c.linkCapacity = links;
        }
    }

    // Adds the off-mesh links, finishes each tile's bounds, tree and link capacity, and writes the
    // tiles that have polygons.
    std::vector<uint8_t> LinkAndWrite(std::vector<TileBuild>& tiles)
    {
        const float cs = m_D.cellSize;
        for (const BakeOffMeshLink& link : m_D.offMeshLinks)
        {
            int sx, sz, ex, ez;
            TileCoordsOf(link.start, sx, sz);
            TileCoordsOf(link.end, ex, ez);
            if (sx < 0 || sz < 0 || sx >= m_TilesX || sz >= m_TilesZ || ex < 0 || ez < 0 || ex >= m_TilesX || ez >= m_TilesZ)
                throw std::runtime_error("an off-mesh link end lies outside the baked area");
            const int dx = ex - sx, dz = ez - sz;
            if (std::abs(dx) > 1 || std::abs(dz) > 1)
                throw std::runtime_error("an off-mesh link may only reach a neighbouring tile");
            // The side of the start tile that the end lies on, numbered like kSide above: dx = 1,
            // dz = 0 gives 0 and dx = 0, dz = 1 gives 2. The middle entry, -1, means both ends
            // share a tile.
            static constexpr int kSideOf[3][3] = {{5, 6, 7}, {4, -1, 0}, {3, 2, 1}}; // [dz + 1][dx + 1]
            const int side = kSideOf[dz + 1][dx + 1];
            // No layer offset is added, so this is a tile of layer 0, the first block of the list.
            TileBlockContent& c = tiles[static_cast<size_t>(sz) * m_TilesX + sx].content;
            dtPolygon polygon{};
            polygon.firstLinkIndex = kNoLink;
            // The indices of the two vertices pushed below, so they have to be taken before the
            // push; the same holds for record.polygonIndex and the polygon.
            polygon.vertexIndices[0] = static_cast<uint16_t>(c.vertices.size());
            polygon.vertexIndices[1] = static_cast<uint16_t>(c.vertices.size() + 1);
            polygon.LinkState() = kOffMeshLinkEnabled;
            polygon.vertexCount = 2;
            // The type sits in the top two bits; the area in the low six stays 0.
            polygon.areaType = static_cast<uint8_t>(kPolyTypeOffMeshLink << 6);
            polygon.flags = kLinkFlag;
            c.vertices.push_back(link.start);
            c.vertices.push_back(link.end);
            dtOffMeshLink record{};
            for (int axis = 0; axis < 3; ++axis)
            {
                record.endpoints[axis] = link.start[axis];
                record.endpoints[3 + axis] = link.end[axis];
            }
            record.radius = link.radius;
            record.cost = 1.0f;
            record.polygonIndex = static_cast<uint16_t>(c.polygons.size());
            record.linkFlags = link.bidirectional ? kOffMeshBidirectional : 0;
            record.side = side < 0 ? kInsideTileSide : static_cast<uint8_t>(side);
            c.polygons.push_back(polygon);
            c.offMeshLinks.push_back(record);
            c.linkCapacity += 4;
            tiles[static_cast<size_t>(ez) * m_TilesX + ex].incomingLinks += 2;
        }

        int maxPolygons = 0;
        // Pointers into tiles, which must not grow or be reordered from here on.
        std::vector<TileBuild*> written;
        for (TileBuild& tile : tiles)
        {
            TileBlockContent& c = tile.content;
            c.linkCapacity += tile.incomingLinks;
            if (c.polygons.empty())
                continue;
            // Must come before the tree, whose quantized bounds are measured from boundsMin, and
            // after the links, whose vertices belong to the tile too.
            c.FitBounds();
            // The tree covers ground polygons only. A tile that holds nothing but off-mesh links
            // would give Subdivide an empty range.
            if (m_D.boundsTree && c.firstOffMeshPolygon > 0)
            {
                std::vector<BoundsItem> items;
                for (int i = 0; i < c.firstOffMeshPolygon; ++i)
                {
                    BoundsItem item{};
                    item.polygon = i;
                    for (int axis = 0; axis < 3; ++axis)
                    {
                        float lo = c.vertices[c.polygons[i].vertexIndices[0]][axis], hi = lo;
                        for (int k = 1; k < c.polygons[i].vertexCount; ++k)
                        {
                            lo = std::min(lo, c.vertices[c.polygons[i].vertexIndices[k]][axis]);
                            hi = std::max(hi, c.vertices[c.polygons[i].vertexIndices[k]][axis]);
                        }
                        item.min[axis] = Quantize((lo - c.boundsMin[axis]) * c.boundsQuantization);
                        item.max[axis] = Quantize((hi - c.boundsMin[axis]) * c.boundsQuantization);
                    }
                    items.push_back(item);
                }
                Subdivide(items, 0, static_cast<int>(items.size()), c.boundsNodes);
            }
            maxPolygons = std::max(maxPolygons, static_cast<int>(c.polygons.size()));
            written.push_back(&tile);
        }

        dtTiledMeshParams params{};
        params.origin[0] = m_Origin.x;
        params.origin[1] = m_Origin.y;
        params.origin[2] = m_Origin.z;
        params.tileSizeX = params.tileSizeZ = cs * m_D.cellsPerTile;
        params.maxTileCount = static_cast<int32_t>(written.size());
        params.maxPolygonsPerTile = maxPolygons;
        // The saved handles use the layout the runtime derives from the same params.
        dtTiledMesh* layout = CreateTiledMesh();
        const dtResult init = layout != nullptr ? layout->Init(params, params.maxTileCount) : kResultFailed;
        std::vector<TileSetEntry> entries;
        for (size_t i = 0; i < written.size() && !ResultFailed(init); ++i)
            entries.push_back({layout->EncodeHandle(1, static_cast<uint32_t>(i), 0), WriteTileBlock(written[i]->content)});
        // Released before the failure is reported, so that the throw below does not leak it.
        DestroyTiledMesh(layout);
        if (ResultFailed(init))
            throw std::runtime_error("more tiles or polygons per tile than polygon handles can address");
        return WriteTileSet(params, entries);
    }

    // Not owned; it has to stay alive and unchanged during the bake.
    const BakeDescription& m_D;
    std::vector<Footprint> m_WalkableFootprints; // one per walkable box
    std::vector<Footprint> m_BlockingFootprints; // one per blocking box
    Vector3f m_Origin = Vector3f::zero;
    int m_CellsX = 0, m_CellsZ = 0, m_TilesX = 0, m_TilesZ = 0;
    int m_Stacks = 1; // stacked tile layers
    int m_Stack = 0;  // the one being gridded
    // Every layer's cells in one block, addressed through CellIndex.
    std::vector<Cell> m_Cells;
};
} // namespace

// Missing lists count as empty and missing settings keep the defaults of BakeDescription. Only
// json exceptions are caught and reworded; the runtime_errors of the checks pass through as they
// are.
BakeDescription ParseBakeDescription(const nlohmann::json& json)
{
    try
    {
        BakeDescription d;
        for (const auto& box : json.value("walkable", nlohmann::json::array()))
            d.walkable.push_back(ReadBox(box));
        for (const auto& box : json.value("blocking", nlohmann::json::array()))
            d.blocking.push_back(ReadBox(box));
        for (const auto& ramp : json.value("ramps", nlohmann::json::array()))
        {
            const BakeBox box = ReadBox(ramp);
            const std::string rise = ramp.value("rise", "+x");
            if (rise != "+x" && rise != "-x" && rise != "+z" && rise != "-z")
                throw std::runtime_error("\"rise\" must be +x, -x, +z or -z");
            // The letter picks the axis and the sign the direction: "-z" gives axis 2 and
            // descending true, so the ramp is highest at its smallest z. A yaw is not carried
            // over.
            d.ramps.push_back({box.min, box.max, rise[1] == 'x' ? 0 : 2, rise[0] == '-', box.layer, box.tileLayer});
        }
        for (const auto& link : json.value("offMeshLinks", nlohmann::json::array()))
            d.offMeshLinks.push_back({ReadPoint(link, "start"), ReadPoint(link, "end"), link.value("radius", 0.5f),
                                      link.value("bidirectional", true)});
        d.agentRadius = json.value("agentRadius", d.agentRadius);
        d.agentHeight = json.value("agentHeight", d.agentHeight);
        d.agentClimb = json.value("agentClimb", d.agentClimb);
        d.cellSize = json.value("cellSize", d.cellSize);
        d.cellsPerTile = json.value("cellsPerTile", d.cellsPerTile);
        d.heightMesh = json.value("heightMesh", d.heightMesh);
        d.boundsTree = json.value("boundsTree", d.boundsTree);
        return d;
    }
    catch (const nlohmann::json::exception& e)
    {
        throw std::runtime_error(std::string("bad bake description: ") + e.what());
    }
}

// Writes every key that ParseBakeDescription reads, defaults included, so that parsing the result
// gives the same description. A new setting has to be added in both functions.
nlohmann::json WriteBakeDescription(const BakeDescription& d)
{
    using nlohmann::json;
    const auto point = [](const Vector3f& p) { return json::array({p.x, p.y, p.z}); };
    const auto boxes = [&](const std::vector<BakeBox>& list) {
        json out = json::array();
        for (const BakeBox& box : list)
            out.push_back({{"min", point(box.min)},
                           {"max", point(box.max)},
                           {"yaw", box.yaw},
                           {"layer", box.layer},
                           {"tileLayer", box.tileLayer}});
        return out;
    };
    json ramps = json::array();
    for (const BakeRamp& ramp : d.ramps)
        ramps.push_back({{"min", point(ramp.min)},
                         {"max", point(ramp.max)},
                         {"rise", std::string(ramp.descending ? "-" : "+") + (ramp.axis == 0 ? "x" : "z")},
                         {"layer", ramp.layer},
                         {"tileLayer", ramp.tileLayer}});
    json links = json::array();
    for (const BakeOffMeshLink& link : d.offMeshLinks)
        links.push_back({{"start", point(link.start)},
                         {"end", point(link.end)},
                         {"radius", link.radius},
                         {"bidirectional", link.bidirectional}});
    return json{{"walkable", boxes(d.walkable)}, {"blocking", boxes(d.blocking)}, {"ramps", ramps},
                {"offMeshLinks", links},         {"agentRadius", d.agentRadius},  {"agentHeight", d.agentHeight},
                {"agentClimb", d.agentClimb},    {"cellSize", d.cellSize},        {"cellsPerTile", d.cellsPerTile},
                {"heightMesh", d.heightMesh},    {"boundsTree", d.boundsTree}};
}

// The temporary Baker lives until the end of the statement, so its reference to description stays
// valid. Throws std::runtime_error when the description cannot be baked.
std::vector<uint8_t> BakeNavMesh(const BakeDescription& description)
{
    return Baker(description).Bake();
}
} // namespace Tarne::NavMeshBaking
