#include "Runtime/Mono/ScriptNativeEntries.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <mono/metadata/loader.h>
#include <mono/utils/mono-dl-fallback.h>

namespace Tarne
{
namespace
{
// The library name "__Internal" is mapped to; no such file exists, so the runtime's loader falls
// back to the handler below, which answers from the table.
constexpr const char* kTableLibrary = "TarneNativeEntries";

struct EntryTable
{
    std::mutex mutex; // the runtime resolves imports on whichever thread first calls them
    std::map<std::string, void*> entries;
};

EntryTable& Table()
{
    static EntryTable table;
    return table;
}

void* LoadTable(const char* name, int, char**, void*)
{
    return name != nullptr && strstr(name, kTableLibrary) != nullptr ? &Table() : nullptr;
}

void* FindInTable(void* handle, const char* name, char**, void*)
{
    return handle == &Table() ? FindScriptNativeEntry(name) : nullptr;
}

void* CloseTable(void*, void*)
{
    return nullptr;
}
} // namespace

void AddScriptNativeEntry(const char* name, void* function)
{
    if (name == nullptr)
        return;
    EntryTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.entries[name] = function;
}

void* FindScriptNativeEntry(const char* name)
{
    if (name == nullptr)
        return nullptr;
    EntryTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.entries.find(name);
    return found != table.entries.end() ? found->second : nullptr;
}

void InstallScriptNativeEntries()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    mono_dllmap_insert(nullptr, "__Internal", nullptr, kTableLibrary, nullptr);
    mono_dl_fallback_register(&LoadTable, &FindInTable, &CloseTable, nullptr);
}
} // namespace Tarne
