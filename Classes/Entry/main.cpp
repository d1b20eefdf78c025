// The player's process entry.

#include "Classes/ApplicationMain.h"
#include "Classes/AtomicFile.h"
#include "Classes/InjectedInput.h"
#include "Classes/PlayerEngine.h"
#include "Classes/ProcessEntry.h"
#include "Classes/Host/SystemLog.h"
#include "Libraries/RegisterManagedModules.h"
#include "Libraries/RuntimePlayerEngine.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/ScriptNativeEntries.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace Tarne;
    InitTrampoline();
    if (PlayerParseCommandLine(argc, argv) != 1)
        return -1;
    PlayerInitStatics();

    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, options, error))
    {
        fprintf(stderr, "tarne-player: %s\n", error.c_str());
        return 2;
    }

    // The native entries go to the script runtime's table; the rest is recorded.
    ScriptRegistrationSink sink;
    sink.registerNativeSymbol = &AddScriptNativeEntry;
    SetScriptRegistrationSink(sink);
    RegisterManagedModules();
    // The engine's own entry beside the game's: the saves flush their folder after their renames.
    AddScriptNativeEntry("_SyncFolder", reinterpret_cast<void*>(&_SyncFolder));
    // The bots' input, which joins the platform's at the next refresh.
    AddScriptNativeEntry("TarneInjectPointer", reinterpret_cast<void*>(&TarneInjectPointer));
    AddScriptNativeEntry("TarneInjectKey", reinterpret_cast<void*>(&TarneInjectKey));
    AddScriptNativeEntry("TarneInjectNamedKey", reinterpret_cast<void*>(&TarneInjectNamedKey));
    AddScriptNativeEntry("TarneInjectText", reinterpret_cast<void*>(&TarneInjectText));
    AddScriptNativeEntry("TarneInjectJoystickAxis", reinterpret_cast<void*>(&TarneInjectJoystickAxis));
    AddScriptNativeEntry("TarneInjectJoystickButton", reinterpret_cast<void*>(&TarneInjectJoystickButton));
    AddScriptNativeEntry("TarneInjectMouseMotion", reinterpret_cast<void*>(&TarneInjectMouseMotion));
    AddScriptNativeEntry("TarneInjectMouseWheel", reinterpret_cast<void*>(&TarneInjectMouseWheel));
    static const int kRegistrationMark = 0;
    WriteSystemLog(Format("-> registered mono modules %p\n", static_cast<const void*>(&kRegistrationMark)).c_str());

    SetPlayerEngine(RuntimePlayerEngine());
    return ApplicationMain(argc, argv, "AppController", options);
}
