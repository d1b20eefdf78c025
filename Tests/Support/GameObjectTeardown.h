#pragma once
// Tears down a test's game object as the engine's destruction does: deactivate and remove each
// component from the last, then the game object itself.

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
