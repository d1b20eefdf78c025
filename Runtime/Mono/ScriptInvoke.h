#pragma once
// Delayed script calls by method name (the scripts' Invoke, InvokeRepeating and CancelInvoke):
// pending delayed calls on the behaviour whose user data is a private copy of the name. Main
// thread only.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
class MonoBehaviour;

namespace Scripting
{
// The smallest repeat rate besides 0 (a single call).
constexpr float kMinimumInvokeRepeatRate = 0.00001f;

// Raises TarneException for a repeat rate that is neither 0 nor above the minimum (NaN too).
void InvokeDelayed(MonoBehaviour& behaviour, ScriptingStringPtr methodName, float delay, float repeatRate);
// Cancels the behaviour's pending invokes of exactly that name; a null name cancels all of them.
void CancelInvoke(MonoBehaviour& behaviour, ScriptingStringPtr methodName);
} // namespace Scripting
} // namespace Tarne
