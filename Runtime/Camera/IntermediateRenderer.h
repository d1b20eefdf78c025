#pragma once
// A renderer that exists for one frame: culled and drawn like a registered one, then deleted.
// It is not a component and has no node in the renderer scene's array; it carries a node of the
// same shape for the culling callbacks. Instances come from the "IntermediateRenderer" pool.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/SceneNode.h"

#include <cstddef>
#include <vector>

namespace Tarne
{
class MemoryPool;

class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer(RendererType type, int layer, const AABB& worldBounds);
    ~IntermediateRenderer() override = default;

    // Storage from the pool (thread-safe), released there by delete.
    // Null when no pool exists or size exceeds its element size.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* pointer);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Node.layer; }

    const SceneNode& GetNode() const { return m_Node; }
    const AABB& GetBounds() const { return m_TransformInfo.worldAABB; }

    // The mesh's notifications; a mesh-based renderer forgets its mesh and then draws nothing.
    virtual void OnMeshDeleted() {}
    virtual void OnMeshChanged() {}

private:
    SceneNode m_Node;
};

// Owning pointers; entries may be null.
using IntermediateRenderers = std::vector<IntermediateRenderer*>;

// Deletes the renderers from firstIndex to the end and shrinks the list to firstIndex (a list
// shorter than that is left as it is).
void ClearIntermediateRenderers(IntermediateRenderers& list, size_t firstIndex = 0);

// The pool, created at runtime start-up and destroyed at shutdown; null outside that span.
MemoryPool* GetIntermediateRendererPool();
} // namespace Tarne
