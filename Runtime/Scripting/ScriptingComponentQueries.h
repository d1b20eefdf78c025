#pragma once
// Searching a game object's components by managed type. A type that maps to an engine class is
// searched by class id; any other class (a script class) among the script behaviours. Main thread.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>

namespace Tarne
{
class GameObject;

namespace Scripting
{
// The first match on the game object itself, inactive or not, as a wrapper; null for no class or
// no match.
ScriptingObjectPtr GetComponentOfType(GameObject& gameObject, ScriptingObjectPtr systemType);
// Recursive searches take the game object, then each child depth first; inactive game objects (and
// so their descendants) are skipped unless included. The array's element class is the searched
// class when elementIsType is set, else Component. Never null once the engine assembly is loaded:
// a type that gives no class yields an empty Component array.
ScriptingArrayPtr GetComponentsOfType(GameObject& gameObject, ScriptingObjectPtr systemType, bool elementIsType,
                                      bool recursive, bool includeInactive);
// An engine component class by name, else the script class of that name: the first component of
// that class or one derived from it, as a wrapper; null when none.
ScriptingObjectPtr GetComponentByName(GameObject& gameObject, const std::string& name);
} // namespace Scripting
} // namespace Tarne
