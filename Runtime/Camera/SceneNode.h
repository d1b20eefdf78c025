#pragma once
// One cullable entry of the renderer scene, in its own array beside the bounds so that the plane
// tests stream through contiguous boxes.

#include <cstdint>

namespace Tarne
{
class BaseRenderer;

struct SceneNode
{
    // Null for an occlusion placeholder or a removed static slot.
    BaseRenderer* renderer = nullptr;
    int layer = 0; // 0-31
    // The occlusion object bound to the node while binding; -1 when none.
    int occlusionObjectIndex = -1;
    // Index in the LOD group manager; 0 when none.
    int lodGroupIndex = 0;
    // Bit i: the renderer is in LOD level i of its group; 0: not LOD-controlled.
    uint32_t lodMask = 0;
    // Always written clear by the scene; the culling callbacks test it.
    bool excluded = false;
    // The game object handles "OnWillRenderObject".
    bool willRenderObject = false;
    bool dirty = false; // listed in the scene's dirty list
    bool pendingRemoval = false; // removal requested while locked; culling skips the node
};
} // namespace Tarne
