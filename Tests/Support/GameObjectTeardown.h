#pragma once
// Destroys a test's game object the way the player does: deactivated, components removed from
// the last, then the object itself. Also every object loaded from one file, links cut first.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <set>
#include <string>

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

// Every object the manager loaded from the file: game objects forget their components and
// components their game objects before anything is destroyed, so that the order does not matter.
inline void DestroyObjectsLoadedFrom(PersistentManager& manager, const std::string& path)
{
    std::set<int> loaded;
    manager.GetLoadedInstanceIDsAtPath(path, loaded);
    for (int id : loaded)
        if (auto* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id)))
            go->GetComponentContainerInternal().clear();
    for (int id : loaded)
        if (Object* object = Object::FindLoadedObject(id))
        {
            if (auto* component = dynamic_pptr_cast<Component>(object))
                component->SetGameObjectInternal(nullptr);
            Object::DestroyAndUnregister(object);
        }
}
} // namespace Tarne::TestSupport
