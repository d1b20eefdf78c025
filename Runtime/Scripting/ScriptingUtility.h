#pragma once
// Thin accessors over the runtime's reflection, used throughout the scripting bridge.
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
class ScriptingMethodRegistry;

namespace Scripting
{
// Mode of the error logged when managed code would be called from a thread the runtime does not
// know; such calls are skipped.
constexpr int kLogModeThreadNotAttached = 0x40001;
constexpr const char* kThreadNotAttachedMessage = "Thread is not attached to scripting runtime";

bool IsCurrentThreadAttached();
// Logs the not-attached error and returns false when the calling thread is unknown to the runtime.
bool CheckCurrentThreadAttached();

bool IsInstanceMethod(const ScriptingMethod* method);
const char* GetMethodName(const ScriptingMethod* method);
int GetParameterCount(const ScriptingMethod* method);
ScriptingClassPtr GetReturnClass(const ScriptingMethod* method);
ScriptingClassPtr GetFirstParameterClass(const ScriptingMethod* method);
ScriptingClassPtr GetParameterClass(const ScriptingMethod* method, int index);
bool MethodHasAttribute(const ScriptingMethod* method, ScriptingClassPtr attributeClass);
ScriptingClassPtr GetParentClass(ScriptingClassPtr klass);
const char* GetClassName(ScriptingClassPtr klass);
const char* GetClassNamespace(ScriptingClassPtr klass);
bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other);
bool IsEnum(ScriptingClassPtr klass);
ScriptingClassPtr GetClassOfObject(ScriptingObjectPtr object);
ScriptingMethod* GetVirtualMethod(ScriptingMethodRegistry& registry, ScriptingObjectPtr object,
                                  const ScriptingMethod* method);
ScriptingObjectPtr NewObject(ScriptingClassPtr klass);
// A strong, pinned collector handle: natively held references never point at a moved object.
uint32_t NewGCHandle(ScriptingObjectPtr object);
void FreeGCHandle(uint32_t handle);
ScriptingObjectPtr GetGCHandleTarget(uint32_t handle);

int GetArrayLength(ScriptingArrayPtr array);
bool IsTrueBoolean(ScriptingObjectPtr object);
void RunDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exception);
void RunDefaultConstructorAndLog(ScriptingObjectPtr object);
} // namespace Scripting
} // namespace Tarne
