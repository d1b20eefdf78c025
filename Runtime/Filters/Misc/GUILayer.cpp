/*
 * Draws and hit-tests the registered GUI elements for the camera on the same game object.
 * InitializeClass creates the registry and gives Camera a callback, which renders the layer of a
 * camera if it has an enabled one. Render first applies the queued changes, then draws by
 * ascending local z; HitTest walks the set as last applied and picks the highest z under the
 * point. Both look the ids up again on each call and skip those that no longer resolve.
 */
#include "Runtime/Filters/Misc/GUILayer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Misc/GUIElement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Tarne
{
namespace
{
GUIElement* ResolveElement(int instanceID)
{
    return dynamic_pptr_cast<GUIElement>(Object::FindObjectInIDMap(instanceID));
}

// Drawing and hit-testing both order by this value, so what is drawn last is also what is hit
// first.
float LocalZ(GUIElement& element)
{
    GameObject* go = element.GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

// Layer 5 needs bit 32 in the mask; an element without a game object is never in it.
bool LayerInMask(GUIElement& element, uint32_t mask)
{
    GameObject* go = element.GetGameObjectPtr();
    return go != nullptr && (mask & (1u << go->GetLayer())) != 0;
}

void RenderLayerOfCamera(Camera& camera)
{
    GameObject* go = camera.GetGameObjectPtr();
    auto* layer = go != nullptr ? dynamic_pptr_cast<GUILayer>(go->QueryComponentByClassID(GUILayer::kClassID)) : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        layer->Render();
}
} // namespace

template <class TransferFunction>
void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

TARNE_IMPLEMENT_TRANSFERS(GUILayer)

void GUILayer::InitializeClass()
{
    GUIElementRegistry::Create();
    Camera::SetGUILayerRenderer(&RenderLayerOfCamera);
}

void GUILayer::CleanupClass()
{
    Camera::SetGUILayerRenderer(nullptr);
    GUIElementRegistry::Destroy();
}

Camera* GUILayer::GetCamera() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? dynamic_pptr_cast<Camera>(go->QueryComponentByClassID(Camera::kClassID)) : nullptr;
}

void GUILayer::Render()
{
    GUIElementRegistry* registry = GUIElementRegistry::Get();
    Camera* camera = GetCamera();
    if (registry == nullptr || camera == nullptr)
        return;
    // Has to precede the walk. Changes queued while elements render wait for the next call.
    registry->ApplyPendingChanges();
    if (registry->GetElements().empty())
        return;
    std::vector<GUIElement*> elements;
    elements.reserve(registry->GetElements().size());
    for (int id : registry->GetElements())
        if (GUIElement* element = ResolveElement(id))
            elements.push_back(element);
    std::sort(elements.begin(), elements.end(),
              [](GUIElement* a, GUIElement* b) { return LocalZ(*a) < LocalZ(*b); });
    const uint32_t mask = camera->GetCullingMask();
    const Rectf rect = camera->GetCameraRect(true);
    for (GUIElement* element : elements)
        if (LayerInMask(*element, mask))
            element->Render(rect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    GUIElementRegistry* registry = GUIElementRegistry::Get();
    Camera* camera = GetCamera();
    if (registry == nullptr || camera == nullptr)
        return nullptr;
    const Rectf rect = camera->GetCameraRect(true);
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return nullptr;
    // With a camera at x 400, 400 wide, window x 500 gives vx 0.25 and so camera pixel 100.
    const float vx = (screenPosition.x - rect.x) / rect.width;
    const float vy = (screenPosition.y - rect.y) / rect.height;
    // Phrased as a negated range so that NaN is rejected too.
    if (!(vx >= 0.0f && vx < 1.0f && vy >= 0.0f && vy < 1.0f))
        return nullptr;
    // The camera's own pixels, as elements are drawn: scaling by the window would miss what a
    // camera covering part of it shows.
    const Vector2f p(vx * rect.width, vy * rect.height);
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);
    GUIElement* best = nullptr;
    float bestZ = -std::numeric_limits<float>::infinity();
    for (int id : registry->GetElements())
    {
        GUIElement* element = ResolveElement(id);
        if (element == nullptr || !LayerInMask(*element, mask))
            continue;
        const float z = LocalZ(*element);
        // The z test comes first, so rectangles are computed only for possible winners; on equal z
        // the first one found stays.
        if (z > bestZ && element->HitTest(p, rect))
            best = element, bestZ = z;
    }
    return best;
}
} // namespace Tarne
