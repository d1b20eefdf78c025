#pragma once
// Internal calls bound to their engine operations (the rows of BoundInternalCalls.txt).
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void TarneLogWriter_CUSTOM_WriteStringToTarneLog(ScriptingStringPtr text);
} // namespace Tarne
