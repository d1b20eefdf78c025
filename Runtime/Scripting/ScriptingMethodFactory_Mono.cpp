/*
 * Finds methods by name in Mono's class metadata and wraps them in heap-allocated ScriptingMethod
 * records. FindMethod filters candidates with MethodPassesFlags and hands the match to Produce;
 * the caller holds the record until it passes it to Release.
 */
#include "Runtime/Scripting/ScriptingMethodFactory_Mono.h"

#include "Runtime/Scripting/ScriptingThreadAttachment.h"

#include <mono/metadata/loader.h>

#include <cstring>

namespace Tarne
{
// Flags 0 accepts any method, and 5 (1 + 4) accepts only parameterless instance methods.
// kScriptingMethodThisClassOnly has no effect here; the registry applies it when walking base
// classes.
bool MethodPassesFlags(const ScriptingMethod& method, int parameterCount, int flags)
{
    if ((flags & kScriptingMethodInstance) && !method.instance)
        return false;
    if ((flags & kScriptingMethodStatic) && method.instance)
        return false;
    if ((flags & kScriptingMethodNoParameters) && parameterCount != 0)
        return false;
    return true;
}

ScriptingMethod* ScriptingMethodFactory_Mono::FindMethod(ScriptingClassPtr klass, const char* name, int flags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    MonoMethod* found = nullptr;
    {
        // The first walk of a class sets its methods up under the runtime's lock.
        Scripting::RuntimeCallScope running;
        // A null iterator starts the walk; Mono advances it on each call.
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            if (std::strcmp(mono_method_get_name(method), name) != 0)
                continue;
            MonoMethodSignature* signature = mono_method_signature(method);
            // A stack record carries the instance bit to the flag test, so rejected overloads cost
            // no allocation.
            ScriptingMethod probe;
            probe.instance = mono_signature_is_instance(signature);
            if (MethodPassesFlags(probe, static_cast<int>(mono_signature_get_param_count(signature)), flags))
            {
                found = method;
                break;
            }
        }
    }
    return found != nullptr ? Produce(found) : nullptr;
}

ScriptingMethod* ScriptingMethodFactory_Mono::Produce(ScriptingMethodPtr method)
{
    auto* record = new ScriptingMethod;
    record->method = method;
    record->instance = method != nullptr && mono_signature_is_instance(mono_method_signature(method));
    return record;
}

void ScriptingMethodFactory_Mono::Release(ScriptingMethod* method)
{
    delete method;
}
} // namespace Tarne
