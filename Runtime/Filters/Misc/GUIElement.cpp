/*
 * Records GUI elements being added and removed, and applies those changes to a shared id set on
 * request. Elements reach the registry through one static pointer, so changes made before Create
 * or after Destroy are dropped.
 */
#include "Runtime/Filters/Misc/GUIElement.h"

#include "Runtime/BaseClasses/TransferOverrides.h"

namespace Tarne
{
namespace
{
GUIElementRegistry* s_Registry = nullptr;
}

// Behaviour starts enabled, as elements do.
GUIElement::GUIElement(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode) {}

template <class TransferFunction>
void GUIElement::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

TARNE_IMPLEMENT_TRANSFERS(GUIElement)

void GUIElement::AddToManager()
{
    if (s_Registry != nullptr)
        s_Registry->QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (s_Registry != nullptr)
        s_Registry->QueueRemove(GetInstanceID());
}

// Half-open on both axes, so of two elements sharing an edge only one takes the point: x 10 with
// width 5 holds 10 but not 15.
bool GUIElement::HitTest(const Vector2f& p, const Rectf& cameraRect)
{
    const Rectf r = GetScreenRect(cameraRect);
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

GUIElementRegistry* GUIElementRegistry::Get()
{
    return s_Registry;
}

void GUIElementRegistry::Create()
{
    if (s_Registry == nullptr)
        s_Registry = new GUIElementRegistry();
}

void GUIElementRegistry::Destroy()
{
    delete s_Registry;
    // Nulled so that later removals skip the queue and Create can build a new registry.
    s_Registry = nullptr;
}

void GUIElementRegistry::ApplyPendingChanges()
{
    for (const Change& change : m_Pending)
    {
        if (change.add)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
}
} // namespace Tarne
