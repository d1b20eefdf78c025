#pragma once
// Hands a native asynchronous operation to the scripts as a managed AsyncOperation, whose first
// field holds the operation.

#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
class AsyncOperation;

namespace Scripting
{
// Takes over the caller's reference. Null for a null operation; without the managed class the
// reference is released and null comes back.
ScriptingObjectPtr NewAsyncOperationObject(AsyncOperation* operation);
} // namespace Scripting
} // namespace Tarne
