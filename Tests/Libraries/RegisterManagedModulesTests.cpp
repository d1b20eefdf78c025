#include "Classes/GamePluginEntries.h"
#include "Libraries/RegisterClasses.h"
#include "Libraries/RegisterManagedModules.h"

#include <gtest/gtest.h>

#include <set>

using namespace Tarne;

TEST(RegisterClasses, ListHoldsTheEnginesClassesInRegistrationOrder)
{
    const auto list = GetClassRegistrationList();
    ASSERT_EQ(85u, list.size());
    EXPECT_EQ(1, list[0].classID);
    EXPECT_STREQ("GameObject", list[0].name);
    EXPECT_STREQ("Transform", list[3].name);
    EXPECT_EQ(150, list[53].classID) << "PreloadData follows Motion";
    EXPECT_EQ(5, list[60].classID) << "the managers follow ParticleSystem, TimeManager first";
    EXPECT_EQ(149, list.back().classID);
    EXPECT_STREQ("NetworkManager", list.back().name);
    std::set<int> ids;
    std::set<std::string> names;
    for (const ClassRegistration& r : list)
    {
        ids.insert(r.classID);
        names.insert(r.name);
        EXPECT_LE(r.classID, kMaximumClassID);
    }
    EXPECT_EQ(85u, ids.size());
    EXPECT_EQ(85u, names.size());
}

TEST(RegisterClasses, MaximumClassIDIsDeclaredBeforeAnyRegistration)
{
    static int declared = 0;
    SetRegisterMaximumClassIDFunction([](int maximum) { declared = maximum; });
    const int registered = RegisterListedClasses();
    EXPECT_EQ(221, declared);
    int present = 0;
    for (const ClassRegistration& r : GetClassRegistrationList())
        present += r.registerClass != nullptr ? 1 : 0;
    EXPECT_EQ(present, registered) << "only the classes built so far register";
    SetRegisterMaximumClassIDFunction(nullptr);
}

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
    static std::vector<std::string> calls;
    ScriptRegistrationSink sink;
    sink.setAheadOfTimeOnly = []() { calls.push_back("aot"); };
    sink.registerModule = [](const char* name) { calls.push_back(name); };
    sink.registerNativeSymbol = [](const char* name, void*) { calls.push_back(name); };
    SetScriptRegistrationSink(sink);
    RegisterManagedModules();
    SetScriptRegistrationSink({});
    ASSERT_EQ(1u + 9u + 11u, calls.size());
    EXPECT_EQ("aot", calls.front());
    EXPECT_EQ("mscorlib", calls[9]);
    EXPECT_EQ("_SendChartboostSize", calls.back());
    EXPECT_TRUE(GetRecordedScriptRegistrations().modules.empty());
}
