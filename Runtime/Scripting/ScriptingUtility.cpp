/*
 * Answers the scripting bridge's questions about methods, classes and objects by forwarding them
 * to Mono's embedding functions, and runs default constructors. The current domain of the thread
 * serves both as the test for an attached thread and as the place where new objects are allocated.
 * Lookups that may set up a class run inside a RuntimeCallScope, while a constructor is invoked
 * only after that scope has closed and the attachment check has passed. Exceptions travel back
 * through an out parameter, or end in the log with RunDefaultConstructorAndLog.
 */
#include "Runtime/Scripting/ScriptingUtility.h"

#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/reflection.h>

#include <cstring>

namespace Tarne::Scripting
{
bool IsCurrentThreadAttached()
{
    // The runtime keeps the current domain per thread; a thread it never attached has none.
    return mono_domain_get() != nullptr;
}

bool CheckCurrentThreadAttached()
{
    if (IsCurrentThreadAttached())
        return true;
    // Logged on each failed check, so a caller only has to skip its managed call when this returns
    // false.
    LogMessageEntry(kThreadNotAttachedMessage, 0, __FILE__, __LINE__, kLogModeThreadNotAttached, 0, 0);
    return false;
}

bool IsInstanceMethod(const ScriptingMethod* method)
{
    return method->instance;
}

const char* GetMethodName(const ScriptingMethod* method)
{
    return mono_method_get_name(method->method);
}

int GetParameterCount(const ScriptingMethod* method)
{
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method->method)));
}

ScriptingClassPtr GetReturnClass(const ScriptingMethod* method)
{
    MonoType* type = mono_signature_get_return_type(mono_method_signature(method->method));
    return type != nullptr ? mono_class_from_mono_type(type) : nullptr;
}

ScriptingClassPtr GetParameterClass(const ScriptingMethod* method, int index)
{
    // The signature offers its parameters only through an iterator, so the index is found by
    // counting. For index 1 the first type is passed over with current at 0 and the second is
    // returned. A negative index, or one at or past the parameter count, runs the iteration to its
    // end and yields null.
    MonoMethodSignature* signature = mono_method_signature(method->method);
    void* iterator = nullptr;
    int current = 0;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
    {
        if (current++ == index)
            return mono_class_from_mono_type(type);
    }
    return nullptr;
}

ScriptingClassPtr GetFirstParameterClass(const ScriptingMethod* method)
{
    return GetParameterClass(method, 0);
}

bool MethodHasAttribute(const ScriptingMethod* method, ScriptingClassPtr attributeClass)
{
    // Held to the end of the function, so the lookup, the test and the free run in one span, and
    // the early return closes it too.
    RuntimeCallScope running;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method->method);
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attributeClass);
    // The attribute info belongs to the caller, so it is freed once the answer has been copied
    // into has.
    mono_custom_attrs_free(attributes);
    return has;
}

ScriptingClassPtr GetParentClass(ScriptingClassPtr klass)
{
    return mono_class_get_parent(klass);
}

const char* GetClassName(ScriptingClassPtr klass)
{
    return mono_class_get_name(klass);
}

const char* GetClassNamespace(ScriptingClassPtr klass)
{
    return mono_class_get_namespace(klass);
}

bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other)
{
    // The last argument makes interfaces count: a class that implements other is reported as a
    // subclass of it.
    return mono_class_is_subclass_of(klass, other, true);
}

bool IsEnum(ScriptingClassPtr klass)
{
    return mono_class_is_enum(klass);
}

ScriptingClassPtr GetClassOfObject(ScriptingObjectPtr object)
{
    return mono_object_get_class(object);
}

ScriptingMethod* GetVirtualMethod(ScriptingMethodRegistry& registry, ScriptingObjectPtr object,
                                  const ScriptingMethod* method)
{
    // Picks the override that the object's own class supplies for the method, then maps it to the
    // registry's ScriptingMethod. Null when nothing resolves.
    MonoMethod* resolved = mono_object_get_virtual_method(object, method->method);
    return resolved != nullptr ? registry.GetMethod(resolved) : nullptr;
}

ScriptingObjectPtr NewObject(ScriptingClassPtr klass)
{
    // Allocates without running a constructor; RunDefaultConstructor is the separate step for
    // that. The domain is the calling thread's, so the thread has to be attached.
    return mono_object_new(mono_domain_get(), klass);
}

uint32_t NewGCHandle(ScriptingObjectPtr object)
{
    // True asks for pinning. The handle keeps the object alive until FreeGCHandle is called with
    // it.
    return mono_gchandle_new(object, true);
}

void FreeGCHandle(uint32_t handle)
{
    mono_gchandle_free(handle);
}

ScriptingObjectPtr GetGCHandleTarget(uint32_t handle)
{
    return mono_gchandle_get_target(handle);
}

int GetArrayLength(ScriptingArrayPtr array)
{
    return array != nullptr ? static_cast<int>(mono_array_length(array)) : 0;
}

bool IsTrueBoolean(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return false;
    MonoClass* klass = mono_object_get_class(object);
    // The type is tested before unboxing, since the byte read below means true or false only for a
    // boxed boolean. A boxed integer 1 therefore gives false.
    if (mono_type_get_type(mono_class_get_type(klass)) != MONO_TYPE_BOOLEAN)
        return false;
    return *static_cast<const uint8_t*>(mono_object_unbox(object)) != 0;
}

void RunDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exception)
{
    *exception = nullptr;
    void* iterator = nullptr;
    MonoMethod* constructor = nullptr;
    {
        // Covers the method search alone; the block ends before the invoke, so managed code does
        // not run inside this scope.
        RuntimeCallScope running;
        // Walks the methods the object's own class declares, without those of its parents, so an
        // inherited constructor is not picked up.
        while (MonoMethod* method = mono_class_get_methods(mono_object_get_class(object), &iterator))
        {
            if (std::strcmp(mono_method_get_name(method), ".ctor") == 0 &&
                mono_signature_get_param_count(mono_method_signature(method)) == 0)
            {
                constructor = method;
                break;
            }
        }
    }
    // A class without a parameterless constructor is left as it is, with no log entry and a null
    // exception. The attachment check comes second, so its error appears only when there was
    // something to call.
    if (constructor == nullptr || !CheckCurrentThreadAttached())
        return;
    MonoObject* thrown = nullptr;
    // Passing thrown makes the runtime hand a managed exception back here, where it becomes the
    // caller's out value.
    mono_runtime_invoke(constructor, object, nullptr, &thrown);
    *exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
}

void RunDefaultConstructorAndLog(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    RunDefaultConstructor(object, &exception);
    if (exception != nullptr)
        LogException(exception, 0, std::string());
}
} // namespace Tarne::Scripting
