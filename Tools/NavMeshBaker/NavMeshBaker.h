#pragma once
// A small navigation mesh baker of our own, as simple as the tests and the sample project need:
// grid-based. The scene is walkable boxes and axis-aligned ramps plus blocking boxes; a box may
// turn about +y (its yaw), so that its footprint is a rotated rectangle. A grid cell is walkable where the highest top surface over its centre has the agent's
// height clear above it; cells within the agent's radius of a blocked or missing cell drop out.
// Each walkable cell becomes one quad with its own four vertices; neighbouring quads are joined
// where the heights of their shared edge differ by at most the climb; edges on tile borders are
// portal edges; each quad gets two detail triangles; a median-split bounds tree per tile (or none);
// one layer per tile. A surface may name a stacked tile layer above 0 (a flight surface over the
// ground): each stacked layer is gridded on its own, so a surface over another keeps both. No region merging, no contours, no simplification. A polygon's area is the
// navigation layer of the surface it stands on and its flags 1 << that layer, so that an agent's
// walkable mask selects it.

#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Utilities/Vector3f.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::NavMeshBaking
{
// A navigation layer is 0-31.
constexpr int kNavigationLayerCount = 32;
// Stacked tile layers a description may use: 0 and a few above it.
constexpr int kMaxTileLayer = 7;

// min and max bound the box before its yaw, which turns it about the vertical through its centre.
struct BakeBox
{
    Vector3f min;
    Vector3f max;
    float yaw = 0.0f; // degrees, as a rotation about +y by that angle turns it: +x towards -z
    int layer = 0;    // navigation layer of a walkable box's top; blocking boxes have none
    int tileLayer = 0; // the stacked tile layer a walkable top bakes into
};

// Rises linearly from min.y to max.y along axis 0 (x) or 2 (z), upwards towards +axis unless
// descending.
struct BakeRamp
{
    Vector3f min;
    Vector3f max;
    int axis = 0;
    bool descending = false;
    int layer = 0;
    int tileLayer = 0;
};

struct BakeOffMeshLink
{
    Vector3f start;
    Vector3f end;
    float radius = 0.5f;
    bool bidirectional = true;
};

struct BakeDescription
{
    std::vector<BakeBox> walkable;
    std::vector<BakeRamp> ramps;
    std::vector<BakeBox> blocking;
    std::vector<BakeOffMeshLink> offMeshLinks;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.5f;
    float cellSize = 0.5f;
    int cellsPerTile = 8;
    bool heightMesh = false;
    bool boundsTree = true;
};

// The keys: "walkable", "blocking" (lists of {"min": [x, y, z], "max": [...], "yaw": degrees,
// "layer": 0-31, "tileLayer": 0-kMaxTileLayer}), "ramps" ({"min", "max", "rise": "+x", "-x", "+z" or "-z", "layer",
// "tileLayer"}), "offMeshLinks" ({"start", "end", "radius",
// "bidirectional"}), "agentRadius", "agentHeight", "agentClimb", "cellSize", "cellsPerTile",
// "heightMesh", "boundsTree". Throws std::runtime_error on a malformed description.
BakeDescription ParseBakeDescription(const nlohmann::json& description);
// The description in the keys ParseBakeDescription reads back.
nlohmann::json WriteBakeDescription(const BakeDescription& description);

// The tile set blob ("MSET" holding "DNAV" blocks). Throws std::runtime_error when the
// description gives nothing walkable or more tiles or polygons than handles can address.
std::vector<uint8_t> BakeNavMesh(const BakeDescription& description);
} // namespace Tarne::NavMeshBaking
