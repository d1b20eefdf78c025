// The method cache of script classes and the scripts that name them, built from the classes of
// the test assembly.
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LoadedTestAssembly;

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa". The tests compare exact counts, which makes a doubled report fail just as a lost
// one does.
size_t Occurrences(const std::string& text, const std::string& fragment)
{
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// The base constructor has already loaded the assemblies when a test body starts, so classes can
// be looked up at once. The object must outlive the caches and scripts a test builds, since it
// owns the manager that loaded their classes.
struct ScriptClasses : LoadedTestAssembly
{
    // Index 2 is the position of TarneEngineTests.dll in the name list that LoadedTestAssembly
    // sets, after the engine and an empty name; reordering that list breaks this lookup. A name
    // the image does not hold gives null, which the NoSuchClass case relies on.
    MonoClass* Class(const char* name) const { return mono_class_from_name(manager.GetImage(2), "GameScripts", name); }
    struct Built
    {
        // Carries the one reference the build gives out; the test that receives it has to call
        // Release().
        MonoScriptCache* cache;
        std::string log;
    };
    Built Build(const char* name) const
    {
        // The capture has to be in place before the build starts, because reports are made during
        // it. Its text goes into the result while the capture is still alive.
        TestSupport::LogCapture capture;
        MonoScriptCache* cache = BuildMonoScriptCache(Class(name), nullptr);
        return {cache, capture.Text()};
    }
};

// Gives the class that declares the method, not the class whose cache was asked, which is how the
// tests tell an inherited method from a hiding one. A missing method gives "", so a comparison
// fails with readable text instead of a null dereference.
const char* MethodClassName(const ScriptingMethod* method)
{
    return method != nullptr ? mono_class_get_name(mono_method_get_class(method->method)) : "";
}

// A cache keeps the well-known methods in its first entries and the messages after them, so a
// message ID has to be shifted by the number of well-known ones. ID 3, for example, is found at
// kWellKnownMethodCount + 3.
int MessageSlot(const char* name)
{
    return kWellKnownMethodCount + GetMessageHandler().MessageNameToID(name);
}

TEST(MonoScriptCache, WellFormedScriptFillsItsEntriesWithoutReports)
{
    ScriptClasses classes;
    auto [cache, log] = classes.Build("WellFormedScript");
    EXPECT_EQ(kScriptKindBehaviour, cache->GetScriptKind());
    // A fresh cache has a single owner, so the one Release() at the end balances the build.
    EXPECT_EQ(1, cache->GetRefCount());
    EXPECT_EQ("", log);
    EXPECT_NE(nullptr, cache->GetMethod(kUpdateMethod));
    // A coroutine Start is called through its own entry only.
    EXPECT_EQ(nullptr, cache->GetMethod(kStartMethodNotCoroutine));
    EXPECT_NE(nullptr, cache->GetMethod(kStartMethod));
    EXPECT_NE(nullptr, cache->GetMethod(kRenderImageMethod));
    // Messages have no constants of their own and are reached through their handler ID. The
    // streamed name tells which of the four failed.
    for (const char* message : {"OnApplicationPause", "OnJointBreak", "OnParticleCollision", "OnBecameVisible"})
        EXPECT_NE(nullptr, cache->GetMethod(MessageSlot(message))) << message;
    // Of two overloads the first in the class's own order is the one kept.
    ScriptingMethod* collision = cache->GetMethod(MessageSlot("OnCollisionEnter"));
    // Stops the test here, because the next line inspects the method's signature.
    ASSERT_NE(nullptr, collision);
    EXPECT_STREQ("Object", mono_class_get_name(Scripting::GetFirstParameterClass(collision)));
    // The lookup by name also covers methods that are neither well-known nor messages, and a name
    // that is absent gives null without a report.
    EXPECT_NE(nullptr, cache->FindMethodByName("NotAMessage"));
    EXPECT_EQ(nullptr, cache->FindMethodByName("NoSuchMethod"));
    cache->Release();
}

TEST(MonoScriptCache, WellKnownMethodsWithParametersOrAsCoroutinesAreReportedAndLeftOut)
{
    ScriptClasses classes;
    auto [start, startLog] = classes.Build("StartTakesAParameter");
    // Start has two entries, the plain one and the one that admits coroutines. The report is
    // expected twice, and both entries have to stay empty.
    EXPECT_EQ(2u, Occurrences(startLog, "Script error: Start() can not take parameters."));
    EXPECT_EQ(nullptr, start->GetMethod(kStartMethodNotCoroutine));
    EXPECT_EQ(nullptr, start->GetMethod(kStartMethod));
    start->Release();

    auto [update, updateLog] = classes.Build("UpdateIsACoroutine");
    // Being a coroutine is an error for Update but not for Start, which the well-formed script
    // declares as one.
    EXPECT_EQ(1u, Occurrences(updateLog, "Script error: Update() can not be a coroutine."));
    EXPECT_EQ(nullptr, update->GetMethod(kUpdateMethod));
    update->Release();
}

TEST(MonoScriptCache, DerivedMethodHidesTheBaseOneWhateverItsVisibility)
{
    ScriptClasses classes;
    auto [cache, log] = classes.Build("DerivedScript");
    EXPECT_STREQ("DerivedScript", MethodClassName(cache->GetMethod(kUpdateMethod)));
    // A method the derived class does not declare is still filled in from its base class.
    EXPECT_STREQ("BaseScript", MethodClassName(cache->GetMethod(kLateUpdateMethod)));
    // Lookups by name stay within the script's own class hierarchy.
    EXPECT_EQ(nullptr, cache->FindMethodByName("WellFormedScript"));
    // WellFormedScript does have a method of this name, so null here shows that the lookup does
    // not reach into an unrelated class.
    EXPECT_EQ(nullptr, cache->FindMethodByName("NotAMessage"));
    cache->Release();
}

TEST(MonoScriptCache, MalformedMessagesGiveTheirReports)
{
    ScriptClasses classes;
    auto [cache, log] = classes.Build("MalformedMessages");
    const std::string tail = "The message will be ignored.";
    // Each report is compared as a whole, line breaks included, so a changed word or a lost line
    // fails. Since the text starts with the message name, the reports of the other messages in the
    // same log do not add to its count.
    const struct
    {
        const char* message;
        std::string report;
    } cases[] = {
        {"OnBecameVisible", "Script error: OnBecameVisible\nThe message may not have any parameters.\n" + tail},
        {"OnApplicationFocus", "Script error: OnApplicationFocus\nThe message must have 0 or 1 parameters.\n" + tail},
        {"OnLevelWasLoaded", "Script error: OnLevelWasLoaded\nThis message parameter has to be of type: \n" + tail},
        {"OnParticleCollision",
         "Script error: OnParticleCollision\nThis message parameter has to be of type: GameObject\n" + tail},
        {"OnCollisionExit", "Script error: OnCollisionExit\nThis message parameter has to be of type: Collision\n" + tail},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(1u, Occurrences(log, c.report)) << c.message;
        // A malformed message is left out of the cache as well as reported, so callers see it as
        // absent.
        EXPECT_EQ(nullptr, cache->GetMethod(MessageSlot(c.message))) << c.message;
    }
    // OnRenderImage and OnAudioFilterRead are well-known methods, not messages: their reports
    // speak of a function, and their entries are checked through constants instead of MessageSlot.
    EXPECT_EQ(1u, Occurrences(log, "Script error: OnRenderImage.\nThe function must have exactly 2 parameters.\n"
                                   "The function will be ignored."));
    EXPECT_EQ(1u, Occurrences(log, "Script error: OnAudioFilterRead.\nThe function parameters have to be of type: "
                                   "Single[] and Int32.\nThe function will be ignored."));
    EXPECT_EQ(nullptr, cache->GetMethod(kRenderImageMethod));
    EXPECT_EQ(nullptr, cache->GetMethod(kAudioFilterReadMethod));
    cache->Release();
}

TEST(MonoScriptCache, ClassesThatAreNoScriptsGetTheirKindAndNothingElse)
{
    ScriptClasses classes;
    // The suffix `1 belongs to the metadata name of a generic class with one type parameter, and
    // without it the lookup would miss. NoSuchClass hands the builder a null class, which still
    // gives a cache with a kind.
    const struct
    {
        const char* name;
        int kind;
    } cases[] = {
        {"AbstractScript", kScriptKindAbstract},
        {"GenericScript`1", kScriptKindGeneric},
        {"NotAScript", kScriptKindNotDerived},
        {"NoSuchClass", kScriptKindClassNotFound},
    };
    for (const auto& c : cases)
    {
        auto [cache, log] = classes.Build(c.name);
        EXPECT_EQ(c.kind, cache->GetScriptKind()) << c.name;
        EXPECT_EQ(0u, cache->GetMethodCount()) << c.name;
        EXPECT_TRUE(cache->GetMethodMap().empty()) << c.name;
        // Not being a usable script is told through the kind alone and is no logged error.
        EXPECT_EQ("", log) << c.name;
        cache->Release();
    }
    // A scriptable object stands apart from the table because it is a script with a kind of its
    // own: its methods are collected like those of a behaviour.
    auto [data, log] = classes.Build("DataAsset");
    EXPECT_EQ(kScriptKindScriptableObject, data->GetScriptKind());
    EXPECT_NE(nullptr, data->GetMethod(kUpdateMethod));
    data->Release();
}

TEST(MonoScriptCache, RPCNamesReachTheInstalledCallbackOnly)
{
    ScriptClasses classes;
    // Static, so that the lambda can reach it without a capture and stay convertible to a plain
    // function pointer.
    static std::vector<std::string> names;
    SetRPCNameCallback([](const char* name) { names.push_back(name); });
    BuildMonoScriptCache(classes.Class("WellFormedScript"), nullptr)->Release();
    // The callback is taken out again before the check, so later builds in this process no longer
    // reach it.
    SetRPCNameCallback(nullptr);
    // The engine assembly has no RPC attribute class: nothing can carry it.
    EXPECT_TRUE(names.empty());
}

TEST(MonoScript, NamesKindAndCacheFollowTheClassItNames)
{
    ScriptClasses classes;
    MonoScript* script = CreateObject<MonoScript>();
    EXPECT_EQ(kScriptKindUndetermined, script->GetScriptKind());
    EXPECT_EQ(nullptr, script->GetClass());
    // With an empty namespace the full name is the bare class name, without a leading dot; the
    // second call below shows the dotted form.
    script->SetNames("Player", "", "TarneEngineTests.dll");
    EXPECT_EQ("Player", script->GetScriptFullClassName());
    script->SetNames("Player", "Game", "TarneEngineTests.dll");
    EXPECT_EQ("Game.Player", script->GetScriptFullClassName());
    // Loading resolves the names to a class. The test assembly has no Game.Player, so the kind
    // moves from undetermined to not found.
    script->AwakeFromLoad(0);
    EXPECT_EQ(kScriptKindClassNotFound, script->GetScriptKind());
    EXPECT_EQ(nullptr, script->GetClass());

    // Init replaces all three names with those of the class. The assembly name becomes the full
    // display name instead of a file name, hence the check of its beginning alone.
    script->Init(classes.Class("WellFormedScript"));
    EXPECT_EQ("GameScripts.WellFormedScript", script->GetScriptFullClassName());
    EXPECT_EQ(0u, script->GetAssemblyName().find("TarneEngineTests, Version="));
    script->AwakeFromLoad(2); // without the cache
    // The names already point to an existing class, yet the kind is still the one left by the
    // earlier load. The next load, with 0, is the one that updates it.
    EXPECT_EQ(kScriptKindClassNotFound, script->GetScriptKind());
    script->AwakeFromLoad(0);
    EXPECT_EQ(classes.Class("WellFormedScript"), script->GetClass());
    EXPECT_EQ(kScriptKindBehaviour, script->GetScriptKind());
    EXPECT_TRUE(script->ClassFlagQuery());
    Object::DestroyAndUnregister(script);
}

TEST(MonoManager, RuntimeScriptsAreFoundByClassAndNamesAndDeadOnesLeaveTheSet)
{
    ScriptClasses classes;
    // The script comes back with its kind already determined; no load step is needed first.
    MonoScript* script = CreateRuntimeMonoScript(classes.Class("WellFormedScript"));
    ASSERT_NE(nullptr, script);
    EXPECT_EQ(kScriptKindBehaviour, script->GetScriptKind());
    MonoManager& manager = classes.manager;
    EXPECT_EQ(script, manager.FindRuntimeScript(classes.Class("WellFormedScript")));
    EXPECT_EQ(script, manager.FindRuntimeScript("WellFormedScript"));
    EXPECT_EQ(script, manager.FindRuntimeScript("WellFormedScript", "GameScripts", script->GetAssemblyName()));
    // The full lookup compares the namespace too, so a matching class name and assembly are not
    // enough.
    EXPECT_EQ(nullptr, manager.FindRuntimeScript("WellFormedScript", "Elsewhere", script->GetAssemblyName()));
    EXPECT_EQ(nullptr, manager.FindRuntimeScript(classes.Class("BaseScript")));
    // Checked after the lookups, which shows that neither hits nor misses add scripts to the set.
    EXPECT_EQ(1u, manager.GetScripts().size());
    Object::DestroyAndUnregister(script);
    // The lookup comes before the size check, so the test leaves open whether destruction or the
    // lookup takes the dead script out of the set.
    EXPECT_EQ(nullptr, manager.FindRuntimeScript("WellFormedScript"));
    EXPECT_TRUE(manager.GetScripts().empty());
}
} // namespace
} // namespace Tarne
