#pragma once
// Baking a level from its scene description: the content compiler's object tree
// ({"objects": [...]}, Tools/GameContent/GameContentCompiler.h) and the scene's "navigation" block.
//
// Every enabled BoxCollider that is no trigger and has no Rigidbody on its object or above (a
// static collider) takes part, placed by the composed transforms (position, rotation as [x, y, z,
// w], scale) and its own "center" and "size":
//   - on an object of the ground layer it is walkable: its top, turned about +y, stands on the
//     object's "navigationLayer" (default the block's "walkableLayer"); a box tilted about x or z
//     whose top rises along a world axis is a ramp; a top steeper than 60 degrees blocks instead.
//   - on a layer of the block's "extraLayers" it is walkable as a ground box, on that layer's
//     navigation layer, and bakes into stacked tiles of its own: a flight surface over the ground
//     keeps both.
//   - on any other layer it blocks by its footprint turned about +y (a tilted one by its bounds).
// The block: {"agentRadius", "agentHeight", "agentClimb", "cellSize", "cellsPerTile" (as the
// baker's description), "groundLayer" (physics layer, default 12), "walkableLayer" (navigation
// layer, default 0), "extraLayers": [{"layer": physics layer, "navigationLayer": default
// "walkableLayer"}], "markers": [{"tag": T or "name": N, "mask": walkable mask, default all}]}.
// A marker is every object with that tag (or name); it must lie on a polygon its mask accepts,
// and all markers of one mask must reach each other.

#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::NavMeshBaking
{
struct SceneMarker
{
    std::string name; // the object's path in the scene ("Spawns/Site1")
    Vector3f position;
    uint32_t mask = 0xFFFFFFFFu;
};

struct SceneBake
{
    BakeDescription description;
    std::vector<SceneMarker> markers;
};

// Whether the scene has a "navigation" block, so that the level is baked.
bool HasSceneNavigation(const nlohmann::json& scene);

// Throws std::runtime_error ("navmesh: LEVEL object PATH: ...") on a malformed scene or block.
SceneBake ReadSceneBake(const nlohmann::json& scene, const std::string& level);

// The tile set blob, after the marker checks. Throws std::runtime_error with "navmesh: LEVEL marker
// NAME off the mesh" or "navmesh: LEVEL marker NAME not connected" (the first marker that fails, in
// scene order), or the baker's own refusal.
std::vector<uint8_t> BakeScene(const SceneBake& bake, const std::string& level);
} // namespace Tarne::NavMeshBaking
