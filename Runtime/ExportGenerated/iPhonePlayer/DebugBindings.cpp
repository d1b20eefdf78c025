#include "Runtime/ExportGenerated/iPhonePlayer/DebugBindings.h"

#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
// This player draws no debug lines.
void Debug_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*, const ColorRGBAf*, float, MonoBoolean)
{
}

// Levels 0 log, 1 warning, anything else error. The context's id is read from the wrapper, so a
// destroyed context still names its object.
void Debug_CUSTOM_Internal_Log(int level, ScriptingStringPtr message, ScriptingObjectPtr context)
{
    const int mode = level == 0 ? 0x4400 : level == 1 ? 0x4200 : 0x4100;
    LogMessageEntry(ManagedStringArg{message}.ToUtf8().c_str(), 0,
                    "Runtime/ExportGenerated/iPhonePlayer-armv7/TarneEngineDebug", 54, mode,
                    Scripting::GetInstanceIdOfManaged(context), 0);
}
} // namespace Tarne
