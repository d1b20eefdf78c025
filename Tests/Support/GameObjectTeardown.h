#pragma once
// Destroys a test's game object the way the player does: deactivated, components removed from
// the last, then the object itself.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"

namespace Tarne::TestSupport
{
inline void DestroyGameObjectAndComponents(GameObject* go)
{
    go->WillDestroyGameObject();
    while (go->GetComponentCount() > 0)
    {
        Component* c = go->GetComponentAtIndex(go->GetComponentCount() - 1);
        c->Deactivate(0);
        go->RemoveComponentAtIndex(go->GetComponentCount() - 1);
        Object::DestroyAndUnregister(c);
    }
    Object::DestroyAndUnregister(go);
}
} // namespace Tarne::TestSupport
