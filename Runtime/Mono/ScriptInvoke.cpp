/*
 * Schedules script methods to be called later by name and cancels them again. Both directions name
 * CallInvokedMethod as the callback, and SameName compares the stored names when a cancel asks for
 * one method.
 */
#include "Runtime/Mono/ScriptInvoke.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStrings.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tarne::Scripting
{
namespace
{
constexpr int kInvokeMode = DelayedCallManager::kAfterFixedUpdate | DelayedCallManager::kAfterUpdate;

void CallInvokedMethod(Object* object, void* name)
{
    // The method is looked up by name only when the call fires; a behaviour that has no script
    // instance at that moment is passed over.
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallMethodByName(static_cast<const char*>(name));
}

void FreeName(void* name) { std::free(name); }

bool SameName(void* callName, void* cancelName)
{
    return cancelName == nullptr ||
           std::strcmp(static_cast<const char*>(callName), static_cast<const char*>(cancelName)) == 0;
}
} // namespace

void InvokeDelayed(MonoBehaviour& behaviour, ScriptingStringPtr methodName, float delay, float repeatRate)
{
    // The bound is strict: 0 passes as a single call and 0.5 as a repeat, while 0.00001 itself and
    // -1 are refused.
    if (std::isnan(repeatRate) || (repeatRate != 0.0f && !(repeatRate > kMinimumInvokeRepeatRate)))
        RaiseTarneException("Invoke repeat rate has to be larger than 0.00001F)");
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    // strdup allocates with malloc, which is why FreeName uses free and not delete.
    char* name = strdup(MonoStringToStdString(methodName).c_str());
    calls->CallDelayed(&CallInvokedMethod, &behaviour, delay, name, repeatRate, &FreeName, kInvokeMode);
}

void CancelInvoke(MonoBehaviour& behaviour, ScriptingStringPtr methodName)
{
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    std::string name = MonoStringToStdString(methodName);
    calls->CancelCallDelayed(&behaviour, &CallInvokedMethod, &SameName, methodName != nullptr ? name.data() : nullptr);
}

} // namespace Tarne::Scripting
