#pragma once
// Internal call of TarneLogWriter.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void TarneLogWriter_CUSTOM_WriteStringToTarneLog(ScriptingStringPtr text);
} // namespace Tarne
