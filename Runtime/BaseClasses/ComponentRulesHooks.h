#pragma once
// What the object model needs of the component rules, which sit above it: adding a component the
// way every code path must, and the checked immediate destruction. The rules install these when
// they are initialised; without them a missing Transform is not replaced and delayed destruction
// does nothing.

namespace Tarne
{
class Component;
class GameObject;
class Object;

struct ComponentRulesHooks
{
    // Adds a component of the class with its required components; null (reported) on a refusal.
    Component* (*addComponent)(GameObject& gameObject, int classID);
    // Destroys now, or reports why not.
    void (*destroyObjectChecked)(Object* object, bool forceComponentRemoval);
};

// Null uninstalls. The table must outlive its use.
void SetComponentRulesHooks(const ComponentRulesHooks* hooks);
const ComponentRulesHooks* GetComponentRulesHooks();
} // namespace Tarne
