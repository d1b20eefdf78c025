/*
 * Implements a component's view of its game object: name, activity and messages are all forwarded
 * through one stored reference. That reference may be null, so each forwarding method has a result
 * for a detached component.
 */
#include "Runtime/BaseClasses/Component.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
GameObject* Component::GetGameObjectPtr() const { return m_GameObject.Resolve(); }

// Changes only this side of the link; the caller keeps the game object's component list in step.
void Component::SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

bool Component::IsActive() const
{
    GameObject* go = GetGameObjectPtr();
    // A detached component counts as inactive.
    return go != nullptr && go->IsActiveInHierarchy();
}

const char* Component::GetName() const
{
    if (GameObject* go = GetGameObjectPtr())
        return go->GetName();
    return GetClassName().c_str();
}

void Component::SetName(const char* name)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SetName(name);
}

void Component::SendMessageToGameObject(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SendMessage(message, data);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* go = GetGameObjectPtr();
    // Only a one-sided link is repaired: the component names a game object whose list lacks it. A
    // detached component is left alone.
    if (go == nullptr || go->GetComponentIndex(this) != -1)
        return;
    ErrorAtLine(Format("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName().c_str()),
                __LINE__, go->GetInstanceID());
    go->AddComponentInternal(this);
}

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Copies (cloning) rebuild the link themselves.
    if (!transfer.HasOption(TransferOptionCopy))
        transfer.Transfer(m_GameObject, "m_GameObject", kComponentLinkMetaFlags);
}
TARNE_IMPLEMENT_TRANSFERS(Component)
} // namespace Tarne
