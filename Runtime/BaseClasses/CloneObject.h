#pragma once
// Deep copies of objects (the scripts' Instantiate) and delayed destruction. Copying a game
// object, or a component on one, copies the whole game object with its components and all its
// descendants; references inside the copied set are moved to the copies, all others keep
// naming what they named. The copies wake together with awake mode 4. Main thread only.

#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <vector>

namespace Tarne
{
class Object;

// The copy of source, named with the suffix "(Clone)"; null when it could not be made.
Object* CloneObject(Object& source);
// As CloneObject, with the copy's transform placed at the world position, then the rotation.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
// As InstantiateObject, for callers that set the copies up before they wake: none is awake yet;
// their instance ids go to cloned, which ActivateClonedObjects then wakes with awake mode 4.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation,
                          std::vector<int>& cloned);
void ActivateClonedObjects(const std::vector<int>& cloned);

// Queues the checked destruction on the delayed-call manager; a delay of 0 destroys at its next
// update. An object destroyed meanwhile is skipped.
void DestroyObjectDelayed(Object* object, float delaySeconds);
void DestroyDelayedCallback(Object* object, void* userData);
} // namespace Tarne
