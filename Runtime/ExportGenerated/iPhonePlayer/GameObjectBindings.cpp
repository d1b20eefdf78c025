/*
 * Script calls on components and game objects arrive here, become native calls, and return as
 * managed objects, strings or arrays. A receiver is first resolved to its native object; most
 * component calls then step to the owning game object through RequireGameObject, and both families
 * share the same query and tag helpers. Failures are raised as managed exceptions on the way, and
 * the null or -1 handed back makes the caller leave without changing native state. The list used
 * by the search for many tagged objects is the only state kept between calls.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/iPhonePlayer/GameObjectBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PrimitiveObjects.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Scripting/ScriptingComponentQueries.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <vector>

namespace Tarne
{
// Two failures end in null: a receiver without a native component, handled by
// ToNativeObjectOrThrow, and a component with no game object, raised here. Callers therefore need
// one null test and must not raise again.
GameObject* RequireGameObject(ScriptingObjectPtr self)
{
    Component* component = Scripting::ToNativeObjectOrThrow<Component>(self);
    if (component == nullptr)
        return nullptr;
    GameObject* gameObject = component->GetGameObjectPtr();
    if (gameObject == nullptr)
        Scripting::RaiseTarneException("The component is not attached to any game object!");
    return gameObject;
}

namespace
{
// Shared end of ComponentShortcut and GameObjectShortcut, which differ only in how they reach the
// game object. It takes a reference, so both must rule out null first.
ScriptingObjectPtr QueryShortcut(GameObject& gameObject, int classID, bool exact)
{
    Component* found = exact ? gameObject.QueryComponentByClassID(classID) : gameObject.QueryComponentDerivedFrom(classID);
    return Scripting::GetOrCreateManagedObject(found);
}

// The tag name of the game object; raises for a tag without a name.
ScriptingStringPtr TagNameOf(GameObject& gameObject)
{
    const std::string& name = TagToString(gameObject.GetTag());
    if (name.empty())
    {
        Scripting::RaiseTarneException("GameObject has undefined tag!");
        return nullptr;
    }
    return MonoStringNew(name);
}

// -1 after raising for an unknown tag name.
int TagOf(ScriptingStringPtr name)
{
    return Scripting::TagFromName(name);
}

// The reusable result list of FindGameObjectsWithTag: each call empties and refills it.
std::vector<GameObject*>& ReusableTagList()
{
    // Built on first use and kept afterwards, so its capacity is reused by later searches. All
    // calls share this one list, so a reference to it must not be relied on across a second
    // search.
    static std::vector<GameObject*> list;
    return list;
}
} // namespace

// Component

ScriptingObjectPtr Component_CUSTOM_InternalGetGameObject(ScriptingObjectPtr self)
{
    // RequireGameObject is not used here, so a component without a game object does not raise its
    // exception; the null pointer goes on to GetOrCreateManagedObject.
    Component* component = Scripting::ToNativeObjectOrThrow<Component>(self);
    return component != nullptr ? Scripting::GetOrCreateManagedObject(component->GetGameObjectPtr()) : nullptr;
}

ScriptingObjectPtr ComponentShortcut(ScriptingObjectPtr self, int classID, bool exact)
{
    GameObject* gameObject = RequireGameObject(self);
    return gameObject != nullptr ? QueryShortcut(*gameObject, classID, exact) : nullptr;
}

ScriptingObjectPtr Component_CUSTOM_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject* gameObject = RequireGameObject(self);
    return gameObject != nullptr ? Scripting::GetComponentOfType(*gameObject, type) : nullptr;
}

ScriptingArrayPtr Component_CUSTOM_GetComponents(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject* gameObject = RequireGameObject(self);
    // The flags are elementIsType, recursive and includeInactive, in the order
    // GameObject_CUSTOM_GetComponentsInternal passes them: this game object alone, with inactive
    // ones included.
    return gameObject != nullptr ? Scripting::GetComponentsOfType(*gameObject, type, false, false, true) : nullptr;
}

// Differs from Component_CUSTOM_GetComponents in one flag: elementIsType is true.
ScriptingArrayPtr Component_CUSTOM_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject* gameObject = RequireGameObject(self);
    return gameObject != nullptr ? Scripting::GetComponentsOfType(*gameObject, type, true, false, true) : nullptr;
}

ScriptingStringPtr Component_CUSTOM_get_tag(ScriptingObjectPtr self)
{
    GameObject* gameObject = RequireGameObject(self);
    return gameObject != nullptr ? TagNameOf(*gameObject) : nullptr;
}

void Component_CUSTOM_set_tag(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    GameObject* gameObject = RequireGameObject(self);
    if (gameObject == nullptr)
        return;
    const int tag = TagOf(name);
    // -1 means the lookup failed and has already raised. Without this test the cast to uint16_t
    // would turn -1 into 65535 and hand that to SetTag.
    if (tag != -1)
        gameObject->SetTag(static_cast<uint16_t>(tag));
}

// GameObject

ScriptingObjectPtr GameObject_CUSTOM_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    return gameObject != nullptr ? Scripting::GetComponentOfType(*gameObject, type) : nullptr;
}

ScriptingObjectPtr GameObject_CUSTOM_GetComponentByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    // The name is converted only once the receiver is known to be good.
    return gameObject != nullptr ? Scripting::GetComponentByName(*gameObject, ManagedStringArg{name}.ToUtf8()) : nullptr;
}

ScriptingArrayPtr GameObject_CUSTOM_GetComponentsInternal(ScriptingObjectPtr self, ScriptingObjectPtr type,
                                                          MonoBoolean elementIsType, MonoBoolean recursive,
                                                          MonoBoolean includeInactive)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    // The flags arrive as integers, so each is compared with 0: a value of 2 counts as true just
    // as 1 does.
    return gameObject != nullptr ? Scripting::GetComponentsOfType(*gameObject, type, elementIsType != 0,
                                                                   recursive != 0, includeInactive != 0)
                                 : nullptr;
}

ScriptingObjectPtr GameObjectShortcut(ScriptingObjectPtr self, int classID, bool exact)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    return gameObject != nullptr ? QueryShortcut(*gameObject, classID, exact) : nullptr;
}

ScriptingObjectPtr GameObject_CUSTOM_ShortcutToAbsentClass(ScriptingObjectPtr self)
{
    // The result is dropped on purpose: the call is made for the exception it raises on a bad
    // receiver.
    Scripting::ToNativeObjectOrThrow<GameObject>(self);
    return nullptr;
}

int GameObject_CUSTOM_get_layer(ScriptingObjectPtr self)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    // The 0 for a failed receiver is only a filler beside the exception, not a layer that was
    // read.
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

void GameObject_CUSTOM_set_layer(ScriptingObjectPtr self, int layer)
{
    // The range is checked (unsigned, so -1 is refused too) and reported by the game object.
    if (GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self))
        gameObject->SetLayer(static_cast<uint32_t>(layer));
}

void GameObject_CUSTOM_SetActive(ScriptingObjectPtr self, MonoBoolean active)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    if (gameObject == nullptr)
        return;
    // Any nonzero value activates; only 0 takes the Deactivate branch.
    if (active != 0)
        gameObject->Activate();
    else
        gameObject->Deactivate(0);
}

void GameObject_CUSTOM_SetActiveRecursively(ScriptingObjectPtr self, MonoBoolean state)
{
    if (GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self))
        gameObject->SetActiveRecursively(state != 0);
}

ScriptingStringPtr GameObject_CUSTOM_get_tag(ScriptingObjectPtr self)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    return gameObject != nullptr ? TagNameOf(*gameObject) : nullptr;
}

void GameObject_CUSTOM_set_tag(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    if (gameObject == nullptr)
        return;
    // Looked up after the receiver test, so a bad receiver does not also raise for its tag name.
    // An unknown name leaves the old tag in place.
    const int tag = TagOf(name);
    if (tag != -1)
        gameObject->SetTag(static_cast<uint16_t>(tag));
}

MonoBoolean GameObject_CUSTOM_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    if (gameObject == nullptr)
        return 0;
    const int tag = TagOf(name);
    // An unknown name has raised in TagOf and gives 0 here; the -1 test keeps that marker from
    // ever being compared as if it were a tag.
    return tag != -1 && tag == gameObject->GetTag() ? 1 : 0;
}

ScriptingObjectPtr GameObject_CUSTOM_FindGameObjectWithTag(ScriptingStringPtr name)
{
    // There is no receiver to resolve, so the tag name is the only input that can fail before the
    // search.
    const int tag = TagOf(name);
    if (tag == -1)
        return nullptr;
    return Scripting::GetOrCreateManagedObject(FindGameObjectWithTag(tag));
}

ScriptingObjectPtr GameObject_CUSTOM_CreatePrimitive(int type)
{
    return Scripting::GetOrCreateManagedObject(CreatePrimitive(type));
}

// An unknown tag gives null, while a known tag that no object carries gives an array of length 0.
ScriptingArrayPtr GameObject_CUSTOM_FindGameObjectsWithTag(ScriptingStringPtr name)
{
    const int tag = TagOf(name);
    if (tag == -1)
        return nullptr;
    std::vector<GameObject*>& list = ReusableTagList();
    // The list still holds the pointers of the previous search, and those objects may be gone by
    // now, so it is emptied before it is filled.
    list.clear();
    FindGameObjectsWithTag(tag, list);
    ScriptingClassPtr element = Scripting::ClassForClassID(GameObject::kClassID);
    if (element == nullptr)
        return nullptr;
    // Sized from the finished search, so slot i pairs with list[i] and no slot is left unset.
    MonoArray* array = mono_array_new(mono_domain_get(), element, list.size());
    // mono_array_setref stores through the collector's write barrier, which a plain assignment of
    // a reference into the array would skip.
    for (size_t i = 0; i < list.size(); ++i)
        mono_array_setref(array, i, Scripting::GetOrCreateManagedObject(list[i]));
    return array;
}

ScriptingObjectPtr GameObject_CUSTOM_Find(ScriptingStringPtr path)
{
    Transform* found = FindActiveTransformWithPath(ManagedStringArg{path}.ToUtf8());
    // The search yields a transform, so it must be tested before its game object is read from it.
    return found != nullptr ? Scripting::GetOrCreateManagedObject(found->GetGameObjectPtr()) : nullptr;
}

// The managed object already exists when this runs, so the new native object is bound to self
// instead of getting a second wrapper.
void GameObject_CUSTOM_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    const std::string text = ManagedStringArg{name}.ToUtf8();
    // A null name is passed on as null, distinct from an empty string, which arrives as "". The
    // text has its own variable so that c_str() stays valid through the call.
    if (GameObject* gameObject = CreateGameObjectWithTransform(name != nullptr ? text.c_str() : nullptr))
        Scripting::BindManagedObject(self, gameObject);
}

ScriptingObjectPtr GameObject_CUSTOM_AddComponent(ScriptingObjectPtr self, ScriptingStringPtr className)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    // The temporary string lives until the end of the full expression, so its c_str() is valid
    // while AddComponentByName runs but not after it returns.
    return gameObject != nullptr ? AddComponentByName(gameObject, ManagedStringArg{className}.ToUtf8().c_str())
                                 : nullptr;
}

ScriptingObjectPtr GameObject_CUSTOM_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject* gameObject = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    return gameObject != nullptr ? AddComponentByType(gameObject, type, false) : nullptr;
}

void GameObject_CUSTOM_PlayAnimation(ScriptingObjectPtr self, ScriptingObjectPtr /*animation*/)
{
    // The game object is tested but not used: a good receiver gets the error message, and no
    // animation is touched.
    if (Scripting::ToNativeObjectOrThrow<GameObject>(self) != nullptr)
        ErrorAtLine("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();", __LINE__);
}

void GameObject_CUSTOM_StopAnimation(ScriptingObjectPtr self)
{
    if (Scripting::ToNativeObjectOrThrow<GameObject>(self) != nullptr)
        ErrorAtLine("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();", __LINE__);
}

} // namespace Tarne
