#include "Runtime/Mono/ScriptFastCalls.h"

#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingMethod.h"

#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>

#include <string>

namespace Tarne::Scripting
{
namespace
{
int ReturnTypeCode(const ScriptingMethod* method)
{
    MonoMethodSignature* signature = mono_method_signature(method->method);
    return signature != nullptr && mono_signature_get_param_count(signature) == 0
               ? mono_type_get_type(mono_signature_get_return_type(signature))
               : -1;
}

// The thunk when the method is a parameterless instance method with that result type. A thunk is
// made only for the method's own result type, so a kept one is taken without looking at the
// signature again (which costs as much as the call): the void call may meet a thunk with a result,
// whose register it ignores; the Boolean and object calls are used on MoveNext and Current only.
void* Thunk(ScriptingMethod* method, int returnTypeCode)
{
    if (method->fastCode != nullptr)
        return method->fastCode;
    if (!method->instance || ReturnTypeCode(method) != returnTypeCode)
        return nullptr;
    method->fastCode = mono_method_get_unmanaged_thunk(method->method);
    return method->fastCode;
}

bool LogThrown(MonoException* thrown, int logContextInstanceID)
{
    if (thrown == nullptr)
        return false;
    LogException(thrown, logContextInstanceID, std::string());
    return true;
}
} // namespace

void CallVoidMethodFast(ScriptingMethod* method, ScriptingObjectPtr self, int logContextInstanceID)
{
    if (void* code = Thunk(method, MONO_TYPE_VOID))
    {
        MonoException* thrown = nullptr;
        reinterpret_cast<void (*)(MonoObject*, MonoException**)>(code)(self, &thrown);
        LogThrown(thrown, logContextInstanceID);
        return;
    }
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = method->instance ? self : nullptr;
    invocation.logContextInstanceID = logContextInstanceID;
    invocation.Invoke();
}

bool CallBooleanMethodFast(ScriptingMethod* method, ScriptingObjectPtr self, int logContextInstanceID, bool* threw)
{
    MonoException* thrown = nullptr;
    bool result = false;
    if (void* code = Thunk(method, MONO_TYPE_BOOLEAN))
        result = reinterpret_cast<MonoBoolean (*)(MonoObject*, MonoException**)>(code)(self, &thrown) != 0;
    else
    {
        MonoObject* boxed = mono_runtime_invoke(method->method, self, nullptr, reinterpret_cast<MonoObject**>(&thrown));
        result = thrown == nullptr && boxed != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(boxed)) != 0;
    }
    *threw = LogThrown(thrown, logContextInstanceID);
    return !*threw && result;
}

ScriptingObjectPtr CallObjectMethodFast(ScriptingMethod* method, ScriptingObjectPtr self, int logContextInstanceID,
                                        bool* threw)
{
    MonoException* thrown = nullptr;
    MonoObject* result = nullptr;
    if (void* code = Thunk(method, MONO_TYPE_OBJECT))
        result = reinterpret_cast<MonoObject* (*)(MonoObject*, MonoException**)>(code)(self, &thrown);
    else
        result = mono_runtime_invoke(method->method, self, nullptr, reinterpret_cast<MonoObject**>(&thrown));
    *threw = LogThrown(thrown, logContextInstanceID);
    return *threw ? nullptr : result;
}
} // namespace Tarne::Scripting
