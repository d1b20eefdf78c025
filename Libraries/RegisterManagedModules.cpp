/*
 * Passes the script modules and native entry points to the script runtime, or records them while
 * no runtime listens. RegisterManagedModules sends the mode switch first, then the module names,
 * then the native symbols, and chooses between s_Sink and s_Recorded separately for each call.
 * Both are process-wide state, and installing a sink does not replay what was recorded earlier.
 */
#include "Libraries/RegisterManagedModules.h"

#include "Classes/GamePluginEntries.h"

namespace Tarne
{
namespace
{
ScriptRegistrationSink s_Sink;
RecordedScriptRegistrations s_Recorded;

// F is deduced per entry, so functions with different signatures fit the table's single void*
// column; a caller must cast back to the right type before calling.
template <typename F>
void* Entry(F* function)
{
    return reinterpret_cast<void*>(function);
}
} // namespace

void SetScriptRegistrationSink(const ScriptRegistrationSink& sink)
{
    s_Sink = sink;
}

const RecordedScriptRegistrations& GetRecordedScriptRegistrations()
{
    return s_Recorded;
}

// Assigning a fresh value also resets the ahead-of-time flag. References from
// GetRecordedScriptRegistrations stay valid but then see empty lists.
void ClearRecordedScriptRegistrations()
{
    s_Recorded = RecordedScriptRegistrations();
}

const std::vector<const char*>& GetManagedModuleNames()
{
    static const std::vector<const char*> names{
        "GamePlugins", "GameScripts", "RestClientKit", "Statechart", "System.Core",
        "System.Xml",  "System",      "TarneEngine",   "mscorlib",
    };
    return names;
}

const std::vector<std::pair<const char*, void*>>& GetNativeEntryTable()
{
    // The plugin packages' entries (game centre, offer wall and video, sharing, cloud storage)
    // come before these, in that order, once those packages are built for this platform.
    static const std::vector<std::pair<const char*, void*>> table{
        {"_InitAds", Entry(&_InitAds)},
        {"_PlayFlurryVideo", Entry(&_PlayFlurryVideo)},
        {"_Tapjoy", Entry(&_Tapjoy)},
        {"_MoreGame", Entry(&_MoreGame)},
        {"_PlayAdcolonyVideo", Entry(&_PlayAdcolonyVideo)},
        {"_SendAppStatus", Entry(&_SendAppStatus)},
        {"_SendAdScale", Entry(&_SendAdScale)},
        {"_GetMacAddress", Entry(&_GetMacAddress)},
        {"_SendFlurrySize", Entry(&_SendFlurrySize)},
        {"_SendSponsorPaySize", Entry(&_SendSponsorPaySize)},
        {"_SendChartboostSize", Entry(&_SendChartboostSize)},
    };
    return table;
}

void RegisterManagedModules()
{
    // Each member is tested on its own, so a sink with only registerModule set gets the modules
    // while the flag and symbols are recorded.
    if (s_Sink.setAheadOfTimeOnly != nullptr)
        s_Sink.setAheadOfTimeOnly();
    else
        s_Recorded.aheadOfTimeOnly = true;

    for (const char* name : GetManagedModuleNames())
    {
        if (s_Sink.registerModule != nullptr)
            s_Sink.registerModule(name);
        else
            s_Recorded.modules.emplace_back(name);
    }
    for (const auto& [name, function] : GetNativeEntryTable())
    {
        if (s_Sink.registerNativeSymbol != nullptr)
            s_Sink.registerNativeSymbol(name, function);
        else
            s_Recorded.nativeSymbols.emplace_back(name, function);
    }
}
} // namespace Tarne
