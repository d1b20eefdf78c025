#pragma once
// One camera's culling: runs the renderer scene's cull into the camera's visible-node list, sends
// "OnWillRenderObject" to the renderers that want it and refreshes stale transform information.
// Every live culler is in one registry so that all can be flushed before a scene's renderers are
// destroyed. RenderingDepth counts camera renders and culls in progress. Main thread only.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <vector>

namespace Tarne
{
struct AABB;
struct SceneNode;

class Culler
{
public:
    using VisibleNodes = std::vector<VisibleNode, StlAllocator<VisibleNode, kMemDynamicArray>>;

    Culler();
    // Flushes and leaves the registry.
    ~Culler();
    Culler(const Culler&) = delete;
    Culler& operator=(const Culler&) = delete;

    // An error and nothing else when this culler is already culling.
    void Cull(CullingParameters& parameters, const IntermediateRenderers& intermediate, VisibleNodes& output);
    // Empties the output list; an error when that happens during a render or cull.
    void Flush();
    bool IsBusy() const { return m_Busy; }

    // The renderer scene's callback; userData is the culler.
    static int OnVisible(void* userData, const SceneNode& node, const AABB& bounds);

private:
    VisibleNodes* m_Output = nullptr;
    std::vector<BaseRenderer*, StlAllocator<BaseRenderer*, kMemSTL>> m_MessageReceivers;
    bool m_Busy = false;
};

// Flushes every culler (an error when a render or cull is in progress), then lets the renderer
// scene finish its deferred work. Called before an unloaded scene's objects are destroyed.
void FlushAllCullers();

// Camera renders and culls in progress.
struct RenderingDepth
{
    static void Change(bool enter);
    static int Get();
};
} // namespace Tarne
