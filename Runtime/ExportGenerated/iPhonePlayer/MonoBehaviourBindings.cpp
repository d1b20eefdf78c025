/*
 * Routes script calls for delayed invokes, coroutines, messages by name and ScriptableObject
 * creation to the native runtime. Behaviour calls resolve the receiver first and do nothing more
 * if that fails. The message calls share Send and differ only in how they find the game object and
 * which send function they pass. Coroutine and AsyncOperation objects hold a native pointer in a
 * handle, which is cleared before the release so that a second release finds nothing.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/iPhonePlayer/GameObjectBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/MonoBehaviourBindings.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptHandles.h"
#include "Runtime/Mono/ScriptInvoke.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
namespace
{
using SendFunction = bool (*)(GameObject&, const char*, ScriptingObjectPtr);

// Common tail of the message calls. A null game object is ignored, and the send function's result
// is dropped. The converted name is a temporary that lives until send returns, so a send function
// must not keep the pointer.
void Send(GameObject* gameObject, ScriptingStringPtr methodName, ScriptingObjectPtr value, SendFunction send)
{
    if (gameObject != nullptr)
        send(*gameObject, MonoStringToStdString(methodName).c_str(), value);
}

// Gives the single-object send the SendFunction signature, so that it can be passed to Send just
// like BroadcastMessage and SendMessageUpwards.
bool SendToOwnScripts(GameObject& gameObject, const char* methodName, ScriptingObjectPtr value)
{
    return Scripting::SendMessageToGameObject(gameObject, methodName, value);
}
} // namespace

// MonoBehaviour

void MonoBehaviour_CUSTOM_ctor(ScriptingObjectPtr) {}

// A single call is a repeating one with rate 0: Invoke(name, 2) and InvokeRepeating(name, 2, 0)
// reach InvokeDelayed with the same arguments.
void MonoBehaviour_CUSTOM_Invoke(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time)
{
    if (MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self))
        Scripting::InvokeDelayed(*behaviour, methodName, time, 0.0f);
}

void MonoBehaviour_CUSTOM_InvokeRepeating(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time,
                                          float repeatRate)
{
    if (MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self))
        Scripting::InvokeDelayed(*behaviour, methodName, time, repeatRate);
}

// Works by method name, so it does not distinguish between Invoke and InvokeRepeating.
void MonoBehaviour_CUSTOM_CancelInvoke(ScriptingObjectPtr self, ScriptingStringPtr methodName)
{
    if (MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self))
        Scripting::CancelInvoke(*behaviour, methodName);
}

ScriptingObjectPtr MonoBehaviour_CUSTOM_StartCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self);
    if (behaviour == nullptr)
        return nullptr;
    // Tested after the receiver: with an unresolved receiver the call returns null and never looks
    // at the routine.
    if (routine == nullptr)
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
    return behaviour->StartCoroutineFromEnumerator(routine);
}

// Starts a coroutine from a method name and one argument, while StartCoroutine_Auto is given an
// enumerator that already exists.
ScriptingObjectPtr MonoBehaviour_CUSTOM_StartCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                                       ScriptingObjectPtr value)
{
    MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self);
    if (behaviour == nullptr)
        return nullptr;
    // The name must be tested before the conversion below, which needs a string to work on.
    if (methodName == nullptr)
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
    return behaviour->StartCoroutineManaged(MonoStringToStdString(methodName).c_str(), value);
}

void MonoBehaviour_CUSTOM_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName)
{
    if (MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self))
        behaviour->StopCoroutine(MonoStringToStdString(methodName).c_str());
}

void MonoBehaviour_CUSTOM_set_useGUILayout(ScriptingObjectPtr self, MonoBoolean use)
{
    if (MonoBehaviour* behaviour = Scripting::ToNativeObjectOrThrow<MonoBehaviour>(self))
        behaviour->SetUseGUILayout(use != 0);
}

// Messages by name. The options value is not used: a missing receiver is never reported.

void Component_CUSTOM_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value, int)
{
    // The receiver is a component, so its game object is looked up first; the GameObject versions
    // below resolve self directly. From there both take the same path.
    Send(RequireGameObject(self), methodName, value, &SendToOwnScripts);
}

void Component_CUSTOM_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                       int)
{
    Send(RequireGameObject(self), methodName, value, &Scripting::BroadcastMessage);
}

void GameObject_CUSTOM_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                   int)
{
    Send(Scripting::ToNativeObjectOrThrow<GameObject>(self), methodName, value, &SendToOwnScripts);
}

void GameObject_CUSTOM_SendMessageUpwards(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                          ScriptingObjectPtr value, int)
{
    // Scripting::SendMessageUpwards is passed by address, so its signature has to stay identical
    // to SendFunction, as does that of BroadcastMessage.
    Send(Scripting::ToNativeObjectOrThrow<GameObject>(self), methodName, value, &Scripting::SendMessageUpwards);
}

void GameObject_CUSTOM_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                        ScriptingObjectPtr value, int)
{
    Send(Scripting::ToNativeObjectOrThrow<GameObject>(self), methodName, value, &Scripting::BroadcastMessage);
}

// Coroutine and AsyncOperation handles. Their finalizers run on the collector's thread.

void Coroutine_CUSTOM_ReleaseCoroutine(ScriptingObjectPtr self)
{
    auto* record = Scripting::GetHandlePointer<CoroutineRecord>(self);
    // An empty handle means the record was never set or has already been given up, so there is
    // nothing to release.
    if (record == nullptr)
        return;
    // Cleared before the record is queued: the managed object must not keep a pointer to a record
    // that the queue may free, and a repeated call stops at the test above.
    Scripting::SetHandlePointer(self, nullptr);
    QueueCoroutineReleaseFromManaged(record);
}

// Gives up the native operation behind a managed handle. After a first call the handle is null, so
// a second one raises on the main thread but returns quietly on the finalizer's.
void AsyncOperation_CUSTOM_InternalDestroy(ScriptingObjectPtr self)
{
    auto* operation = Scripting::GetHandlePointer<AsyncOperation>(self);
    if (operation == nullptr)
    {
        // A finalizer has nobody to raise to: a handle without an operation is simply done.
        if (CurrentThreadIsMainThread())
            Scripting::RaiseNullReferenceException();
        return;
    }
    // Clear first, then release: once released, the operation may no longer exist, and get_isDone
    // would otherwise still find its address.
    Scripting::SetHandlePointer(self, nullptr);
    Scripting::ReleaseAsyncOperationFromManaged(operation);
}

// Can be asked only while the handle holds an operation; after InternalDestroy it raises a null
// reference exception.
MonoBoolean AsyncOperation_CUSTOM_get_isDone(ScriptingObjectPtr self)
{
    auto* operation = Scripting::GetHandlePointer<AsyncOperation>(self);
    if (operation == nullptr)
    {
        Scripting::RaiseNullReferenceException();
        return 0;
    }
    return operation->IsDone() ? 1 : 0;
}

// ScriptableObject

void ScriptableObject_CUSTOM_Internal_CreateScriptableObject(ScriptingObjectPtr self)
{
    // Made by CreateInstance (the native object came first), or by a read that binds it later.
    if (self == nullptr || Scripting::GetCachedPtrOfManaged(self) != nullptr || IsConstructingPendingInstance(self))
        return;
    // Only an object made with plain new gets this far: it has no native part yet and none is
    // being attached.
    ScriptingClassPtr klass = mono_object_get_class(self);
    const std::string nameSpace = Scripting::GetClassNamespace(klass);
    const std::string name = Scripting::GetClassName(klass);
    // For class Settings in namespace Game the text starts "Game.Settings must be instantiated"
    // and ends "instead of new Settings." Without a namespace the dot is left out as well.
    WarningAtLine(
        Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
               nameSpace.c_str(), nameSpace.empty() ? "" : ".", name.c_str(), name.c_str()),
        __LINE__);
    // The warning does not stop creation: the existing managed object is passed along, so that it
    // still receives a native part.
    CreateScriptableObjectInstance(klass, self);
}

ScriptingObjectPtr ScriptableObject_CUSTOM_CreateInstanceFromType(ScriptingObjectPtr type)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClassPtr klass =
        manager != nullptr ? Scripting::ClassFromSystemType(manager->GetTypeRegistry(), type) : nullptr;
    // Null in place of the managed object marks the difference from the constructor path: here no
    // instance exists yet. Without a manager klass is null too, and is passed on as such.
    return CreateScriptableObjectInstance(klass, nullptr);
}
} // namespace Tarne
