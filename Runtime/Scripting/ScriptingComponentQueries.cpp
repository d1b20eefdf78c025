/*
 * Answers component lookups by turning a managed type or a name into a class test and running it
 * over a game object's component list. The type-based calls go through MakeFilter, which picks an
 * engine class id or a script class, then CollectOwn or CollectRecursive, which hand each match to
 * a callback. Their matches are gathered as native components and turned into managed wrappers at
 * the end. The name-based call has its own path and tries engine classes before script classes.
 */
#include "Runtime/Scripting/ScriptingComponentQueries.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <vector>

namespace Tarne::Scripting
{
namespace
{
constexpr int kMonoBehaviourClassID = 114;
constexpr int kAnimationClassID = 111;
constexpr int kCameraClassID = 20;

// What one search looks for: an engine class id, or (id -1) a script class.
struct ComponentFilter
{
    // Exactly one of the two fields is set once MakeFilter succeeds; scriptClass is read only
    // while classID is -1.
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;

    bool Matches(GameObject& gameObject, int index) const
    {
        const int componentClassID = gameObject.GetComponentClassIDAtIndex(index);
        if (classID != -1)
        {
            if (componentClassID == classID)
                return true;
            // These classes answer for themselves only, never for a derived class.
            if (classID == Transform::kClassID || classID == kAnimationClassID || classID == kCameraClassID)
                return false;
            return ClassRegistry::IsDerivedFrom(componentClassID, classID);
        }
        // The id must equal 114, since only such components are asked for their script class; the
        // class test below then also accepts scripts derived from the searched class.
        if (componentClassID != kMonoBehaviourClassID)
            return false;
        Component* component = gameObject.GetComponentAtIndex(index);
        ScriptingClassPtr klass = component != nullptr ? GetScriptClassOfBehaviour(*component) : nullptr;
        return klass != nullptr && IsSubclassOf(klass, scriptClass);
    }
};

bool MakeFilter(ScriptingObjectPtr systemType, ComponentFilter& filter, ScriptingClassPtr& klass)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    klass = manager != nullptr ? ClassFromSystemType(manager->GetTypeRegistry(), systemType) : nullptr;
    // Covers both a missing manager and a type without a class, so manager is known to be non-null
    // below.
    if (klass == nullptr)
        return false;
    filter.classID = manager->ClassIDForScriptingClass(klass);
    filter.scriptClass = filter.classID == -1 ? klass : nullptr;
    return true;
}

// Appends the matches of one game object; false to stop after the first.
template <class Found>
bool CollectOwn(GameObject& gameObject, const ComponentFilter& filter, bool includeInactive, Found&& found)
{
    // Returns true because a skipped object is not a request to stop.
    if (!includeInactive && !gameObject.IsActiveInHierarchy())
        return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (filter.Matches(gameObject, i))
            if (Component* component = gameObject.GetComponentAtIndex(i))
                if (!found(*component))
                    return false;
    return true;
}

template <class Found>
void CollectRecursive(GameObject& gameObject, const ComponentFilter& filter, bool includeInactive, Found&& found)
{
    // Checked here as well as in CollectOwn, because this return is what keeps the walk out of the
    // children.
    if (!includeInactive && !gameObject.IsActiveInHierarchy())
        return;
    // The result is dropped, so a callback that returns false ends the search of this one object
    // but not of its children; the callback used with this function always returns true.
    CollectOwn(gameObject, filter, includeInactive, found);
    auto* transform = static_cast<Transform*>(gameObject.QueryComponentByClassID(Transform::kClassID));
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childObject = child->GetGameObjectPtr())
                CollectRecursive(*childObject, filter, includeInactive, found);
}

ScriptingArrayPtr NewWrapperArray(ScriptingClassPtr element, const std::vector<ScriptingObjectPtr>& wrappers)
{
    if (element == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), element, wrappers.size());
    // mono_array_setref stores through the collector's write barrier, which a plain write of the
    // reference would bypass.
    for (size_t i = 0; i < wrappers.size(); ++i)
        mono_array_setref(array, i, wrappers[i]);
    return array;
}
} // namespace

ScriptingObjectPtr GetComponentOfType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    ComponentFilter filter;
    ScriptingClassPtr klass = nullptr;
    if (!MakeFilter(systemType, filter, klass))
        return nullptr;
    Component* first = nullptr;
    // Passing true for includeInactive makes the active check moot, and returning false ends the
    // loop at the first match in component order.
    CollectOwn(gameObject, filter, true, [&](Component& component) {
        first = &component;
        return false;
    });
    return GetOrCreateManagedObject(first);
}

ScriptingArrayPtr GetComponentsOfType(GameObject& gameObject, ScriptingObjectPtr systemType, bool elementIsType,
                                      bool recursive, bool includeInactive)
{
    ScriptingClassPtr componentClass = ClassForClassID(Component::kClassID);
    ComponentFilter filter;
    ScriptingClassPtr klass = nullptr;
    // An unresolved type has no element class to make a typed array of: the answer is empty.
    if (!MakeFilter(systemType, filter, klass))
        return NewWrapperArray(componentClass, {});

    std::vector<Component*> components;
    components.reserve(10);
    auto append = [&](Component& component) {
        components.push_back(&component);
        return true;
    };
    if (recursive)
        CollectRecursive(gameObject, filter, includeInactive, append);
    else
        CollectOwn(gameObject, filter, includeInactive, append);

    std::vector<ScriptingObjectPtr> wrappers;
    wrappers.reserve(components.size());
    for (Component* component : components)
        wrappers.push_back(GetOrCreateManagedObject(component));
    return NewWrapperArray(elementIsType ? klass : componentClass, wrappers);
}

ScriptingObjectPtr GetComponentByName(GameObject& gameObject, const std::string& name)
{
    const int classID = ClassRegistry::StringToClassID(name);
    // A name that belongs to an engine class outside Component falls through to the script lookup.
    // An engine component name is answered here even when the object has no such component, so a
    // script class of the same name is then not tried.
    if (classID != -1 && ClassRegistry::IsDerivedFrom(classID, Component::kClassID))
        return GetOrCreateManagedObject(gameObject.QueryComponentDerivedFrom(classID));

    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClassPtr scriptClass = manager != nullptr ? manager->FindScriptClassByName(name.c_str()) : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!ClassRegistry::IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), kMonoBehaviourClassID))
            continue;
        Component* component = gameObject.GetComponentAtIndex(i);
        // Only an existing managed instance is used: a behaviour without one is passed over, and
        // none is created here.
        ScriptingObjectPtr instance = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
        if (instance != nullptr && IsSubclassOf(GetClassOfObject(instance), scriptClass))
            return instance;
    }
    return nullptr;
}
} // namespace Tarne::Scripting
