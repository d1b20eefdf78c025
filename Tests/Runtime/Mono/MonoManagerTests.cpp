// Runs the real runtime. Every test is its own process under CTest, so each starts the runtime
// once; the engine assembly comes from the build's Data/Managed folder.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace Tarne
{
namespace
{
namespace fs = std::filesystem;

struct Runtime
{
    fs::path root;
    Runtime()
    {
        root = fs::temp_directory_path() / ("tarne-mono-" + std::to_string(getpid()));
        fs::create_directories(root / "Managed");
        fs::current_path(root);
        EXPECT_TRUE(StartScriptRuntime({(root / "Managed").string()}, (root / "Managed").string()));
    }
    ~Runtime()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void CopyEngine() const
    {
        fs::copy_file(TARNE_ENGINE_DLL, root / "Managed" / "TarneEngine.dll", fs::copy_options::overwrite_existing);
        // mcs writes the debug information (file and line of stack frames) next to the assembly.
        fs::copy_file(TARNE_ENGINE_DLL ".mdb", root / "Managed" / "TarneEngine.dll.mdb", fs::copy_options::overwrite_existing);
    }
    void WriteFile(const char* name, const std::string& bytes) const
    {
        std::ofstream(root / "Managed" / name, std::ios::binary) << bytes;
    }
};

Runtime& TheRuntime()
{
    static Runtime runtime;
    return runtime;
}

TEST(MonoManager, MissingEngineAssemblyGivesResultTwoAndLeavesLookupsEmpty)
{
    TheRuntime();
    TestSupport::LogCapture capture;
    MonoManager manager;
    manager.AssemblyNames() = {"TarneEngine.dll"};
    EXPECT_EQ(MonoManager::kEngineAssemblyFailed, manager.ReloadAssembly({true}));
    EXPECT_TRUE(capture.Contains("Loading script assembly \"Managed/TarneEngine.dll\" failed!"));
    EXPECT_EQ(nullptr, GetMonoClass("Vector3", true));
}

TEST(MonoManager, CorruptEngineAssemblyIsReportedNotLoaded)
{
    TheRuntime().WriteFile("TarneEngine.dll", std::string("MZ this is not an assembly", 26));
    TestSupport::LogCapture capture;
    MonoManager manager;
    manager.AssemblyNames() = {"TarneEngine.dll"};
    EXPECT_EQ(MonoManager::kEngineAssemblyFailed, manager.ReloadAssembly({true}));
    EXPECT_TRUE(capture.Contains("Failed loading assembly Managed/TarneEngine.dll"));
    EXPECT_TRUE(capture.Contains("Loading script assembly \"Managed/TarneEngine.dll\" failed!"));
}

TEST(MonoManager, MissingScriptAssemblyIsLeftOutAndCorruptOneGivesResultOne)
{
    Runtime& runtime = TheRuntime();
    runtime.CopyEngine();
    runtime.WriteFile("Broken.dll", "garbage");
    TestSupport::LogCapture capture;
    MonoManager manager;
    manager.AssemblyNames() = {"TarneEngine.dll", "Never.dll", "Missing.dll", "Broken.dll"};
    runtime.WriteFile("Never.dll", "index 1 is never loaded");
    manager.AwakeAfterLoad();
    EXPECT_NE(nullptr, manager.GetImage(0));
    EXPECT_FALSE(capture.Contains("Missing.dll"));
    EXPECT_FALSE(capture.Contains("Never.dll"));
    EXPECT_TRUE(capture.Contains("Loading script assembly \"Managed/Broken.dll\" failed!"));
    EXPECT_NE(nullptr, GetMonoClass("Vector3"));
}

struct LoadedEngine
{
    MonoManager manager;
    LoadedEngine()
    {
        TheRuntime().CopyEngine();
        manager.AssemblyNames() = {"TarneEngine.dll"};
        EXPECT_EQ(MonoManager::kAssembliesLoaded, manager.ReloadAssembly({true}));
    }
};

TEST(ScriptingInvocation, ChecksRefuseMissingMethodWrongObjectAndArity)
{
    LoadedEngine engine;
    TestSupport::LogCapture capture;
    ScriptingInvocation missing(engine.manager.GetMethodRegistry(), "TarneEngine", "Mathf", "NoSuchMethod");
    EXPECT_FALSE(missing.Check());
    EXPECT_TRUE(capture.Contains("Failed to call function because it was null"));

    ScriptingInvocation clamp(engine.manager.GetMethodRegistry(), "TarneEngine", "Mathf", "Clamp01");
    ASSERT_NE(nullptr, clamp.method);
    clamp.Arguments().AddFloat(2.0f);
    clamp.Arguments().AddFloat(3.0f);
    capture.Clear();
    EXPECT_EQ(nullptr, clamp.InvokeChecked());
    EXPECT_EQ("", capture.Text()) << "an arity mismatch is refused silently";
    clamp.AdjustArgumentCountToMethod();
    MonoObject* result = clamp.InvokeChecked();
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(1.0f, *static_cast<float*>(mono_object_unbox(result)));

    clamp.object = reinterpret_cast<MonoObject*>(mono_string_new_wrapper("x"));
    EXPECT_FALSE(clamp.Check());
    EXPECT_TRUE(capture.Contains("Failed to call static function Clamp01 because an object was provided"));
}

TEST(ScriptingInvocation, NullObjectArgumentIsRefused)
{
    LoadedEngine engine;
    ScriptingInvocation instantiate(engine.manager.GetMethodRegistry(), "TarneEngine", "Object", "Internal_CloneSingle");
    ASSERT_NE(nullptr, instantiate.method);
    instantiate.Arguments().AddObject(nullptr);
    EXPECT_FALSE(instantiate.Check());
}

TEST(ScriptingInvocation, ThrownExceptionIsLoggedOnceWithFileAndLine)
{
    LoadedEngine engine;
    std::vector<std::pair<std::string, int>> entries;
    static std::vector<std::pair<std::string, int>>* s_Entries = &entries;
    SetLogCallback([](const std::string& message, const std::string&, int type) { s_Entries->emplace_back(message, type); },
                   true);
    TestSupport::LogCapture capture;
    ScriptingInvocation call(engine.manager.GetMethodRegistry(), "TarneEngine", "StackTraceUtility",
                             "ExtractExceptionText");
    call.Arguments().AddObject(nullptr);
    EXPECT_EQ(nullptr, call.Invoke());
    SetLogCallback(nullptr, false);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(kLogTypeException, entries[0].second);
    EXPECT_NE(std::string::npos, entries[0].first.find("ArgumentException"));
    EXPECT_TRUE(capture.Contains("StackTraceUtility.cs:"));

    entries.clear();
    call.logExceptions = false;
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(nullptr, call.Invoke(&exception));
    EXPECT_NE(nullptr, exception);
    EXPECT_TRUE(entries.empty());
}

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
    std::unique_lock<std::mutex> hold(gate);
    std::atomic<int> attached{0};
    for (int i = 0; i < Scripting::kMaxAttachedThreads; ++i)
        threads.emplace_back([&] {
            if (Scripting::AttachCurrentThread(mono_get_root_domain()) == 0)
                ++refused;
            ++attached;
            std::lock_guard<std::mutex> wait(gate);
            Scripting::DetachCurrentThread();
        });
    while (attached.load() < Scripting::kMaxAttachedThreads)
        std::this_thread::yield();
    std::thread fifth([&] { EXPECT_EQ(0u, Scripting::AttachCurrentThread(mono_get_root_domain())); });
    fifth.join();
    hold.unlock();
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, refused.load());
}
} // namespace
} // namespace Tarne
