#pragma once
// The real script runtime for the runtime tests. Every test is its own process under CTest, so
// each starts the runtime once; the engine assembly comes from the build's Data/Managed folder.
#include "TarneTestPaths.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Tests/Support/ScriptingEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Tarne::TestSupport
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
        EXPECT_TRUE(StartScriptRuntime({(root / "Managed").string()}, (root / "Managed").string(), kInternalCalls));
    }
    ~Runtime()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // mcs writes the debug information (file and line of stack frames) next to the assembly.
    void CopyAssembly(const fs::path& built) const
    {
        fs::copy_file(built, root / "Managed" / built.filename(), fs::copy_options::overwrite_existing);
        fs::copy_file(built.string() + ".mdb", root / "Managed" / (built.filename().string() + ".mdb"),
                      fs::copy_options::overwrite_existing);
    }
    void CopyEngine() const { CopyAssembly(TARNE_ENGINE_DLL); }
    void WriteFile(const char* name, const std::string& bytes) const
    {
        std::ofstream(root / "Managed" / name, std::ios::binary) << bytes;
    }
};

inline Runtime& TheRuntime()
{
    static Runtime runtime;
    return runtime;
}

struct LoadedEngine
{
    MonoManagerPtr owner = NewMonoManager();
    MonoManager& manager = *owner;
    LoadedEngine()
    {
        TheRuntime().CopyEngine();
        manager.AssemblyNames() = {"TarneEngine.dll"};
        EXPECT_EQ(MonoManager::kAssembliesLoaded, manager.ReloadAssembly({true}));
    }
};

struct LoadedTestAssembly
{
    MonoManagerPtr owner = NewMonoManager();
    MonoManager& manager = *owner;
    LoadedTestAssembly()
    {
        TheRuntime().CopyEngine();
        TheRuntime().CopyAssembly(TARNE_TEST_DLL);
        manager.AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        EXPECT_EQ(MonoManager::kAssembliesLoaded, manager.ReloadAssembly({true, false, true}));
    }
    MonoClass* Fixtures() const
    {
        return mono_class_from_name(manager.GetImage(2), "GameScripts", "NativeTestFixtures");
    }
};
} // namespace Tarne::TestSupport
