/*
 * Finds a method by name on the scripts of a game object, calls it and reports whether some script
 * had it. SendMessageToGameObject does this for one object; SendMessageUpwards and
 * BroadcastMessage repeat it along the parents or down through the children, and
 * DeliverNativeScriptMessage uses it with a converted argument and the narrower reach. A called
 * script may destroy objects, so the walks keep instance ids across calls and look the objects up
 * again.
 */
#include "Runtime/Mono/ScriptMessages.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

namespace Tarne::Scripting
{
namespace
{
bool IsScriptDeclared(ScriptingMethod* method)
{
    const char* name = GetMethodName(method);
    // Constructors are named ".ctor" and ".cctor", so the leading dot rules them out.
    if (name == nullptr || name[0] == '.')
        return false;
    ScriptingClassPtr declaring = mono_method_get_class(method->method);
    ScriptingClassPtr engineBase = GetCommonClass(kCommonMonoBehaviour);
    // The class that declares the method decides, not the class of the instance: a method
    // inherited from another game script passes. The engine class needs its own test because Mono
    // counts a class as a subclass of itself.
    return declaring != nullptr && engineBase != nullptr && declaring != engineBase &&
           mono_class_is_subclass_of(declaring, engineBase, false);
}

GameObject* GameObjectOf(Transform* transform)
{
    return transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
}

// Arrays may nest; deeper than this an element converts to null, so a cyclic or hostile
// argument cannot exhaust the stack.
constexpr int kMaxArgumentNesting = 10;

ScriptingObjectPtr ConvertArgument(const ScriptMessageArgument& argument, int depth)
{
    // The outermost value has depth 1, so an integer inside nine arrays (depth 10) is still
    // converted, while one inside ten arrays (depth 11) becomes null.
    if (depth > kMaxArgumentNesting)
        return nullptr;
    MonoDomain* domain = mono_domain_get();
    switch (argument.type)
    {
    case ScriptMessageArgument::kInteger:
    {
        int32_t value = argument.intValue;
        return mono_value_box(domain, mono_get_int32_class(), &value);
    }
    case ScriptMessageArgument::kFloat:
    {
        float value = argument.floatValue;
        return mono_value_box(domain, mono_get_single_class(), &value);
    }
    case ScriptMessageArgument::kString:
        return reinterpret_cast<ScriptingObjectPtr>(MonoStringNew(argument.stringValue));
    case ScriptMessageArgument::kArray:
    {
        MonoArray* array = mono_array_new(domain, mono_get_object_class(), argument.arrayValue.size());
        // Storing references through mono_array_setref gives the collector the write barrier it
        // needs.
        for (size_t i = 0; i < argument.arrayValue.size(); ++i)
            mono_array_setref(array, i, ConvertArgument(argument.arrayValue[i], depth + 1));
        return reinterpret_cast<ScriptingObjectPtr>(array);
    }
    default:
        return nullptr;
    }
}
} // namespace

bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument,
                             MessageReach reach)
{
    if (!gameObject.IsActiveInHierarchy())
        return false;
    const int id = gameObject.GetInstanceID();
    bool received = false;
    // The length is read again at every step: a call may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        // Without a script instance there is no managed object to call the method on.
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethod* method = behaviour->FindMethod(methodName);
        if (method == nullptr || (reach == MessageReach::kScriptDeclaredMethods && !IsScriptDeclared(method)))
            continue;
        behaviour->InvokeMethodOrCoroutineChecked(method, argument);
        received = true;
        // The saved id shows whether the object survived the call without touching its memory. If
        // it is gone, the component list must not be read again; the answer is true because the
        // method has just been called.
        if (PPtr<GameObject>::FromInstanceID(id).Deref() != &gameObject)
            return true;
    }
    return received;
}

// The object itself comes first, then its ancestors from the nearest to the root. An inactive
// object receives nothing but does not end the walk, so its active ancestors are still called.
bool SendMessageUpwards(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    const int id = gameObject.GetInstanceID();
    bool received = SendMessageToGameObject(gameObject, methodName, argument);
    GameObject* current = PPtr<GameObject>::FromInstanceID(id).Deref();
    Transform* transform =
        current != nullptr ? static_cast<Transform*>(current->QueryComponentByClassID(Transform::kClassID)) : nullptr;
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;)
    {
        // Taken before the send, since the parent may be destroyed by it. The lookup below then
        // gives null and the ancestors above are not reached.
        const int parentID = parent->GetInstanceID();
        if (GameObject* parentObject = GameObjectOf(parent))
            received |= SendMessageToGameObject(*parentObject, methodName, argument);
        parent = PPtr<Transform>::FromInstanceID(parentID).Deref();
        parent = parent != nullptr ? parent->GetParent() : nullptr;
    }
    return received;
}

// Depth first: an object's own scripts run before those of its children, and each child's whole
// branch is finished before the next child starts.
bool BroadcastMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    const int id = gameObject.GetInstanceID();
    bool received = SendMessageToGameObject(gameObject, methodName, argument);
    GameObject* current = PPtr<GameObject>::FromInstanceID(id).Deref();
    if (current == nullptr)
        return received;
    auto* transform = static_cast<Transform*>(current->QueryComponentByClassID(Transform::kClassID));
    if (transform == nullptr)
        return received;
    const int transformID = transform->GetInstanceID();
    // The child count is read again at every step; a destroyed transform ends the walk.
    for (int i = 0;; ++i)
    {
        Transform* self = PPtr<Transform>::FromInstanceID(transformID).Deref();
        // With two children the walk handles indices 0 and 1 and ends at 2, unless a call has
        // changed the count meanwhile.
        if (self == nullptr || i >= self->GetChildrenCount())
            break;
        if (GameObject* child = GameObjectOf(self->GetChild(i)))
            received |= BroadcastMessage(*child, methodName, argument);
    }
    return received;
}

NativeMessageResult DeliverNativeScriptMessage(const std::string& objectPath, const std::string& methodName,
                                               const ScriptMessageArgument& argument)
{
    if (objectPath.empty())
        return NativeMessageResult::kObjectNotFound;
    GameObject* target = GameObjectOf(FindActiveTransformWithPath(objectPath));
    if (target == nullptr)
        return NativeMessageResult::kObjectNotFound;
    // The narrower reach means that a name found only on the engine's base class is reported as
    // kNoReceiver, just like a name that no script has.
    const bool received = SendMessageToGameObject(*target, methodName.c_str(), ConvertScriptMessageArgument(argument),
                                                  MessageReach::kScriptDeclaredMethods);
    return received ? NativeMessageResult::kDelivered : NativeMessageResult::kNoReceiver;
}

ScriptingObjectPtr ConvertScriptMessageArgument(const ScriptMessageArgument& argument)
{
    return ConvertArgument(argument, 1);
}
} // namespace Tarne::Scripting
