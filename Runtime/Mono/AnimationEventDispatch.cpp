/*
 * Delivers an animation event to the scripts on the animated game object, in component order. For
 * each behaviour with a method of the event's name, ArgumentFor builds the argument that the
 * method's parameter type asks for, and the method is then invoked. The native event and its
 * animation state are lent to the script for that call only, and the links are cut afterwards.
 * Since a handler can change or destroy the object, the loop checks it again after each call.
 */
#include "Runtime/Mono/AnimationEventDispatch.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace Tarne::Scripting
{
namespace
{
// The managed AnimationEvent made for a handler that takes one; bound to the native event for
// the call only.
ScriptingObjectPtr gEventInFlight = nullptr;

// A null value with valid set is a normal result, as for a handler without parameters. Only valid
// == false means that the signature is not supported.
struct Argument
{
    bool valid = true;
    ScriptingObjectPtr value = nullptr;
    bool madeEvent = false;
};

// The argument the handler's one parameter asks for, by its class.
Argument ArgumentFor(const ScriptingMethod* method, AnimationEvent& event)
{
    Argument argument;
    const int parameters = GetParameterCount(method);
    if (parameters == 0)
        return argument;
    if (parameters > 1)
    {
        argument.valid = false;
        return argument;
    }
    // Value types are boxed, so the handler gets a copy of the event's field. An enum is boxed
    // from intParameter under its own class, which lets the script receive its declared enum type.
    MonoDomain* domain = mono_domain_get();
    MonoClass* klass = GetFirstParameterClass(method);
    if (klass == mono_get_single_class())
        argument.value = mono_value_box(domain, klass, &event.floatParameter);
    else if (klass == mono_get_int32_class())
        argument.value = mono_value_box(domain, klass, &event.intParameter);
    else if (klass == mono_get_string_class())
        argument.value = reinterpret_cast<MonoObject*>(mono_string_new(domain, event.data.c_str()));
    else if (klass == GetCommonClass(kCommonAnimationEvent))
    {
        // The managed object stores the address of the caller's event, not a copy, so the pointer
        // must be cleared once the call is over.
        argument.value = mono_object_new(domain, klass);
        if (argument.value != nullptr)
            SetHandlePointer(argument.value, &event);
        argument.madeEvent = true;
    }
    else if (IsSubclassOf(klass, GetCommonClass(kCommonEngineObject)))
        argument.value = GetOrCreateManagedObject(event.objectReferenceParameter.Deref());
    else if (mono_class_is_enum(klass))
        argument.value = mono_value_box(domain, klass, &event.intParameter);
    else
        argument.valid = false;
    return argument;
}
} // namespace

bool DispatchAnimationEvent(AnimationEvent& event, AnimationState* state, Component& animation)
{
    // False means that the object is missing or inactive. True does not promise that a handler was
    // found or ran.
    GameObject* gameObject = animation.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    // Taken before any handler runs, since the object may not exist afterwards.
    const int id = gameObject->GetInstanceID();
    // The count is read again at every step: a handler may add or remove components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethod* method = behaviour->FindMethod(event.functionName.c_str());
        if (method == nullptr)
            continue;
        Argument argument = ArgumentFor(method, event);
        if (!argument.valid)
        {
            ErrorAtLine(Format("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 "
                               "parameters and the parameter can only be: string, float, int, enum, Object and "
                               "AnimationEvent.",
                               event.functionName.c_str(), behaviour->GetScriptClassName().c_str()),
                        __LINE__, behaviour->GetInstanceID());
            // An unsupported signature skips this behaviour only; later ones still get the event.
            continue;
        }
        if (argument.madeEvent)
            gEventInFlight = argument.value;
        // The earlier setting is saved instead of assuming false, so a dispatch nested inside
        // another handler leaves the outer one's protection on.
        const bool refusedDestruction = GetDisableImmediateDestruction();
        SetDisableImmediateDestruction(true);
        event.stateSender = state;
        // A handler that returns an enumerator runs on as a coroutine of its behaviour.
        behaviour->InvokeMethodOrCoroutineChecked(method, argument.value);
        SetDisableImmediateDestruction(refusedDestruction);
        event.stateSender = nullptr;
        if (argument.madeEvent)
        {
            // Kept references no longer reach the event.
            if (gEventInFlight != nullptr)
                SetHandlePointer(gEventInFlight, nullptr);
            gEventInFlight = nullptr;
        }
        // Looks the object up by its ID and compares addresses only, so a destroyed object is
        // never dereferenced. Without this the loop condition would read freed memory.
        if (PPtr<GameObject>::FromInstanceID(id).Deref() != gameObject)
            break;
    }
    return true;
}
} // namespace Tarne::Scripting
