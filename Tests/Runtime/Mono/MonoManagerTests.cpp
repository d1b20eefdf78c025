// Runs the real runtime. Every test is its own process under CTest, so each starts the runtime
// once; the engine assembly comes from the build's Data/Managed folder.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector4f.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptingEnvironment.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace Tarne
{
namespace
{
using TestSupport::LoadedEngine;
using TestSupport::LoadedTestAssembly;
using TestSupport::Runtime;
using TestSupport::TheRuntime;

// Starts the runtime without copying the engine assembly to it, so the first name on the list has
// no file behind it.
TEST(MonoManager, MissingEngineAssemblyGivesResultTwoAndLeavesLookupsEmpty)
{
    TheRuntime();
    TestSupport::LogCapture capture;
    TestSupport::MonoManagerPtr owner = TestSupport::NewMonoManager();
    MonoManager& manager = *owner;
    manager.AssemblyNames() = {"TarneEngine.dll"};
    EXPECT_EQ(MonoManager::kEngineAssemblyFailed, manager.ReloadAssembly({true}));
    EXPECT_TRUE(capture.Contains("Loading script assembly \"Managed/TarneEngine.dll\" failed!"));
    EXPECT_EQ(nullptr, GetMonoClass("Vector3", true));
}

TEST(MonoManager, CorruptEngineAssemblyIsReportedNotLoaded)
{
    // The file begins with the "MZ" mark of a Windows executable, but no valid image follows. Two
    // messages are expected, one about the file that could not be read as an assembly and one
    // about the script assembly as a whole.
    TheRuntime().WriteFile("TarneEngine.dll", std::string("MZ this is not an assembly", 26));
    TestSupport::LogCapture capture;
    TestSupport::MonoManagerPtr owner = TestSupport::NewMonoManager();
    MonoManager& manager = *owner;
    manager.AssemblyNames() = {"TarneEngine.dll"};
    EXPECT_EQ(MonoManager::kEngineAssemblyFailed, manager.ReloadAssembly({true}));
    EXPECT_TRUE(capture.Contains("Failed loading assembly Managed/TarneEngine.dll"));
    EXPECT_TRUE(capture.Contains("Loading script assembly \"Managed/TarneEngine.dll\" failed!"));
}

// Puts four cases into one list: a good engine assembly at index 0, an index that is skipped, a
// file that does not exist and a file that is no assembly. The last of them leaves the engine's
// classes usable.
TEST(MonoManager, MissingScriptAssemblyIsLeftOutAndCorruptOneGivesResultOne)
{
    Runtime& runtime = TheRuntime();
    runtime.CopyEngine();
    runtime.WriteFile("Broken.dll", "garbage");
    TestSupport::LogCapture capture;
    TestSupport::MonoManagerPtr owner = TestSupport::NewMonoManager();
    MonoManager& manager = *owner;
    manager.AssemblyNames() = {"TarneEngine.dll", "Never.dll", "Missing.dll", "Broken.dll"};
    // The file exists but is no assembly either, so an attempt to load index 1 would fail and name
    // it in the log. A missing file would not prove this, since those are passed over without a
    // message.
    runtime.WriteFile("Never.dll", "index 1 is never loaded");
    manager.AwakeAfterLoad();
    EXPECT_NE(nullptr, manager.GetImage(0));
    EXPECT_FALSE(capture.Contains("Missing.dll"));
    EXPECT_FALSE(capture.Contains("Never.dll"));
    EXPECT_TRUE(capture.Contains("Loading script assembly \"Managed/Broken.dll\" failed!"));
    EXPECT_NE(nullptr, GetMonoClass("Vector3"));
}


// Goes through the checks one at a time on a static method with one parameter. Missing methods and
// unwanted objects are reported, a wrong number of arguments is not.
TEST(ScriptingInvocation, ChecksRefuseMissingMethodWrongObjectAndArity)
{
    LoadedEngine engine;
    TestSupport::LogCapture capture;
    // Constructing with an unknown name does not fail by itself; the method stays null, and Check
    // is what reports it.
    ScriptingInvocation missing(engine.manager.GetMethodRegistry(), "TarneEngine", "Mathf", "NoSuchMethod");
    EXPECT_FALSE(missing.Check());
    EXPECT_TRUE(capture.Contains("Failed to call function because it was null"));

    ScriptingInvocation clamp(engine.manager.GetMethodRegistry(), "TarneEngine", "Mathf", "Clamp01");
    ASSERT_NE(nullptr, clamp.method);
    clamp.Arguments().AddFloat(2.0f);
    // One argument more than Clamp01 takes, for the refusal below.
    clamp.Arguments().AddFloat(3.0f);
    capture.Clear();
    EXPECT_EQ(nullptr, clamp.InvokeChecked());
    EXPECT_EQ("", capture.Text()) << "an arity mismatch is refused silently";
    // Cuts the list down to the method's single parameter. The first argument, 2.0, stays, and
    // Clamp01 turns it into 1.0; had 3.0 been kept, the result would look the same.
    clamp.AdjustArgumentCountToMethod();
    MonoObject* result = clamp.InvokeChecked();
    ASSERT_NE(nullptr, result);
    // A float returned from an invocation arrives boxed in an object, so it has to be unboxed
    // before it can be read.
    EXPECT_EQ(1.0f, *static_cast<float*>(mono_object_unbox(result)));

    // Any object will do here, as a static method may have none at all.
    clamp.object = reinterpret_cast<MonoObject*>(mono_string_new_wrapper("x"));
    EXPECT_FALSE(clamp.Check());
    EXPECT_TRUE(capture.Contains("Failed to call static function Clamp01 because an object was provided"));
}

TEST(ScriptingInvocation, NullObjectArgumentIsRefused)
{
    LoadedEngine engine;
    ScriptingInvocation instantiate(engine.manager.GetMethodRegistry(), "TarneEngine", "Object", "Internal_CloneSingle");
    ASSERT_NE(nullptr, instantiate.method);
    // The argument count is right and the method exists, so the null object is what makes Check
    // refuse.
    instantiate.Arguments().AddObject(nullptr);
    EXPECT_FALSE(instantiate.Check());
}

TEST(ScriptingInvocation, ThrownExceptionIsLoggedOnceWithFileAndLine)
{
    LoadedEngine engine;
    std::vector<std::pair<std::string, int>> entries;
    // The callback is a plain function pointer, so the lambda may not capture the vector; it
    // reaches it through this static pointer instead.
    static std::vector<std::pair<std::string, int>>* s_Entries = &entries;
    SetLogCallback([](const std::string& message, const std::string&, int type) { s_Entries->emplace_back(message, type); },
                   true);
    TestSupport::LogCapture capture;
    ScriptingInvocation call(engine.manager.GetMethodRegistry(), "TarneEngine", "StackTraceUtility",
                             "ExtractExceptionText");
    // Null is what the managed method rejects with an ArgumentException, which gives a throw from
    // a known source file of the engine assembly.
    call.Arguments().AddObject(nullptr);
    EXPECT_EQ(nullptr, call.Invoke());
    SetLogCallback(nullptr, false);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(kLogTypeException, entries[0].second);
    EXPECT_NE(std::string::npos, entries[0].first.find("ArgumentException"));
    EXPECT_TRUE(capture.Contains("StackTraceUtility.cs:"));

    entries.clear();
    // From here the exception is handed to the caller through the pointer. The result alone is
    // null in both calls and would not tell a throw from a method that returned null.
    call.logExceptions = false;
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(nullptr, call.Invoke(&exception));
    EXPECT_NE(nullptr, exception);
    EXPECT_TRUE(entries.empty());
}

// Internal calls pass these by reference without conversion, so the runtime's layout of each
// managed value type must be the native one.
TEST(MonoManager, ManagedValueTypesHaveTheLayoutsOfTheNativeMathTypes)
{
    LoadedEngine engine;
    MonoImage* image = engine.manager.GetImage(0);
    // Compares the size and the offset of the last field. The size alone would not notice two
    // fields that had changed places.
    struct Case
    {
        const char* name;
        size_t nativeSize;
        const char* lastField;
        size_t nativeLastOffset;
    };
    // The Matrix4x4 offset is worked out by hand: m33 is the last of 16 floats, so 15 * 4 = 60
    // bytes lie before it. For Bounds the managed and native field names differ, m_Extents against
    // m_Extent.
    const Case cases[] = {
        {"Vector2", sizeof(Vector2f), "y", offsetof(Vector2f, y)},
        {"Vector3", sizeof(Vector3f), "z", offsetof(Vector3f, z)},
        {"Vector4", sizeof(Vector4f), "w", offsetof(Vector4f, w)},
        {"Quaternion", sizeof(Quaternionf), "w", offsetof(Quaternionf, w)},
        {"Matrix4x4", sizeof(Matrix4x4f), "m33", 15 * sizeof(float)},
        {"Color", sizeof(ColorRGBAf), "a", offsetof(ColorRGBAf, a)},
        {"Color32", sizeof(ColorRGBA32), "a", offsetof(ColorRGBA32, a)},
        {"Bounds", sizeof(AABB), "m_Extents", offsetof(AABB, m_Extent)},
        {"Rect", sizeof(Rectf), "m_Height", offsetof(Rectf, height)},
    };
    for (const Case& c : cases)
    {
        MonoClass* klass = mono_class_from_name(image, "TarneEngine", c.name);
        ASSERT_NE(nullptr, klass) << c.name;
        uint32_t alignment = 0;
        // This is the size of the bare value, without an object header, and so it compares
        // directly with sizeof.
        EXPECT_EQ(c.nativeSize, static_cast<size_t>(mono_class_value_size(klass, &alignment))) << c.name;
        // With 64-bit pointers the object header takes 16 bytes, so Mono reports 24 for the z of
        // Vector3, and 24 - 16 gives the native offset 8.
        MonoClassField* field = mono_class_get_field_from_name(klass, c.lastField);
        ASSERT_NE(nullptr, field) << c.name;
        // Field offsets of value types count the object header of their boxed form.
        EXPECT_EQ(c.nativeLastOffset, mono_field_get_offset(field) - sizeof(MonoObject)) << c.name;
    }
}


TEST(ScriptingInvocation, ExceptionFromTheTestAssemblyIsLoggedAtItsFileAndLine)
{
    LoadedTestAssembly loaded;
    MonoClass* fixtures = loaded.Fixtures();
    ASSERT_NE(nullptr, fixtures);
    static std::vector<int>* s_Types = nullptr;
    std::vector<int> types;
    // Set before the callback is installed, because the callback writes through the pointer as
    // soon as anything is logged.
    s_Types = &types;
    SetLogCallback([](const std::string&, const std::string&, int type) { s_Types->push_back(type); }, true);
    TestSupport::LogCapture capture;
    ScriptingInvocation call(loaded.manager.GetMethodRegistry(), fixtures, "ThrowFromTestAssembly");
    EXPECT_EQ(nullptr, call.Invoke());
    SetLogCallback(nullptr, false);

    // The fixture keeps the line of its throw in a static field, so edits to the fixture file need
    // no change here. It must be read after the call; a 0 would mean that no line was stored.
    int line = 0;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), fixtures),
                                mono_class_get_field_from_name(fixtures, "s_ThrowLine"), &line);
    ASSERT_GT(line, 0);
    EXPECT_EQ((std::vector<int>{kLogTypeException}), types);
    const std::string location = "Tests/ManagedApi/NativeTestFixtures.cs Line: " + std::to_string(line) + ")";
    EXPECT_TRUE(capture.Contains(location)) << capture.Text();
    EXPECT_TRUE(capture.Contains("InvalidOperationException: thrown by the test assembly"));
}

// The pieces of console output a fixture method of the test assembly prints.
std::vector<std::string> ConsolePiecesOf(const char* method)
{
    // Loads before the capture starts, so messages from loading do not count as pieces.
    LoadedTestAssembly loaded;
    TestSupport::LogCapture capture;
    ScriptingInvocation call(loaded.manager.GetMethodRegistry(), loaded.Fixtures(), method);
    // ASSERT cannot be used in a function that returns a value, hence the EXPECT and the separate
    // test for null before the call.
    EXPECT_NE(nullptr, call.method) << method;
    if (call.method != nullptr)
        call.Invoke();
    std::vector<std::string> pieces;
    for (const TestSupport::LogCapture::Entry& entry : capture.Entries())
        pieces.push_back(entry.text);
    return pieces;
}

// The percent signs must come through as they are, which they would not if the text were used as a
// format string. The null write leaves no piece, not even an empty one.
TEST(TarneLogWriter, WritesEachPieceUnchangedAndIgnoresNull)
{
    EXPECT_EQ((std::vector<std::string>{"x", "100% of %s and %d\n"}), ConsolePiecesOf("WriteThroughLogWriter"));
}

TEST(TarneLogWriter, LoadingTheEngineAssemblySendsConsoleOutputToTheEngineLog)
{
    // Joins the pieces before comparing, as the console may hand over one line in several writes.
    std::string printed;
    for (const std::string& piece : ConsolePiecesOf("WriteToConsole"))
        printed += piece;
    EXPECT_EQ("console 100% line\n", printed);
}

// A false result can mean that the method returned false or that it threw; the exception pointer
// is what tells the two apart.
TEST(ScriptingInvocation, InvokeBooleanIsTrueOnlyForATrueResultWithoutException)
{
    LoadedTestAssembly loaded;
    struct Case
    {
        const char* method;
        bool expected;
        bool throws;
    };
    for (Case c : {Case{"ReturnsTrue", true, false}, Case{"ReturnsFalse", false, false}, Case{"ThrowsInsteadOfTrue", false, true}})
    {
        ScriptingInvocation call(loaded.manager.GetMethodRegistry(), loaded.Fixtures(), c.method);
        call.logExceptions = false;
        ScriptingExceptionPtr exception = nullptr;
        EXPECT_EQ(c.expected, call.InvokeBoolean(&exception)) << c.method;
        EXPECT_EQ(c.throws, exception != nullptr) << c.method;
    }
}

TEST(ScriptingInvocation, StaticCallFromAThreadNotAttachedIsRefused)
{
    LoadedTestAssembly loaded;
    MonoClass* fixtures = loaded.Fixtures();
    TestSupport::LogCapture capture;
    // Starts as a non-null value that is never dereferenced, so the null found afterwards must
    // have come from the call.
    ScriptingObjectPtr result = reinterpret_cast<ScriptingObjectPtr>(1);
    std::thread foreign([&] { result = Scripting::CallStaticMethod(fixtures, "ReturnsTrue", nullptr); });
    // Joining first makes the thread's write to the result visible here and keeps the captured
    // locals alive for as long as it runs.
    foreign.join();
    EXPECT_EQ(nullptr, result);
    EXPECT_TRUE(capture.Contains("Thread is not attached to scripting runtime"));
}

TEST(ScriptingStrings, LongAsciiAndShortNonAsciiTextsRoundTripExactly)
{
    LoadedEngine engine;
    // The first text is 301 plain characters. The second mixes UTF-8 sequences of two, three and
    // four bytes, the last of which takes two UTF-16 units in the managed string.
    const std::string texts[] = {std::string(300, 'a') + "z", "gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x99\x82", ""};
    for (const std::string& text : texts)
        EXPECT_EQ(text, MonoStringToStdString(MonoStringNew(text)));
    // A null managed string reads as the empty text, so a caller cannot tell it from an empty one.
    EXPECT_EQ("", MonoStringToStdString(nullptr));
}

// Attachments of one thread are counted: two attaches need two detaches, and a third detach is
// refused. They must all be undone before the next part, which needs every place for the new
// threads.
TEST(ScriptingThreadAttachment, NestsPerThreadAndRefusesAFifthThread)
{
    LoadedEngine engine;
    EXPECT_NE(0u, Scripting::AttachCurrentThread(mono_get_root_domain()));
    EXPECT_NE(0u, Scripting::AttachCurrentThread(mono_get_root_domain()));
    EXPECT_TRUE(Scripting::DetachCurrentThread());
    EXPECT_TRUE(Scripting::DetachCurrentThread());
    EXPECT_FALSE(Scripting::DetachCurrentThread()) << "both attachments are gone";

    std::vector<std::thread> threads;
    std::atomic<int> refused{0};
    std::mutex gate;
    // Taken before any thread starts. Each one attaches and then blocks on this mutex, so all
    // places stay occupied while one thread more tries to attach.
    std::unique_lock<std::mutex> hold(gate);
    std::atomic<int> attached{0};
    for (int i = 0; i < Scripting::kMaxAttachedThreads; ++i)
        threads.emplace_back([&] {
            if (Scripting::AttachCurrentThread(mono_get_root_domain()) == 0)
                ++refused;
            // Counted whether or not the attach succeeded; otherwise a refusal would leave the
            // loop below waiting for ever instead of failing the test.
            ++attached;
            std::lock_guard<std::mutex> wait(gate);
            Scripting::DetachCurrentThread();
        });
    // The extra thread may start only once every place is taken, or it might get one of them.
    while (attached.load() < Scripting::kMaxAttachedThreads)
        std::this_thread::yield();
    std::thread fifth([&] { EXPECT_EQ(0u, Scripting::AttachCurrentThread(mono_get_root_domain())); });
    fifth.join();
    // Must come after the extra thread has finished and before the joins: earlier, a place could
    // become free for it; later, the joins would wait for threads still blocked on the mutex.
    hold.unlock();
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, refused.load());
}

TEST(MonoManager, LivesInManagerSlotFiveWhileItExists)
{
    TheRuntime();
    TestSupport::MonoManagerPtr owner = TestSupport::NewMonoManager();
    EXPECT_EQ(owner.get(), GetMonoManagerPtr());
    EXPECT_EQ(owner.get(), GetScriptingManagerPtr());
    EXPECT_TRUE(owner->IsDerivedFromClassID(GlobalGameManager::kClassID));
    EXPECT_EQ(116, owner->GetClassID());
    // Destroying the manager is what empties the slot; the getter gives null afterwards instead of
    // a stale pointer.
    owner.reset();
    EXPECT_EQ(nullptr, GetMonoManagerPtr());
}

// The table from ids to classes has an answer for native types without a managed class, but the
// way back is exact. TagManager's id gives the managed Object class, and that class gives Object's
// id, not TagManager's.
TEST(MonoManager, ClassIdTableMapsToNearestManagedAncestorAndOnlyExactNamesEnterTheMap)
{
    LoadedEngine engine;
    ScriptingClassPtr objectClass = GetMonoClass("Object");
    ScriptingClassPtr gameObjectClass = GetMonoClass("GameObject");
    ASSERT_NE(nullptr, objectClass);
    EXPECT_EQ(gameObjectClass, Scripting::ClassForClassID(GameObject::kClassID));
    EXPECT_EQ(GameObject::kClassID, Scripting::ClassIDForScriptingClass(gameObjectClass));
    // The tag manager has no managed class of its own: it maps to its nearest managed ancestor.
    EXPECT_EQ(objectClass, Scripting::ClassForClassID(TagManager::kClassID));
    EXPECT_EQ(Object::kClassID, Scripting::ClassIDForScriptingClass(objectClass));
    // A managed class with no native counterpart gives -1, while an id beyond the table gives
    // null.
    EXPECT_EQ(-1, Scripting::ClassIDForScriptingClass(GetMonoClass("Vector3")));
    EXPECT_EQ(nullptr, Scripting::ClassForClassID(100000));
}

TEST(MonoManager, CommonClassesAreFilledAfterLoadAndClearedByAFailedOne)
{
    LoadedEngine engine;
    // A reference to the manager's own table and not a copy, so the checks after the failed reload
    // see the cleared entries.
    const CommonScriptingClasses& common = engine.manager.GetCommonClasses();
    EXPECT_EQ(GetMonoClass("MonoBehaviour"), common.Class(kCommonMonoBehaviour));
    EXPECT_EQ(mono_get_enum_class(), common.Class(kCommonEnum));
    ASSERT_NE(nullptr, common.Class(kCommonSingleArray));
    EXPECT_STREQ("Single[]", mono_class_get_name(common.Class(kCommonSingleArray)));
    ASSERT_NE(nullptr, common.Method(kCommonPostprocessStacktrace));
    EXPECT_STREQ("PostprocessStacktrace", mono_method_get_name(common.Method(kCommonPostprocessStacktrace)->method));

    // The engine assembly is whatever stands first in the list, so this name makes the reload fail
    // there.
    engine.manager.AssemblyNames() = {"Gone.dll"};
    TestSupport::LogCapture capture;
    EXPECT_EQ(MonoManager::kEngineAssemblyFailed, engine.manager.ReloadAssembly({true}));
    // The message is a notice and not a refusal: the reload goes on, and its failure leaves the
    // tables empty instead of keeping the classes from the first load.
    EXPECT_TRUE(capture.Contains("Reload Assembly may not be called multiple times in the player"));
    EXPECT_EQ(nullptr, common.Class(kCommonMonoBehaviour));
    EXPECT_EQ(nullptr, Scripting::ClassForClassID(GameObject::kClassID));
    EXPECT_EQ(0u, engine.manager.GetClassIDTableSize());
}

namespace
{
// Entries of managed classes that are still being written elsewhere (the immediate-mode GUI, the
// particle API and the networking records); each leaves this list when its class arrives.
constexpr std::array<CommonScriptingClass, 0> kEntriesNotWrittenYet{};
// Silent lookups of systems this engine does not have (terrain, procedural materials, the cache of
// downloaded files, web cameras): their classes stay absent, and nothing reports them.
constexpr CommonScriptingClass kEntriesOfSystemsNotBuilt[] = {
    kCommonCullAllTerrains, kCommonCullAllTerrainsShadowCaster, kCommonDetailPrototype,
    kCommonTreePrototype,   kCommonTreeInstance,                kCommonSplatPrototype,
    kCommonCachedFile,      kCommonProceduralPropertyDescription, kCommonWebCamDevice,
};
// Indexes of the table that no lookup ever sets.
constexpr int kNeverSetEntries[] = {41, 88, 89, 90, 97, 98, 99, 100};
} // namespace

// Checks the lookup rows against the loaded assembly in both directions: each row finds its class
// unless it is on a list of absent ones, and each index has one row unless it is on the list of
// those never set. Adding a managed class or a row may mean changing those lists.
TEST(MonoManager, EveryCommonEntryIsLookedUpOnceAndFoundInTheEngineAssembly)
{
    LoadedEngine engine;
    const CommonScriptingClasses& common = engine.manager.GetCommonClasses();
    // The braces set the counters to zero. An index looked up by two rows would end at 2 and fail
    // the check at the end.
    std::array<int, kCommonScriptingClassCount> rows{};
    for (const CommonEntryRow& row : CommonScriptingClasses::Rows())
    {
        ++rows[static_cast<size_t>(row.index)];
        // Used in failure messages alone, in the form "Namespace.Class" or
        // "Namespace.Class::Method".
        const std::string name = std::string(row.nameSpace) + "." + row.className +
                                 (row.methodName != nullptr ? std::string("::") + row.methodName : std::string());
        const bool found = common.Class(row.index) != nullptr;
        // Taking a span lets the same search serve the std::array, which may be empty, and the
        // plain array.
        const auto listed = [&row](std::span<const CommonScriptingClass> list) {
            return std::find(list.begin(), list.end(), row.index) != list.end();
        };
        if (listed(kEntriesNotWrittenYet))
            EXPECT_FALSE(found) << name << " exists now: take entry " << row.index << " off kEntriesNotWrittenYet";
        else if (listed(kEntriesOfSystemsNotBuilt))
        {
            // An absent class is acceptable only for the silent kinds; with another kind each load
            // would report it missing.
            EXPECT_TRUE(row.kind == kSilentClass || row.kind == kSilentMethod) << name << " would be reported missing";
            EXPECT_FALSE(found) << name << " exists now: take entry " << row.index << " off kEntriesOfSystemsNotBuilt";
        }
        else
            EXPECT_TRUE(found) << "entry " << row.index << ": the assembly lacks " << name;
    }
    for (int index = 0; index < kCommonScriptingClassCount; ++index)
    {
        const bool neverSet =
            std::find(std::begin(kNeverSetEntries), std::end(kNeverSetEntries), index) != std::end(kNeverSetEntries);
        EXPECT_EQ(neverSet ? 0 : 1, rows[static_cast<size_t>(index)]) << "lookups of entry " << index;
    }
}

TEST(MonoManager, ReloadUnlinksEveryWrapperAndKeepsItsInstanceId)
{
    LoadedEngine engine;
    GameObject* gameObject = CreateObject<GameObject>();
    ScriptingObjectPtr wrapper = Scripting::GetOrCreateManagedObject(gameObject);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(wrapper, Scripting::GetOrCreateManagedObject(gameObject));
    EXPECT_EQ(gameObject, Scripting::GetCachedPtrOfManaged(wrapper));
    EXPECT_NE(0u, gameObject->GetGCHandle());
    // The reload drops the native side's handle, after which the collector could free the wrapper.
    // The pinned handle keeps it alive and at the same address, so the raw pointer may still be
    // used below.
    const uint32_t pin = mono_gchandle_new(wrapper, true);

    EXPECT_EQ(MonoManager::kAssembliesLoaded, engine.manager.ReloadAssembly({true}));
    EXPECT_EQ(nullptr, gameObject->GetCachedScriptingObject());
    EXPECT_EQ(0u, gameObject->GetGCHandle());
    // The wrapper loses its direct pointer but keeps the instance id, and through that id the
    // lookup further down finds the object again.
    EXPECT_EQ(nullptr, Scripting::GetCachedPtrOfManaged(wrapper));
    EXPECT_EQ(gameObject->GetInstanceID(), Scripting::GetInstanceIdOfManaged(wrapper));
    // The id still finds the live object, and the next request makes a new wrapper.
    EXPECT_EQ(gameObject, Scripting::ToNativeObject<GameObject>(wrapper));
    ScriptingObjectPtr second = Scripting::GetOrCreateManagedObject(gameObject);
    EXPECT_NE(wrapper, second);
    // Freed after the two wrappers have been compared: while the old one is pinned, a new one
    // cannot be given its address.
    mono_gchandle_free(pin);
    Object::DestroyAndUnregister(gameObject);
    // Destroying the native object also clears the pointer held by its wrapper, so a script that
    // keeps the wrapper is not left pointing at freed memory.
    EXPECT_EQ(nullptr, Scripting::GetCachedPtrOfManaged(second));
}

// A background load queued before a reload has finished, main-thread part and all, by the time the
// reload unlinks wrappers and rebuilds the tables.
class QueuedLoadOperation final : public PreloadManagerOperation
{
public:
    // Does nothing and does not mark the operation as done, so a finished operation proves that
    // the main-thread part has run too.
    void Perform() override {}
    void IntegrateMainThread() override { SetDone(1.0f); }
    bool HasIntegrateMainThread() const override { return true; }
};

// The operation is seen unfinished right after it is queued and finished right after the reload,
// with no other step between, so the reload itself must have run the queue.
TEST(MonoManager, ReloadFirstWaitsForTheQueuedBackgroundOperations)
{
    LoadedEngine engine;
    auto* operation = new QueuedLoadOperation();
    GetPreloadManager().AddOperation(operation);
    EXPECT_FALSE(operation->IsDone()) << "nothing runs the queue until a step asks";
    EXPECT_EQ(MonoManager::kAssembliesLoaded, engine.manager.ReloadAssembly({true}));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    // The test holds on to the operation until here because it still asks it for its state after
    // the queue has let it go.
    operation->Release();
}

// The order is 0 without a script, -40 while one exists for the class and 0 again once that script
// is destroyed, so it is looked up through the script and not stored with the object.
TEST(MonoManager, ScriptExecutionOrderComesFromTheScriptOfTheBehavioursClass)
{
    LoadedEngine engine;
    ScriptingBridge* bridge = GetScriptingBridge();
    ASSERT_NE(nullptr, bridge);
    GameObject* unscripted = CreateObject<GameObject>();
    EXPECT_EQ(0, bridge->GetScriptExecutionOrder(*unscripted));
    ScriptingObjectPtr wrapper = Scripting::GetOrCreateManagedObject(unscripted);
    // Any object with a wrapper can stand in for a behaviour here, since the script is made for
    // the wrapper's managed class.
    MonoScript* script = CreateRuntimeMonoScript(mono_object_get_class(wrapper));
    ASSERT_NE(nullptr, script);
    script->SetExecutionOrder(-40);
    EXPECT_EQ(-40, bridge->GetScriptExecutionOrder(*unscripted));
    Object::DestroyAndUnregister(script);
    EXPECT_EQ(0, bridge->GetScriptExecutionOrder(*unscripted));
    Object::DestroyAndUnregister(unscripted);
}

} // namespace
} // namespace Tarne
