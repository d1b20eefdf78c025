#include "Runtime/ExportGenerated/iPhonePlayer/TarneLogWriterBindings.h"

#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
// Straight to the console, not the log service: no log callback sees managed console output.
void TarneLogWriter_CUSTOM_WriteStringToTarneLog(ScriptingStringPtr text)
{
    if (text == nullptr)
        return;
    ConsolePrintf("%s", MonoStringToStdString(text).c_str());
}
} // namespace Tarne
