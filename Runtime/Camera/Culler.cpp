/*
 * Fills a camera's visible-node list in steps: CullScene calls OnVisible for the nodes it finds,
 * the renderers collected on the way get their message, and the listed nodes then copy their
 * renderers' transform information. The list belongs to the caller, but its pointer is kept after
 * the cull so that Flush can empty it, so it must outlive the culler unless a later Cull replaces
 * it.
 */
#include "Runtime/Camera/Culler.h"

#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Utilities/Logging.h"

#include <set>

namespace Tarne
{
namespace
{
constexpr const char* kFlushDuringRenderError =
    "Flushing Culler but we havent completed rendering. Are you setting material.shader inside of a Render call?";

int s_RenderingDepth = 0;

std::set<Culler*>& Registry()
{
    // Built on first use, so a culler constructed during static initialization still finds a
    // registry.
    static std::set<Culler*> registry;
    return registry;
}

float LODFade(const SceneNode& node)
{
    // A renderer outside every LOD group never fades.
    if (node.lodMask == 0)
        return kLODNoFade;
    const LODGroupManager* manager = GetLODGroupManagerPtr();
    return manager != nullptr ? manager->GetFadeValue(node.lodGroupIndex, node.lodMask) : kLODNoFade;
}
} // namespace

void RenderingDepth::Change(bool enter)
{
    s_RenderingDepth += enter ? 1 : -1;
}

int RenderingDepth::Get()
{
    return s_RenderingDepth;
}

Culler::Culler()
{
    Registry().insert(this);
}

Culler::~Culler()
{
    Flush();
    Registry().erase(this);
}

void Culler::Cull(CullingParameters& parameters, const IntermediateRenderers& intermediate, VisibleNodes& output)
{
    RenderingDepth::Change(true);
    if (m_Busy)
    {
        ErrorAtLine("Recursive culling with the same camera is not possible", __LINE__);
        RenderingDepth::Change(false);
        return;
    }
    // Stays set while the messages go out: a handler that culls with this culler again is turned
    // away above, before it can clear the receiver list being walked below.
    m_Busy = true;
    m_Output = &output;
    m_MessageReceivers.clear();
    RendererScene* scene = GetRendererScenePtr();
    if (parameters.cullingMask != 0 && scene != nullptr)
        scene->CullScene(parameters, &Culler::OnVisible, this, &intermediate);

    // Handlers may add or remove renderers: the scene refuses additions and defers removals.
    if (scene != nullptr)
        scene->SetLocked(true);
    for (BaseRenderer* renderer : m_MessageReceivers)
    {
        MessageData data;
        if (Renderer* component = dynamic_cast<Renderer*>(renderer))
            component->SendMessageToGameObject(kOnWillRenderObject, data);
    }
    if (scene != nullptr)
        scene->SetLocked(false);

    // Thousands of renderers outgrow the core's cache: their transform information is asked for a
    // few nodes ahead.
    constexpr size_t kPrefetchDistance = 8;
    for (size_t i = 0, count = output.size(); i < count; ++i)
    {
        // With 20 nodes, nodes 8 to 19 are asked for while 0 to 11 are handled; the last eight
        // passes would index past the end and skip this.
        if (i + kPrefetchDistance < count)
            __builtin_prefetch(&output[i + kPrefetchDistance].renderer->GetTransformInfo());
        VisibleNode& node = output[i];
        // Done after the messages, so that a handler's changes to a transform reach the copy.
        node.renderer->RefreshTransformInfo();
        node.transformInfo = node.renderer->GetTransformInfo();
    }
    m_Busy = false;
    RenderingDepth::Change(false);
}

int Culler::OnVisible(void* userData, const SceneNode& node, const AABB& /*bounds*/)
{
    Culler& culler = *static_cast<Culler*>(userData);
    // An excluded node still enters the output list; it only misses the message.
    if (!node.excluded && node.willRenderObject)
        culler.m_MessageReceivers.push_back(node.renderer);
    culler.m_Output->emplace_back(node.renderer, LODFade(node));
    return 1;
}

void Culler::Flush()
{
    if (m_Output == nullptr)
        return;
    // The error only reports: the list is emptied all the same.
    if (RenderingDepth::Get() != 0 && !m_Output->empty())
        ErrorAtLine(kFlushDuringRenderError, __LINE__);
    m_Output->clear();
}

void FlushAllCullers()
{
    if (RenderingDepth::Get() != 0)
        ErrorAtLine(kFlushDuringRenderError, __LINE__);
    for (Culler* culler : Registry())
        culler->Flush();
    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->ClearIntermediateRenderers();
        scene->ResetVisibility();
    }
}
} // namespace Tarne
