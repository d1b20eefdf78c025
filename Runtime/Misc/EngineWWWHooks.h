#pragma once
// The engine's side of the download object's hooks: its web streams are WebStreamData, its
// waits are calls of the delayed-call manager in the manager context.

#include "Runtime/Utilities/WWWHooks.h"

namespace Tarne
{
const WWWHooks& GetEngineWWWHooks();
} // namespace Tarne
