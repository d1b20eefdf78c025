// Runs the managed test assembly inside the real script runtime with the engine's real internal
// calls. "list-internal-calls" prints the native table (for the cross-check); "run" copies the
// engine and test assemblies into a fresh "Managed" folder, loads them through the script runtime
// manager, checks that the runtime resolves every internal call of the engine assembly, runs every
// public static parameterless method of the classes in namespace TarneEngine.Tests, and closes
// with "N passed, N failed".
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Tests/ManagedApi/ServiceTestSupport.h"
#include "Tests/Support/ScriptingEnvironment.h"

#include <mono/metadata/loader.h>
#include <mono/metadata/tokentype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tarne;
namespace fs = std::filesystem;

namespace
{
// Method attribute bits of the metadata format (ECMA-335 II.23.1.10 and II.23.1.11).
constexpr uint32_t kImplInternalCall = 0x1000;
constexpr uint32_t kAccessMask = 0x0007;
constexpr uint32_t kAccessPublic = 0x0006;

int ListInternalCalls()
{
    for (const InternalCallEntry& entry : kInternalCalls)
        std::printf("%s\n", entry.name);
    return 0;
}

template <class Visit>
void ForEachClass(MonoImage* image, Visit visit)
{
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row < rows; ++row) // row 0 is the module's <Module> type
        if (MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row + 1)))
            visit(klass);
}

// Every internal-call method of the engine assembly must resolve to a registered function.
int CountUnresolvedInternalCalls(MonoImage* image)
{
    int unresolved = 0;
    ForEachClass(image, [&](MonoClass* klass) {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implFlags = 0;
            mono_method_get_flags(method, &implFlags);
            if ((implFlags & kImplInternalCall) == 0)
                continue;
            if (mono_lookup_internal_call(method) == nullptr)
            {
                std::printf("unresolved internal call %s.%s::%s\n", mono_class_get_namespace(klass),
                            mono_class_get_name(klass), mono_method_get_name(method));
                ++unresolved;
            }
        }
    });
    return unresolved;
}

// Lets the tests see what the engine keeps across level loads, which no script can read.
int KeptAcrossLevelLoads(int instanceID)
{
    const std::vector<int>& kept = GetDontDestroyOnLoadList();
    return static_cast<int>(std::count(kept.begin(), kept.end(), instanceID));
}

// Exception.ToString, called through the runtime's invoke: mono_object_to_string on a failed test's
// exception aborts this runtime version with a thread suspend-state error.
MonoMethod* s_ExceptionToString = nullptr;

int Run()
{
    const fs::path root = fs::temp_directory_path() / ("tarne-managed-" + std::to_string(getpid()));
    const fs::path managed = root / "Managed";
    fs::create_directories(managed);
    for (const char* file : {TARNE_ENGINE_DLL, TARNE_TEST_DLL})
    {
        fs::copy_file(file, managed / fs::path(file).filename(), fs::copy_options::overwrite_existing);
        fs::path symbols = std::string(file) + ".mdb";
        if (fs::exists(symbols))
            fs::copy_file(symbols, managed / symbols.filename(), fs::copy_options::overwrite_existing);
    }
    fs::current_path(root);

    int passed = 0;
    int failed = 0;
    if (!StartScriptRuntime({managed.string()}, managed.string()))
    {
        std::printf("   mono intialization failed\n");
        return 1;
    }
    mono_add_internal_call("TarneEngine.Tests.ComponentTests::KeptAcrossLevelLoads",
                           reinterpret_cast<const void*>(&KeptAcrossLevelLoads));
    TestSupport::RegisterServiceTestSupport();
    {
        TestSupport::MonoManagerPtr owner = TestSupport::NewMonoManager();
        MonoManager& manager = *owner;
        manager.AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        manager.AwakeAfterLoad();
        MonoImage* engine = manager.GetImage(0);
        MonoImage* tests = manager.GetImage(2);
        if (engine == nullptr || tests == nullptr)
        {
            std::printf("assemblies did not load\n");
            return 1;
        }
        s_ExceptionToString = mono_class_get_method_from_name(mono_get_exception_class(), "ToString", 0);
        if (CountUnresolvedInternalCalls(engine) != 0)
            ++failed;
        else
            ++passed;

        ForEachClass(tests, [&](MonoClass* klass) {
            if (std::strcmp(mono_class_get_namespace(klass), "TarneEngine.Tests") != 0)
                return;
            void* iterator = nullptr;
            while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
            {
                MonoMethodSignature* signature = mono_method_signature(method);
                uint32_t implFlags = 0;
                const uint32_t flags = mono_method_get_flags(method, &implFlags);
                if (mono_signature_is_instance(signature) || mono_signature_get_param_count(signature) != 0 ||
                    (flags & kAccessMask) != kAccessPublic)
                    continue;
                MonoObject* thrown = nullptr;
                mono_runtime_invoke(method, nullptr, nullptr, &thrown);
                if (thrown == nullptr)
                {
                    ++passed;
                    continue;
                }
                ++failed;
                MonoObject* ignored = nullptr;
                MonoString* text = reinterpret_cast<MonoString*>(mono_runtime_invoke(
                    mono_object_get_virtual_method(thrown, s_ExceptionToString), thrown, nullptr, &ignored));
                std::printf("FAILED %s.%s: %s\n", mono_class_get_name(klass), mono_method_get_name(method),
                            MonoStringToStdString(text).c_str());
            }
        });
    }
    TestSupport::ShutDownServiceTestSupport();
    std::printf("%d passed, %d failed\n", passed, failed);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return failed == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "list-internal-calls") == 0)
        return ListInternalCalls();
    if (argc == 2 && std::strcmp(argv[1], "run") == 0)
        return Run();
    std::fprintf(stderr, "usage: %s run | list-internal-calls\n", argv[0]);
    return 2;
}
