/*
 * Maps instance ids to objects in serialized files and loads them, either at once or in two
 * stages. Paths get numbers, the numbers index the open files and their reference tables, and the
 * remapper ties a (file number, path id) pair to an instance id. Threaded loads append entries to
 * a list, which is later drained by registering each object and running its after-load step. The
 * main mutex is for files, ids and reads; the integration mutex is for the list, its index and the
 * loading set. Code needing both takes the main one first, and after-load code runs without the
 * integration mutex.
 */
#include "Runtime/Serialize/PersistentManager.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/ObjectProducer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>

namespace Tarne
{
namespace
{
PersistentManager* s_Manager = nullptr;

// m_PathRemap is kept sorted in this case-blind order, which the binary searches below rely on.
bool PathLess(const std::pair<std::string, std::string>& entry, const std::string& path)
{
    return StrICmp(entry.first.c_str(), path.c_str()) < 0;
}

// Pushes a file as the current file of reference conversions for one scope.
class CurrentFileScope
{
public:
    // Reads nest when an object pulls in another during its own read, so the files form a stack
    // and the destructor brings back the outer one.
    CurrentFileScope(std::deque<int>& stack, int serializedFileIndex) : m_Stack(stack)
    {
        m_Stack.push_back(serializedFileIndex);
    }
    ~CurrentFileScope() { m_Stack.pop_back(); }

private:
    std::deque<int>& m_Stack;
};
} // namespace

void LoadProgress::ItemProcessed(float count)
{
    // Capped at the total, so extra counts cannot push the result past largestProgress. With
    // largestProgress 0.9 and 3 of 12 items done, progress reads 0.225; a total of 0 reports 1.
    processedItems = std::min(processedItems + count, totalItems);
    if (progress != nullptr)
        *progress = totalItems != 0 ? largestProgress * processedItems / totalItems : 1.0f;
}

PersistentManager* GetPersistentManagerPtr() { return s_Manager; }
PersistentManager& GetPersistentManager() { return *s_Manager; }

PersistentManager::PersistentManager(int cacheCount) : m_CacheCount(cacheCount)
{
    // The newest manager becomes the global one. The destructor clears each global only while it
    // still points here, so destroying an older manager leaves a newer one installed.
    s_Manager = this;
    SetPersistentObjectServices(this);
    SetLocalIdentifierMapping(this);
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->RegisterTypeNameConversions();
}

PersistentManager::~PersistentManager()
{
    MutexLock lock(m_Mutex);
    // The hooks go before the files, so that no new lookup comes in through them once the files
    // are being closed.
    if (GetPersistentObjectServices() == this)
        SetPersistentObjectServices(nullptr);
    if (GetLocalIdentifierMapping() == this)
        SetLocalIdentifierMapping(nullptr);
    m_Files.clear();
    if (s_Manager == this)
        s_Manager = nullptr;
}

// The three tables grow together, so a file number that is valid for m_Files is valid for both
// reference tables too.
void PersistentManager::AddedNewPathName(int serializedFileIndex)
{
    const size_t size = static_cast<size_t>(serializedFileIndex) + 1;
    if (m_Files.size() < size)
    {
        m_Files.resize(size);
        m_GlobalToLocal.resize(size);
        m_LocalToGlobal.resize(size);
    }
}

// Paths

void PersistentManager::SetPathRemap(const std::string& path, const std::string& replacement)
{
    // The lower bound serves both as the match, if there is one, and as the insertion point that
    // keeps the list sorted.
    const auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path, PathLess);
    const bool exists = found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0;
    if (replacement.empty())
    {
        if (exists)
            m_PathRemap.erase(found);
        return;
    }
    if (!exists)
        m_PathRemap.insert(found, {path, replacement});
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& path) const
{
    // The lower bound is only the first entry not below the path, so equality still has to be
    // tested: among "data/a" and "data/c", a search for "DATA/B" lands on "data/c" and falls
    // through to the ordinary path rule.
    const auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path, PathLess);
    if (found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0)
        return found->second;
    return PathToAbsolutePath(path);
}

bool PersistentManager::IsBuiltinResourcesPath(const std::string& path) const
{
    return StrICmp(path.c_str(), kBuiltinResourcesPath) == 0;
}

// Files

PersistentManager::FileEntry* PersistentManager::GetOrLoadSerializedFile(int serializedFileIndex)
{
    // Null comes back only for a number outside the table. Otherwise the entry is returned even
    // when the file could not be opened, so callers have to test both the pointer and entry->file.
    if (serializedFileIndex < 0 || static_cast<size_t>(serializedFileIndex) >= m_Files.size())
        return nullptr;
    FileEntry& entry = m_Files[static_cast<size_t>(serializedFileIndex)];
    // An open file is reused, including one from LoadMemoryStream, whose path need not exist on
    // disk.
    if (entry.file != nullptr)
        return &entry;
    const std::string path = GetPathName(serializedFileIndex);
    if (path.empty())
        return &entry;
    const std::string absolute = RemapToAbsolutePath(path);
    if (!IsFileCreated(absolute))
        return &entry;
    const bool builtin = IsBuiltinResourcesPath(path);
    // The images are opened first because InitializeRead takes pointers to them. If it fails they
    // are dropped again and the entry stays closed, so a later call can try afresh.
    entry.images = ResourceImageGroup::Open(absolute);
    ResourceImage* images[kResourceImageCount];
    for (int i = 0; i < kResourceImageCount; ++i)
        images[i] = entry.images.Get(i);
    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeRead(absolute, images, kFileBlockSize, m_CacheCount, builtin ? kSerializedFileBuiltinResources : 0))
    {
        entry.images = ResourceImageGroup();
        return &entry;
    }
    entry.file = std::move(file);
    BuildFileIDTables(serializedFileIndex);
    return &entry;
}

void PersistentManager::BuildFileIDTables(int serializedFileIndex)
{
    const size_t index = static_cast<size_t>(serializedFileIndex);
    FileEntry& entry = m_Files[index];
    // Taking the maximum with the former value keeps the figure from dropping when the file is
    // reopened.
    entry.highestPathID = std::max(entry.highestPathID, entry.file->GetHighestPathID());
    // Copied first: numbering a path may grow the tables.
    const std::deque<FileIdentifier> externals = entry.file->GetExternalRefs();
    for (size_t i = 0; i < externals.size(); ++i)
    {
        // Local id 0 is the file itself, so external i gets i + 1. If file 3 lists paths numbered
        // 7 and 9, its global-to-local table holds 7:1 and 9:2. The listed files are numbered here
        // but not opened.
        const int global = InsertPathName(externals[i].pathName, true);
        m_GlobalToLocal[index][global] = static_cast<int>(i + 1);
        m_LocalToGlobal[index][static_cast<int>(i + 1)] = global;
    }
    // Written last, so that a file listed among its own externals still maps to 0.
    m_GlobalToLocal[index][serializedFileIndex] = 0;
    m_LocalToGlobal[index][0] = serializedFileIndex;
}

// Path number, instance ids and highestPathID stay, so the file can be reopened under the same
// identity. The caller holds the main mutex and passes a valid number.
void PersistentManager::CloseFile(int serializedFileIndex)
{
    const size_t index = static_cast<size_t>(serializedFileIndex);
    m_Files[index].file.reset();
    m_Files[index].images = ResourceImageGroup();
    m_GlobalToLocal[index].clear();
    m_LocalToGlobal[index].clear();
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    // Takes no lock itself, and numbers the path even if no such file exists.
    const int index = InsertPathName(path, true);
    FileEntry* entry = GetOrLoadSerializedFile(index);
    return entry != nullptr ? entry->file.get() : nullptr;
}

bool PersistentManager::IsSerializedFileLoaded(const std::string& path)
{
    MutexLock lock(m_Mutex);
    // Asked without create, so a mere query does not number the path.
    const int index = InsertPathName(path, false);
    return index != -1 && m_Files[static_cast<size_t>(index)].file != nullptr;
}

bool PersistentManager::LoadMemoryStream(const std::string& path, uint8_t** blocks, uint32_t offset, size_t size)
{
    MutexLock lock(m_Mutex);
    const int index = InsertPathName(path, true);
    if (index == -1)
        return false;
    FileEntry& entry = m_Files[static_cast<size_t>(index)];
    auto file = std::make_unique<SerializedFile>();
    const uint32_t options =
        TransferOptionSerializedFileRead | (IsBuiltinResourcesPath(path) ? kSerializedFileBuiltinResources : 0);
    // The entry is changed only after this succeeds, so a failed call leaves a previously open
    // file in place.
    if (!file->InitializeMemory(blocks, size, offset, options))
        return false;
    entry.file = std::move(file);
    BuildFileIDTables(index);
    // A separate mutex for the set of names lets IsMemoryStreamLoaded answer while a long load
    // holds the main one.
    MutexLock streams(m_MemoryStreamMutex);
    m_MemoryStreams.insert(path);
    return true;
}

void PersistentManager::UnloadStream(const std::string& path)
{
    MutexLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index != -1)
        CloseFile(index);
    MutexLock streams(m_MemoryStreamMutex);
    m_MemoryStreams.erase(path);
}

bool PersistentManager::IsMemoryStreamLoaded(const std::string& path)
{
    MutexLock streams(m_MemoryStreamMutex);
    return m_MemoryStreams.count(path) != 0;
}

void PersistentManager::UnloadUnusedSerializedFiles()
{
    MutexLock lock(m_Mutex);
    int closed = 0, kept = 0;
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        if (m_Files[i].file == nullptr)
            continue;
        // A memory file cannot be opened again from its path, so it stays. Files from disk come
        // back through GetOrLoadSerializedFile on the next request.
        if (m_Files[i].file->IsMemoryFile())
        {
            ++kept;
            continue;
        }
        CloseFile(static_cast<int>(i));
        ++closed;
    }
    ConsolePrintf("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                  closed, kept, 0);
}

int32_t PersistentManager::GetHighestPathID(int serializedFileIndex) const
{
    return serializedFileIndex >= 0 && static_cast<size_t>(serializedFileIndex) < m_Files.size()
               ? m_Files[static_cast<size_t>(serializedFileIndex)].highestPathID
               : 0;
}

size_t PersistentManager::GetOpenFileCount() const
{
    return static_cast<size_t>(
        std::count_if(m_Files.begin(), m_Files.end(), [](const FileEntry& e) { return e.file != nullptr; }));
}

// Identifiers

int PersistentManager::GetInstanceIDFromPathAndFileID(const std::string& path, int32_t pathID)
{
    MutexLock lock(m_Mutex);
    // Neither the file nor the object has to exist: the id is handed out now and resolved when
    // something loads it.
    return m_Remapper.GetOrCreateInstanceID({InsertPathName(path, true), pathID});
}

int PersistentManager::GetClassIDFromPathAndFileID(const std::string& path, int32_t pathID)
{
    MutexLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFile(path);
    // -1 covers both a file that will not open and a path id it does not hold.
    return file != nullptr && file->IsAvailable(pathID) ? file->GetClassID(pathID) : -1;
}

int64_t PersistentManager::GetByteSizeFromPathAndFileID(const std::string& path, int32_t pathID)
{
    MutexLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFile(path);
    return file != nullptr && file->IsAvailable(pathID) ? int64_t(file->GetByteSize(pathID)) : -1;
}

int PersistentManager::LocalIdentifierToInstanceID(LocalIdentifier identifier)
{
    // Path id 0 is the null reference, and without a file being read there is no external list to
    // interpret the file id against.
    if (identifier.pathID == 0 || m_LoadingFileStack.empty())
        return 0;
    const int current = m_LoadingFileStack.back();
    int global = current;
    if (identifier.fileID != 0)
    {
        const std::map<int, int>& table = m_LocalToGlobal[static_cast<size_t>(current)];
        const auto found = table.find(identifier.fileID);
        if (found == table.end())
            return 0;
        global = found->second;
    }
    // While file 3 is read and its local id 2 stands for file 9, (2, 40) becomes the instance id
    // of object 40 in file 9. Nothing is loaded here.
    return m_Remapper.GetOrCreateInstanceID({global, identifier.pathID});
}

LocalIdentifier PersistentManager::InstanceIDToLocalIdentifier(int instanceID)
{
    SerializedObjectIdentifier identifier;
    if (instanceID == 0 || m_LoadingFileStack.empty() ||
        !m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return {};
    const int current = m_LoadingFileStack.back();
    std::map<int, int>& globalToLocal = m_GlobalToLocal[static_cast<size_t>(current)];
    const auto found = globalToLocal.find(identifier.serializedFileIndex);
    if (found != globalToLocal.end())
        return {found->second, identifier.localIdentifierInFile};
    // The current file does not refer to the target file yet. It gains an external entry, and both
    // tables are updated so that later conversions in either direction agree on the new file id.
    SerializedFile* file = m_Files[static_cast<size_t>(current)].file.get();
    if (file == nullptr)
        return {};
    FileIdentifier external;
    external.pathName = GetPathName(identifier.serializedFileIndex);
    const int fileID = file->AddExternalRef(external);
    globalToLocal[identifier.serializedFileIndex] = fileID;
    m_LocalToGlobal[static_cast<size_t>(current)][fileID] = identifier.serializedFileIndex;
    return {fileID, identifier.localIdentifierInFile};
}

void PersistentManager::GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int>& out)
{
    MutexLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index == -1)
        return;
    std::vector<int> ids;
    m_Remapper.GetInstanceIDsOfFile(index, ids);
    ObjectProducer& producer = GetObjectProducer();
    // One lock serves the whole list, since FindLoadedObject expects it held.
    producer.LockObjectTable();
    for (int id : ids)
        if (producer.FindLoadedObject(id) != nullptr)
            out.insert(id);
    producer.UnlockObjectTable();
}

bool PersistentManager::RemoveInstanceIDsForPath(const std::string& path)
{
    MutexLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index == -1)
        return false;
    std::vector<int> removed;
    // The path keeps its number and an open file stays open. True means that the path was known,
    // even if it had no ids.
    m_Remapper.RemoveCompleteFile(index, removed);
    return true;
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& out)
{
    MutexLock lock(m_Mutex);
    return m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, out);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    MutexLock lock(m_Mutex);
    m_Remapper.ReserveLowInstanceIDs();
    GetObjectProducer().ReserveLowInstanceIDs();
}

void PersistentManager::MakeObjectUnpersistent(int instanceID, int destroying)
{
    // A loaded object that is already unpersistent ends the call before the main mutex is taken.
    // An object not in memory goes on, since its id mapping still has to be removed.
    Object* object = GetObjectProducer().FindLoadedObjectLocked(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    MutexLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
    {
        if (destroying == 1)
        {
            const size_t index = static_cast<size_t>(identifier.serializedFileIndex);
            // The stored copy is destroyed only in a file that is already open; none is opened for
            // this.
            if (index < m_Files.size() && m_Files[index].file != nullptr)
                m_Files[index].file->DestroyObject(identifier.localIdentifierInFile);
        }
        m_Remapper.RemoveInstanceID(instanceID);
    }
    if (object != nullptr)
        GetObjectProducer().SetPersistent(*object, false);
}

bool PersistentManager::IsObjectAvailable(int instanceID)
{
    MutexLock lock(m_Mutex);
    {
        MutexLock integration(m_IntegrationMutex);
        if (m_LoadingSet.count(instanceID) != 0 || FindThreadedObject(instanceID) != m_ThreadedObjects.end())
            return true;
    }
    SerializedObjectIdentifier identifier;
    SerializedFile* file = ResolveFile(instanceID, identifier);
    if (file == nullptr || !file->IsAvailable(identifier.localIdentifierInFile))
        return false;
    // Stored data is not enough: the class must be registered, have a factory and not be abstract,
    // or no object could be made from it.
    const ClassInfo* info = GetObjectProducer().GetClassInfo(file->GetClassID(identifier.localIdentifierInFile));
    return info != nullptr && info->factory != nullptr && !info->isAbstract;
}

// Loading

SerializedFile* PersistentManager::ResolveFile(int instanceID, SerializedObjectIdentifier& identifier)
{
    // Fills in the identifier, which the caller needs for the read, and may open the file as a
    // side effect. The caller holds the main mutex.
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    FileEntry* entry = GetOrLoadSerializedFile(identifier.serializedFileIndex);
    return entry != nullptr ? entry->file.get() : nullptr;
}

Object* PersistentManager::ReadStoredObject(SerializedFile& file, const SerializedObjectIdentifier& identifier,
                                            int instanceID, ObjectCreationMode mode, bool persistent, Object* into)
{
    CurrentFileScope current(m_LoadingFileStack, identifier.serializedFileIndex);
    uint8_t notRead = 1;
    // Null lets ReadObject supply the object; ReloadFromDisk passes an existing one to be filled.
    Object* object = into;
    file.ReadObject(identifier.localIdentifierInFile, instanceID, mode, persistent, &notRead, object);
    return object;
}

// Looks in the index instead of scanning the list; the end iterator means absent. The caller holds
// the integration mutex.
PersistentManager::ThreadedObjectList::iterator PersistentManager::FindThreadedObject(int instanceID)
{
    const auto found = m_ThreadedIndex.find(instanceID);
    return found != m_ThreadedIndex.end() ? found->second : m_ThreadedObjects.end();
}

bool PersistentManager::EraseThreadedObject(ThreadedObjectList::iterator entry)
{
    // The index goes first because its key is read from the node that the next erase destroys. The
    // result tells the caller whether to call NotifyIntegrated after releasing the integration
    // mutex.
    m_ThreadedIndex.erase(entry->instanceID);
    m_ThreadedObjects.erase(entry);
    return m_ThreadedObjects.empty();
}

// Call without the integration mutex: AllowIntegrationAndWait takes that one while holding the
// wake mutex, so the opposite order could deadlock.
void PersistentManager::NotifyIntegrated()
{
    // Taking the wake mutex orders this after a waiter's look at the list: the waiter is either
    // still before its look, and sees the list empty, or already waiting, and is woken.
    std::lock_guard<std::mutex> wake(m_IntegratedMutex);
    m_Integrated.notify_all();
}

void PersistentManager::IntegrateObject(Object* object)
{
    if (object == nullptr)
        return;
    // Registered first, so that after-load code can find the object by its id.
    GetObjectProducer().RegisterInstanceID(*object);
    object->AwakeFromLoad(kAwakeLoadedThreaded);
}

Object* PersistentManager::LoadObject(int instanceID)
{
    MutexLock lock(m_Mutex);
    Object* threadedObject = nullptr;
    bool integrated = false;
    {
        MutexLock integration(m_IntegrationMutex);
        const auto threaded = FindThreadedObject(instanceID);
        // Read further up this thread's stack: a second object with the same id must never be
        // made.
        if (threaded == m_ThreadedObjects.end() && m_LoadingSet.count(instanceID) != 0)
            return nullptr;
        if (threaded != m_ThreadedObjects.end())
        {
            // The object pointer and the completed flag are set together, so an unfinished entry
            // returns null here.
            if (!threaded->completed)
            {
                ErrorAtLine("Internal thread activation error. Activating object that has not been fully thread "
                            "loaded.",
                            __LINE__);
                return threaded->object;
            }
            threadedObject = threaded->object;
            // Taken off the list under the lock, so that the integration loop cannot pick up the
            // same object as well.
            integrated = EraseThreadedObject(threaded);
        }
    }
    if (integrated)
        NotifyIntegrated();
    // A finished entry holds null after a failed read; the search then goes on with the object
    // table and the file.
    if (threadedObject != nullptr)
    {
        IntegrateObject(threadedObject);
        return threadedObject;
    }
    // Entered meanwhile (an earlier load of a reference to it).
    if (Object* loaded = GetObjectProducer().FindLoadedObjectLocked(instanceID))
        return loaded;
    SerializedObjectIdentifier identifier;
    SerializedFile* file = ResolveFile(instanceID, identifier);
    if (file == nullptr)
        return nullptr;
    Object* object = ReadStoredObject(*file, identifier, instanceID, CreateNormal, true, nullptr);
    if (object != nullptr)
        object->AwakeFromLoad(kAwakeLoadedOnDemand);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    MutexLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), identifier))
    {
        ErrorAtLine("Trying to reload asset from disk that is not stored on disk", __LINE__, object.GetInstanceID());
        return false;
    }
    FileEntry* entry = GetOrLoadSerializedFile(identifier.serializedFileIndex);
    if (entry == nullptr || entry->file == nullptr)
    {
        ErrorAtLine("Trying to reload asset but can't find object on disk", __LINE__, object.GetInstanceID());
        return false;
    }
    ReadStoredObject(*entry->file, identifier, object.GetInstanceID(), CreateNormal, true, &object);
    object.AwakeFromLoad(kAwakeLoadedOnDemand);
    return true;
}

// The caller holds the integration mutex. Batch loops ask again before each read, because
// SkipLoadedInstanceIDs looked only once, at the start.
bool PersistentManager::IsReadOrBeingRead(int instanceID)
{
    // An earlier object of the same batch may have loaded it on demand while it was read.
    return m_LoadingSet.count(instanceID) != 0 || FindThreadedObject(instanceID) != m_ThreadedObjects.end();
}

Object* PersistentManager::LoadThreadedEntry(SerializedFile& file, const SerializedObjectIdentifier& identifier,
                                             int instanceID, bool persistent)
{
    ThreadedObjectList::iterator entry;
    {
        MutexLock integration(m_IntegrationMutex);
        // Entered before the read, so a reference back to this object finds the entry instead of
        // starting a second read. Objects loaded during the read are appended behind it: the list
        // is in order of starting, not of finishing.
        entry = m_ThreadedObjects.insert(m_ThreadedObjects.end(), ThreadedObject{instanceID, nullptr, false});
        m_ThreadedIndex.emplace(instanceID, entry);
    }
    // List nodes never move; only the main thread removes entries, and only completed ones.
    Object* object = ReadStoredObject(file, identifier, instanceID, CreateFromLoadingThread, persistent, nullptr);
    if (object != nullptr)
        object->AwakeFromLoadThreaded();
    // The mutex is free during the read, which lets earlier entries be integrated meanwhile.
    MutexLock integration(m_IntegrationMutex);
    entry->object = object;
    // Set after a failed read too, with a null object; otherwise integration would stall at this
    // entry.
    entry->completed = true;
    return object;
}

Object* PersistentManager::LoadObjectThreaded(int instanceID)
{
    MutexLock lock(m_Mutex);
    {
        MutexLock integration(m_IntegrationMutex);
        const auto threaded = FindThreadedObject(instanceID);
        // Null while the entry is still being read, which is how a cycle of references ends.
        if (threaded != m_ThreadedObjects.end())
            return threaded->object;
        // Being read further up this thread's stack.
        if (m_LoadingSet.count(instanceID) != 0)
            return nullptr;
    }
    SerializedObjectIdentifier identifier;
    SerializedFile* file = ResolveFile(instanceID, identifier);
    if (file == nullptr)
        return nullptr;
    {
        MutexLock integration(m_IntegrationMutex);
        m_LoadingSet.insert(instanceID);
    }
    // Ids from a preallocated range give non-persistent objects, matching what
    // LoadFileCompletelyThreaded passes for its own.
    Object* object = LoadThreadedEntry(*file, identifier, instanceID, !m_Remapper.IsInPreallocatedRange(instanceID));
    MutexLock integration(m_IntegrationMutex);
    m_LoadingSet.erase(instanceID);
    return object;
}

// Zeroes ids in place instead of removing them, so that positions still match the caller's path
// ids. The two locks are taken one after the other, not nested.
void PersistentManager::SkipLoadedInstanceIDs(int* instanceIDs, int count)
{
    {
        MutexLock integration(m_IntegrationMutex);
        for (int i = 0; i < count; ++i)
            if (instanceIDs[i] != 0 && FindThreadedObject(instanceIDs[i]) != m_ThreadedObjects.end())
                instanceIDs[i] = 0;
    }
    ObjectProducer& producer = GetObjectProducer();
    producer.LockObjectTable();
    for (int i = 0; i < count; ++i)
        if (instanceIDs[i] != 0 && producer.FindLoadedObject(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    producer.UnlockObjectTable();
}

void PersistentManager::LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    MutexLock lock(m_Mutex);
    // A copy, because skipping writes zeros into the array.
    std::vector<int> ids(instanceIDs, instanceIDs + count);
    SkipLoadedInstanceIDs(ids.data(), count);
    for (int id : ids)
    {
        bool loading;
        {
            MutexLock integration(m_IntegrationMutex);
            loading = IsReadOrBeingRead(id);
        }
        SerializedObjectIdentifier identifier;
        SerializedFile* file = id != 0 && !loading ? ResolveFile(id, identifier) : nullptr;
        if (file != nullptr)
            LoadThreadedEntry(*file, identifier, id, true);
        // Skipped and failed items count as well, so that progress can reach its total.
        if (progress != nullptr)
            progress->ItemProcessed(1);
    }
    MutexLock integration(m_IntegrationMutex);
    m_LoadingSet.clear();
}

int PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const int32_t* pathIDs, int* instanceIDs,
                                                  int count, bool preallocate, LoadProgress* progress)
{
    // The result is 1 when the file cannot be opened or no id range is had, otherwise 0, even if
    // single objects fail to read.
    MutexLock lock(m_Mutex);
    const int index = InsertPathName(path, true);
    FileEntry* entry = GetOrLoadSerializedFile(index);
    if (entry == nullptr || entry->file == nullptr)
        return 1;
    SerializedFile& file = *entry->file;

    std::vector<int32_t> allPathIDs;
    std::vector<int> allInstanceIDs;
    // -1 asks for the whole file. The passed arrays are then ignored, so the caller gets no ids
    // back, and the item count is added to the progress total, which an explicit count leaves
    // alone.
    if (count == -1)
    {
        file.GetAllPathIDs(allPathIDs);
        count = static_cast<int>(allPathIDs.size());
        allInstanceIDs.assign(allPathIDs.size(), 0);
        pathIDs = allPathIDs.data();
        instanceIDs = allInstanceIDs.data();
        if (progress != nullptr)
            progress->totalItems += static_cast<float>(count);
    }
    if (count <= 0)
        return 0;

    if (preallocate)
    {
        int32_t highest = 0;
        for (int i = 0; i < count; ++i)
            highest = std::max(highest, pathIDs[i]);
        int start = 0;
        if (!m_Remapper.PreallocateRange(index, highest, start))
            return 1;
        // Ids follow from path ids: with a start of 1000, path ids 1 and 5 get 1002 and 1010. A
        // negative path id gets 0, which the read loop skips.
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = pathIDs[i] >= 0 ? start + 2 * pathIDs[i] : 0;
    }
    else
    {
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper.GetOrCreateInstanceID({index, pathIDs[i]});
        // Objects already loaded leave 0 in instanceIDs, and a caller that passed its own array
        // sees those zeros.
        SkipLoadedInstanceIDs(instanceIDs, count);
    }

    for (int i = 0; i < count; ++i)
    {
        bool loading;
        {
            MutexLock integration(m_IntegrationMutex);
            loading = IsReadOrBeingRead(instanceIDs[i]);
        }
        if (instanceIDs[i] != 0 && !loading)
            LoadThreadedEntry(file, {index, pathIDs[i]}, instanceIDs[i], !preallocate);
        if (progress != nullptr)
            progress->ItemProcessed(1);
    }
    {
        MutexLock integration(m_IntegrationMutex);
        m_LoadingSet.clear();
    }
    // Kept until the last read is done, because loads nested in those reads ask
    // IsInPreallocatedRange.
    if (preallocate)
        m_Remapper.ClearPreallocatedRange();
    return 0;
}

// Integration

void PersistentManager::IntegrateThreadedObjects(float budgetSeconds)
{
    // Does not wait for a busy mutex; the entries are left for a later call.
    if (!m_AllowIntegration.load() || !m_IntegrationMutex.TryLock())
        return;
    const double start = GetTimeSinceStartup();
    while (!m_ThreadedObjects.empty())
    {
        ThreadedObject head = m_ThreadedObjects.front();
        // Entries are integrated in list order, so an unfinished head holds back finished ones
        // behind it.
        if (!head.completed)
        {
            ErrorAtLine("Stalling Integration because ThreadAwake for object is not completed", __LINE__);
            m_IntegrationMutex.Unlock();
            return;
        }
        const bool integrated = EraseThreadedObject(m_ThreadedObjects.begin());
        // Registered while the mutex is still held, so that a LoadObject on another thread which
        // misses the list finds the object in the table.
        if (head.object != nullptr)
            GetObjectProducer().RegisterInstanceID(*head.object);
        // After-load code may start new loads.
        m_IntegrationMutex.Unlock();
        if (integrated)
            NotifyIntegrated();
        if (head.object != nullptr)
            head.object->AwakeFromLoad(kAwakeLoadedThreaded);
        // The budget is tested after each object, so even a budget of 0 lets one through. At 3 ms
        // an object, 5 ms allows two: 3 is within it, 6 is not. On this return the mutex is not
        // held.
        if (!m_AllowIntegration.load() || GetTimeSinceStartup() - start > budgetSeconds ||
            !m_IntegrationMutex.TryLock())
            return;
    }
    m_IntegrationMutex.Unlock();
}

void PersistentManager::AllowIntegrationAndWait()
{
    // Integration is allowed just for the length of the wait. Another thread has to empty the
    // list, as this one only sleeps.
    m_AllowIntegration.store(true);
    {
        std::unique_lock<std::mutex> wake(m_IntegratedMutex);
        m_Integrated.wait(wake, [this] { return !HasThreadedObjectsToIntegrate(); });
    }
    m_AllowIntegration.store(false);
}

bool PersistentManager::HasThreadedObjectsToIntegrate()
{
    MutexLock integration(m_IntegrationMutex);
    return !m_ThreadedObjects.empty();
}

void PersistentManager::ExtractAwakeQueue(AwakeFromLoadQueue& queue)
{
    // A load in progress holds the main lock and an entry of the list: wait for it to end
    // rather than free that entry under it.
    MutexLock lock(m_Mutex);
    {
        MutexLock integration(m_IntegrationMutex);
        // Null entries, left by failed reads, are dropped with the rest.
        for (const ThreadedObject& entry : m_ThreadedObjects)
            if (entry.object != nullptr)
                GetObjectProducer().AddToAwakeQueue(queue, *entry.object);
        m_ThreadedObjects.clear();
        m_ThreadedIndex.clear();
    }
    NotifyIntegrated();
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    AwakeFromLoadQueue queue;
    ExtractAwakeQueue(queue);
    ObjectProducer& producer = GetObjectProducer();
    // The whole batch is registered before the first after-load step, so those steps can find each
    // other's objects by id.
    producer.RegisterQueuedInstanceIDs(queue);
    producer.AwakeQueuedObjects(queue, kAwakeLoadedThreaded);
}

void PersistentManager::AwakeQueuedObjects(AwakeFromLoadQueue& queue)
{
    // Registration is left to the caller, who must do it first if after-load code is to find these
    // objects by id.
    GetObjectProducer().AwakeQueuedObjects(queue, kAwakeLoadedThreaded);
}

// Path numbering

int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    // Lookup ignores case but the first spelling is kept: once "Data/Level1" has number 0,
    // "data/level1" also gives 0, and GetPathName(0) returns "Data/Level1".
    const std::string lower = ToLowerString(path);
    const auto found = m_PathToIndex.find(lower);
    if (found != m_PathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    // The number is the position in m_Paths, so paths may only be appended; removing one would
    // renumber those after it.
    const int index = static_cast<int>(m_Paths.size());
    m_PathToIndex.emplace(lower, index);
    m_Paths.push_back(path);
    AddedNewPathName(index);
    return index;
}

std::string PathNamePersistentManager::GetPathName(int serializedFileIndex) const
{
    return serializedFileIndex >= 0 && static_cast<size_t>(serializedFileIndex) < m_Paths.size()
               ? m_Paths[static_cast<size_t>(serializedFileIndex)]
               : std::string();
}
} // namespace Tarne
