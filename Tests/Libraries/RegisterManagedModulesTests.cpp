/*
 * Checks both destinations of the registration calls: with no sink installed they land in a
 * process-wide record, and with one installed they go to its callbacks and leave the record empty.
 * Each test clears the record first, since it is shared between them.
 */
#include "Classes/GamePluginEntries.h"
#include "Libraries/RegisterManagedModules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tarne;

TEST(RegisterManagedModules, ModulesAndNativeEntriesAreRecordedInOrderUntilARuntimeTakesThem)
{
    ClearRecordedScriptRegistrations();
    RegisterManagedModules();
    const RecordedScriptRegistrations& recorded = GetRecordedScriptRegistrations();
    EXPECT_TRUE(recorded.aheadOfTimeOnly);
    EXPECT_EQ((std::vector<std::string>{"GamePlugins", "GameScripts", "RestClientKit", "Statechart", "System.Core",
                                        "System.Xml", "System", "TarneEngine", "mscorlib"}),
              recorded.modules);
    const char* kGameEntries[] = {"_InitAds",       "_PlayFlurryVideo", "_Tapjoy",          "_MoreGame",
                                  "_PlayAdcolonyVideo", "_SendAppStatus", "_SendAdScale",     "_GetMacAddress",
                                  "_SendFlurrySize", "_SendSponsorPaySize", "_SendChartboostSize"};
    // Fatal on mismatch, so the loop below cannot index past the end of a shorter list.
    ASSERT_EQ(11u, recorded.nativeSymbols.size());
    for (size_t i = 0; i < 11; ++i)
    {
        EXPECT_EQ(kGameEntries[i], recorded.nativeSymbols[i].first);
        EXPECT_NE(nullptr, recorded.nativeSymbols[i].second);
    }
    // Resolvable by name before any script runtime has started.
    EXPECT_EQ(reinterpret_cast<void*>(&_GetMacAddress), recorded.nativeSymbols[7].second);
}

TEST(RegisterManagedModules, AnInstalledSinkReceivesTheCallsInstead)
{
    ClearRecordedScriptRegistrations();
    // Static because the lambdas capture nothing and can only name a variable with static storage.
    static std::vector<std::string> calls;
    ScriptRegistrationSink sink;
    sink.setAheadOfTimeOnly = []() { calls.push_back("aot"); };
    sink.registerModule = [](const char* name) { calls.push_back(name); };
    sink.registerNativeSymbol = [](const char* name, void*) { calls.push_back(name); };
    SetScriptRegistrationSink(sink);
    RegisterManagedModules();
    // Put back the empty sink, or later registrations in this process would still reach these
    // lambdas.
    SetScriptRegistrationSink({});
    ASSERT_EQ(1u + 9u + 11u, calls.size());
    EXPECT_EQ("aot", calls.front());
    // Index 0 holds "aot", so the nine modules fill 1 to 9 and the native entries start at 10.
    EXPECT_EQ("mscorlib", calls[9]);
    EXPECT_EQ("_SendChartboostSize", calls.back());
    EXPECT_TRUE(GetRecordedScriptRegistrations().modules.empty());
}
