/*
 * Loads the engine and script assemblies from disk into Mono and publishes what the rest of the
 * engine needs from them: wrapper vtables, common classes, runtime services and script lookups. A
 * load starts in AwakeAfterLoad, which picks the assemblies by index, and runs through
 * ReloadAssembly, which drops the old state, opens the images, rebuilds the class tables and only
 * then runs managed code. The images are kept by assembly index, and a null entry means not
 * loaded. Other systems hold raw pointers to this manager's vtable array and services struct, so
 * these are withdrawn before the storage goes away. Script lookups walk the registered instance
 * ids and prune those that no longer resolve.
 */
#include "Runtime/Mono/MonoManager.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptUpdateDispatch.h"
#include "Runtime/Scripting/ScriptingMethodFactory_Mono.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"

#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-gc.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
constexpr int kMonoBehaviourClassID = 114;
constexpr int kMonoScriptClassID = 115;

// A behaviour's script is the one it is bound to, else the registered script of its script
// instance's class.
MonoScript* ScriptOfBehaviour(Object& behaviour)
{
    // A behaviour that is a MonoBehaviour answers with its own binding even when that is null; the
    // search by class below serves the other kinds only.
    if (auto* bound = dynamic_pptr_cast<MonoBehaviour>(&behaviour))
        return bound->GetScript();
    // The null test on the class matters: FindRuntimeScript compares with each script's
    // GetClass(), so a null class would match a script that has none. The lookup may also erase
    // stale ids from the manager's set.
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = Scripting::GetScriptClassOfBehaviour(behaviour);
    return manager != nullptr && klass != nullptr ? manager->FindRuntimeScript(klass) : nullptr;
}

// Constant callbacks with static lifetime, so the pointer given out by the constructor stays valid
// until the destructor withdraws it. Without a script the kind is -1 and the execution order is 0.
const Scripting::BehaviourScripts kBehaviourScripts = {
    [](Object& behaviour) {
        MonoScript* script = ScriptOfBehaviour(behaviour);
        return script != nullptr ? script->GetScriptKind() : -1;
    },
    [](Object& behaviour) {
        MonoScript* script = ScriptOfBehaviour(behaviour);
        return script != nullptr ? script->GetExecutionOrder() : 0;
    },
};

// Ids of the live objects of a class, none when the class is not registered.
std::vector<Object*> FindLiveObjects(int classID)
{
    std::vector<Object*> objects;
    if (ClassRegistry::GetClassInfo(classID) != nullptr)
        Object::FindAllDerivedObjects(classID, &objects, true);
    return objects;
}

// Assemblies larger than this are refused unread; no engine or script assembly comes near it.
constexpr std::streamoff kMaxAssemblyFileSize = 512ll * 1024 * 1024;

// True only for a regular file: a directory of that name or a failing stat counts as not there.
bool IsAssemblyFileCreated(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// With the directory "/data", "Managed/Game.dll" becomes "/data/Managed/Game.dll". An absolute
// path passes unchanged, and when no directory is known the relative path is left for the process
// to resolve.
std::string AssemblyAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::string directory = GetScriptingCurrentDirectory();
    return directory.empty() ? path : directory + '/' + path;
}

bool ReadFileBytes(const std::string& path, std::string& out)
{
    // Opening at the end makes tellg answer the file size, which allows the limit to be checked
    // before any memory is taken.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    std::streamoff size = file.tellg();
    // A file of exactly the limit, 536870912 bytes, still passes. The limit also keeps the size
    // within the 32 bits that LoadAssemblies casts it to.
    if (size < 0 || size > kMaxAssemblyFileSize)
        return false;
    out.resize(static_cast<size_t>(size));
    file.seekg(0);
    // A short read sets the stream's fail state and answers false, though the buffer has already
    // been resized; callers must not use it then. An empty file counts as read.
    return static_cast<bool>(file.read(out.data(), size)) || size == 0;
}
} // namespace

std::string GetScriptingCurrentDirectory()
{
    // The player names the data folder; without one (tests, tools) the process's directory.
    if (!GetCurrentDirectory().empty())
        return GetCurrentDirectory();
    // If the path does not fit the buffer or getcwd fails, the answer is empty, and
    // AssemblyAbsolutePath then leaves paths relative.
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string();
}

MonoManager* GetMonoManagerPtr()
{
    return dynamic_pptr_cast<MonoManager>(GetManagerContext().FindManager(ManagerContext::kMonoManager));
}

// Requires that the manager exists, since the pointer is not tested; code that can run earlier or
// later uses GetMonoManagerPtr.
MonoManager& GetMonoManager()
{
    return *GetMonoManagerPtr();
}

// The base receives *this before this class's own members are constructed, so it must not call
// back into them from its constructor. No vtable table is published until the first successful
// reload.
MonoManager::MonoManager(MemLabelId memLabel, ObjectCreationMode mode)
    : ScriptingManager(memLabel, mode, *this, std::make_unique<ScriptingMethodFactory_Mono>())
{
    Scripting::SetWrapperVTables(nullptr, 0);
    Scripting::SetEngineMethodFinder(&FindEngineMethod);
    Scripting::SetBehaviourScripts(&kBehaviourScripts);
}

// The vtable array and the services struct are members, so the global pointers to them must be
// cleared here, before the members are destroyed. The dispatcher stops first, while the services
// are still installed.
MonoManager::~MonoManager()
{
    ScriptUpdateDispatch::Stop();
    Scripting::SetWrapperVTables(nullptr, 0);
    Scripting::SetBehaviourScripts(nullptr);
    SetLogPreprocessHook(nullptr);
    SetScriptingRuntimeServices(nullptr);
    Scripting::SetEngineMethodFinder(nullptr);
    Scripting::SetEngineObjectClass(nullptr);
}

template <class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    // Super names GlobalGameManager, so this call passes over the direct base ScriptingManager;
    // the inherited script set is transferred below instead.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // Stored as references, kept by id: every visitor (the remapping one too) works on the copy.
    std::set<PPtr<MonoScript>> scripts;
    for (int id : GetScripts())
        scripts.insert(PPtr<MonoScript>::FromInstanceID(id));
    transfer.Transfer(scripts, "m_Scripts");
    // Emptying the set first makes a read replace the old ids instead of adding to them; on a
    // write the same ids simply go back in.
    GetScripts().clear();
    for (const PPtr<MonoScript>& script : scripts)
        GetScripts().insert(script.GetInstanceID());
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}
TARNE_IMPLEMENT_TRANSFERS(MonoManager)

void MonoManager::AwakeFromLoad(int /*awakeMode*/)
{
    AwakeAfterLoad();
}

// The index is not checked and must lie within the assembly names. The name "Game.dll" gives
// "Managed/Game.dll".
std::string MonoManager::GetAssemblyPath(int index) const
{
    return "Managed/" + m_AssemblyNames[static_cast<size_t>(index)];
}

// The image list can be shorter than the name list, because it only grows as far as the last
// wanted assembly. Indexes past its end and negative ones, such as the -1 of a failed name lookup,
// therefore answer null.
ScriptingImagePtr MonoManager::GetImage(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_Images.size() ? m_Images[static_cast<size_t>(index)] : nullptr;
}

std::string MonoManager::FindUnloadedAssemblyPath() const
{
    // Index 1 is passed over because the player never loads it; otherwise it would be reported
    // every time.
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (i != 1 && GetImage(static_cast<int>(i)) == nullptr)
            return AssemblyAbsolutePath(GetAssemblyPath(static_cast<int>(i)));
    return std::string();
}

void MonoManager::AwakeAfterLoad()
{
    // The engine assembly is requested without looking for its file, so its absence ends as a
    // failed load. A script assembly without a file is left out of the mask, so ReloadAssembly
    // logs nothing for it; FindUnloadedAssemblyPath still names it. Four names with the last file
    // missing give true, false, true, false.
    std::vector<bool> mask(m_AssemblyNames.size(), false);
    for (size_t i = 0; i < mask.size(); ++i)
    {
        if (i == 0)
            mask[i] = true;
        else if (i >= 2)
            mask[i] = IsAssemblyFileCreated(AssemblyAbsolutePath(GetAssemblyPath(static_cast<int>(i))));
    }
    ReloadAssembly(mask);
}

// The global services pointer is withdrawn before the struct behind it is reset, so nobody reads
// it half cleared. AfterAssembliesLoaded fills all of this again.
void MonoManager::ClearLoadedState()
{
    ScriptUpdateDispatch::Stop();
    SetScriptingRuntimeServices(nullptr);
    m_Services = ScriptingRuntimeServices();
    GetCommonClasses().Clear();
}

void MonoManager::UnlinkWrappers()
{
    // Script instances of behaviours go with their behaviours' wrappers: the link is the same.
    for (Object* behaviour : FindLiveObjects(kMonoBehaviourClassID))
        Object::SetCachedScriptingObject(behaviour, nullptr);
    for (Object* object : FindLiveObjects(Object::kClassID))
        if (object->GetCachedScriptingObject() != nullptr)
            Object::SetCachedScriptingObject(object, nullptr);
}

void MonoManager::RebuildClassIDToScriptingClass()
{
    ScriptingManager::RebuildClassIDToScriptingClass();
    // Assigning may move the storage, so the pointer published earlier can be stale until
    // SetWrapperVTables runs below. Any other change of this vector's size needs the same call.
    // Ids without a scripting class keep a null entry.
    m_WrapperVTables.assign(GetClassIDTableSize(), nullptr);
    for (size_t id = 0; id < m_WrapperVTables.size(); ++id)
        if (ScriptingClassPtr klass = ClassForClassID(static_cast<int>(id)))
            m_WrapperVTables[id] = mono_class_vtable(mono_domain_get(), klass);
    Scripting::SetWrapperVTables(m_WrapperVTables.data(), m_WrapperVTables.size());
}

MonoVTable* MonoManager::GetWrapperVTable(int classID) const
{
    // The cast turns a negative id into a huge number, so one comparison rejects both ends: -1
    // fails the test and answers null.
    return static_cast<size_t>(classID) < m_WrapperVTables.size() ? m_WrapperVTables[static_cast<size_t>(classID)]
                                                                   : nullptr;
}


MonoManager::AssemblyLoadResult MonoManager::ReloadAssembly(std::vector<bool> mask)
{
    ConsolePrintf("Begin MonoManager ReloadAssembly\n");
    // No background load may meet the tables while they are rebuilt.
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->WaitForAllOperations();
    const auto start = std::chrono::steady_clock::now();
    if (!m_Images.empty())
        ErrorAtLine("Reload Assembly may not be called multiple times in the player", __LINE__);

    // Old wrappers and cached classes and methods must be dropped before loading, or the lookups
    // made afterwards could answer with pointers from the earlier images.
    UnlinkWrappers();
    ClearLoadedState();
    GetMethodRegistry().InvalidateCache();
    GetTypeRegistry().InvalidateCache();

    LoadAssemblies(mask);

    AssemblyLoadResult result = kAssembliesLoaded;
    for (size_t i = 0; i < mask.size() && i < m_AssemblyNames.size(); ++i)
    {
        // An assembly that was requested but has no image failed to read or was refused by Mono. A
        // failed engine assembly is logged here too, but its result is replaced by
        // kEngineAssemblyFailed below.
        if (!mask[i] || GetImage(static_cast<int>(i)) != nullptr)
            continue;
        std::string message = "Loading script assembly \"" + GetAssemblyPath(static_cast<int>(i)) + "\" failed!";
        LogMessageEntry(message.c_str(), 0, "Runtime/Mono/MonoManager", __LINE__, 0x44, GetInstanceID(), 0);
        result = kSomeScriptAssemblyFailed;
    }

    mono_gc_collect(mono_gc_max_generation());

    if (m_Images.empty() || m_Images[0] == nullptr)
    {
        // Nothing works without the engine assembly, so script images that did load are forgotten
        // as well. The list keeps its length, so a later reload still finds it non-empty and logs
        // the repeated call.
        std::fill(m_Images.begin(), m_Images.end(), nullptr);
        ClearClassIDTables();
        m_WrapperVTables.clear();
        Scripting::SetWrapperVTables(nullptr, 0);
        ClearLoadedState();
        return kEngineAssemblyFailed;
    }

    // The class tables must stand before AfterAssembliesLoaded, which is where managed code is
    // first invoked.
    RebuildClassIDToScriptingClass();
    AfterAssembliesLoaded();
    // Both checks only report; surviving behaviours or scripts do not change the result.
    if (!FindLiveObjects(kMonoBehaviourClassID).empty())
        ErrorAtLine("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0", __LINE__);
    if (!FindLiveObjects(kMonoScriptClassID).empty())
        ErrorAtLine("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0", __LINE__);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ConsolePrintf("- Completed reload, in %6.3f seconds\n", static_cast<double>(static_cast<float>(elapsed.count())));
    return result;
}

void MonoManager::LoadAssemblies(const std::vector<bool>& mask)
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // A mask shorter than the name list leaves the remaining assemblies unwanted.
        const bool wanted = i < mask.size() && mask[i];
        if (!wanted)
        {
            if (i < m_Images.size())
                m_Images[i] = nullptr;
            continue;
        }
        // With the mask true, false, true the list has one entry after index 0, stays so at index
        // 1, and grows to three at index 2, which fills index 1 with null.
        if (m_Images.size() < i + 1)
            m_Images.resize(i + 1, nullptr);
        // Cleared up front so that each early continue below leaves null, which ReloadAssembly
        // takes as the sign of failure.
        m_Images[i] = nullptr;

        const std::string relative = GetAssemblyPath(static_cast<int>(i));
        const std::string absolute = AssemblyAbsolutePath(relative);
        std::string bytes;
        if (!ReadFileBytes(absolute, bytes))
            continue;

        MonoImageOpenStatus status = MONO_IMAGE_OK;
        // The first true asks Mono to copy the data, which is needed because the buffer dies at
        // the end of this iteration.
        MonoImage* image = mono_image_open_from_data_with_name(bytes.data(), static_cast<uint32_t>(bytes.size()), true,
                                                               &status, false, absolute.c_str());
        if (status != MONO_IMAGE_OK || image == nullptr)
        {
            ConsolePrintf("Failed loading assembly %s\n", relative.c_str());
            continue;
        }
        ConsolePrintf("Loading %s into Tarne Child Domain\n", absolute.c_str());
        MonoAssembly* assembly = mono_assembly_load_from_full(image, absolute.c_str(), &status, false);
        if (status != MONO_IMAGE_OK || assembly == nullptr)
        {
            ConsolePrintf("Failed loading assembly '%s'\n", relative.c_str());
            continue;
        }
        // The image is taken from the assembly instead of reusing the one opened above, because
        // Mono may answer with an assembly it had already loaded.
        m_Images[i] = mono_assembly_get_image(assembly);
    }
}

namespace
{
// A static method of the engine assembly; an exception it throws is logged.
void InvokeEngineStatic(const char* className, const char* methodName, void** arguments)
{
    // GetMonoMethod logs a missing method itself, so this just gives up.
    ScriptingMethodPtr method = GetMonoMethod(className, methodName);
    if (method == nullptr)
        return;
    ScriptingExceptionPtr thrown = nullptr; // logged by the call
    Scripting::InvokeStaticMethod(method, arguments, &thrown);
}
} // namespace

// Requires a loaded engine image at index 0; ReloadAssembly returns before this call otherwise.
void MonoManager::AfterAssembliesLoaded()
{
    Scripting::SetEngineObjectClass(GetTypeRegistry().GetType("TarneEngine", "Object"));
    GetCommonClasses().Fill(GetTypeRegistry(), GetMethodRegistry());
    m_Services.engineImage = m_Images[0];
    m_Services.currentDirectory = GetScriptingCurrentDirectory();
    m_Services.extractStringFromException = GetMonoMethod("StackTraceUtility", "ExtractStringFromExceptionInternal");
    m_Services.postprocessStacktrace = GetMonoMethod("StackTraceUtility", "PostprocessStacktrace");
    // Passes the address of the member, so it must be filled by now and must be withdrawn before
    // it is reset or destroyed.
    SetScriptingRuntimeServices(&m_Services);

    // On a thread not attached to the runtime the services stay installed, but no managed method
    // is invoked and the update dispatcher is not started.
    if (!Scripting::CheckCurrentThreadAttached())
        return;
    // Console output of scripts goes to the engine's log from here on.
    InvokeEngineStatic("LibraryInitializer", "Init", nullptr);
    std::string folder = m_Services.currentDirectory;
    // "/data" becomes "/data/". An empty folder stays empty, since a lone slash would name the
    // file system's root.
    if (!folder.empty())
        folder += '/';
    void* arguments[] = {MonoStringNew(folder)};
    InvokeEngineStatic("StackTraceUtility", "SetProjectFolder", arguments);
    ScriptUpdateDispatch::Start();
}

ScriptingClassPtr MonoManager::FindClass(const char* nameSpace, const char* name)
{
    // The core library comes first, then the images by index, so on equal names it wins over the
    // engine, and the engine wins over the scripts.
    if (MonoClass* klass = mono_class_from_name(mono_get_corlib(), nameSpace, name))
        return klass;
    for (MonoImage* image : m_Images)
        if (image != nullptr)
            if (MonoClass* klass = mono_class_from_name(image, nameSpace, name))
                return klass;
    return nullptr;
}

int MonoManager::GetAssemblyIndexFromName(const std::string& name) const
{
    // The comparison is exact, including case and file extension: "Game" does not find "Game.dll".
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (m_AssemblyNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Pass a loaded image: null equals the first unloaded entry, so a list of engine, null, game would
// answer 1 for it.
int MonoManager::GetAssemblyIndexFromImage(ScriptingImagePtr image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i] == image)
            return static_cast<int>(i);
    return -1;
}

ScriptingClassPtr MonoManager::GetClassFromAssembly(const char* className, const char* nameSpace,
                                                    const char* assemblyName)
{
    MonoImage* image = nullptr;
    // A listed assembly answers from its own image alone, and null if that is not loaded. For
    // other names Mono is asked, but only among assemblies already loaded; nothing is loaded here.
    int index = GetAssemblyIndexFromName(assemblyName);
    if (index >= 0)
        image = GetImage(index);
    else if (MonoAssemblyName* parsed = mono_assembly_name_new(assemblyName))
    {
        if (MonoAssembly* assembly = mono_assembly_loaded(parsed))
            image = mono_assembly_get_image(assembly);
        mono_assembly_name_free(parsed);
    }
    return image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
}

template <class Matches>
MonoScript* MonoManager::FindRuntimeScriptMatching(Matches&& matches)
{
    // The set is ordered, so among several matches the lowest instance id wins. Stale ids are
    // erased only up to the match. Since a lookup can change the set, do not call one while
    // iterating over GetScripts().
    std::set<int>& scripts = GetScripts();
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::FindObjectInIDMap(*it));
        if (script == nullptr)
        {
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}

// Ignores namespace and assembly, so two classes of the same name are told apart only by the
// overload with all three names.
MonoScript* MonoManager::FindRuntimeScript(const char* className)
{
    return FindRuntimeScriptMatching([&](MonoScript& script) { return script.GetScriptClassName() == className; });
}

MonoScript* MonoManager::FindRuntimeScript(const std::string& className, const std::string& nameSpace,
                                           const std::string& assemblyName)
{
    return FindRuntimeScriptMatching([&](MonoScript& script) {
        return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace &&
               script.GetAssemblyName() == assemblyName;
    });
}

MonoScript* MonoManager::FindRuntimeScript(ScriptingClassPtr klass)
{
    return FindRuntimeScriptMatching([&](MonoScript& script) { return script.GetClass() == klass; });
}

ScriptingClassPtr MonoManager::FindScriptClassByName(const char* className)
{
    MonoScript* script = FindRuntimeScript(className);
    return script != nullptr ? script->GetClass() : nullptr;
}

void MonoManager::RegisterRuntimeScript(MonoScript& script)
{
    GetScripts().insert(script.GetInstanceID());
}

ScriptingClassPtr GetMonoClass(const char* className, bool optional)
{
    // Searches the engine image alone, unlike GetMonoMethod, whose FindClass also covers the core
    // library and the script images. The optional flag silences the log and changes nothing else.
    MonoManager* manager = GetMonoManagerPtr();
    MonoImage* image = manager != nullptr ? manager->GetImage(0) : nullptr;
    MonoClass* klass = image != nullptr ? mono_class_from_name(image, "TarneEngine", className) : nullptr;
    if (klass == nullptr && !optional)
        ErrorAtLine(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", className),
                    __LINE__);
    return klass;
}

ScriptingMethodPtr GetMonoMethod(const char* className, const char* methodName)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->FindClass("TarneEngine", className) : nullptr;
    // A parameter count of -1 accepts any signature, so for an overloaded name the caller cannot
    // choose which method it gets.
    MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
        ErrorAtLine(Format("Mono Class %s and method %s couldn't be found! This might lead to random crashes later on!",
                           className, methodName),
                    __LINE__);
    return method;
}

ScriptingMethodPtr FindEngineMethod(const char* className, const char* methodName)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    // The first namespace that has the class decides: if the method is missing there, the answer
    // is null and later namespaces are not tried. Nothing is logged, so callers must handle null.
    for (const char* nameSpace : {"TarneEngine", "TarneEditor", "TarneEditorInternal"})
        if (MonoClass* klass = manager->FindClass(nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    return nullptr;
}
} // namespace Tarne
