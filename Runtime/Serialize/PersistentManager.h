#pragma once
// The one owner of every open serialized file and of the mapping between stored objects, named
// (serialized file index, path id), and live objects, named by instance id. Files open the first
// time one of their objects is needed; objects load on demand on the calling thread, or on the
// loading thread, where they stay invisible until the main thread integrates them in the
// awake-queue order.
//
// Locks, always taken in this order: the main lock (every public operation), the integration
// lock (threaded-object list and its index, loading set, allow flag), then the object-table lock.
// The integration wake mutex, on which the loading thread waits for the list to empty, is taken
// before the integration lock and never while holding it.

#include "Runtime/Serialize/PersistentObjectServices.h"
#include "Runtime/Serialize/LocalIdentifiers.h"
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/Mutex.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tarne
{
class AwakeFromLoadQueue;

// The name under which the built-in resources file is known; its objects carry all hide flags
// and it loads whatever engine version wrote it.
inline constexpr const char* kBuiltinResourcesPath = "library/tarne default resources";

// Progress of one loading operation; a null pointer means none is kept.
struct LoadProgress
{
    float* progress = nullptr; // the value being reported; may be null
    float largestProgress = 1.0f;
    float totalItems = 0;
    float processedItems = 0;

    // processed = min(processed + n, total); stores largest x processed / total (1 for no items).
    void ItemProcessed(float count = 1);
};

class PersistentManager : public PersistentObjectServices, private LocalIdentifierMapping
{
public:
    // Awake modes of loaded objects.
    static constexpr int kAwakeLoadedOnDemand = 1;
    static constexpr int kAwakeLoadedThreaded = 3;
    // What the block cache of every opened file uses.
    static constexpr int kFileBlockSize = 7168;

    // cacheCount: blocks each open file may keep (the player passes 2). Installs itself as the
    // object model's persistent services and as the reference mapping of the transfers.
    explicit PersistentManager(int cacheCount);
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;
    ~PersistentManager() override;

    // Path numbering (the caller holds the main lock). create false: -1 for an unknown path.
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string GetPathName(int serializedFileIndex) const = 0;

    // Path remapping (no lock). An empty replacement removes; the first replacement wins.
    void SetPathRemap(const std::string& path, const std::string& replacement);
    std::string RemapToAbsolutePath(const std::string& path) const;

    // Files.
    SerializedFile* GetSerializedFile(const std::string& path); // numbers the path; opens the file
    bool IsSerializedFileLoaded(const std::string& path);
    // blocks: SerializedFile::kMemoryBlockSize blocks holding offset + size bytes; they must
    // outlive the file. An open file of that path must have been unloaded first.
    bool LoadMemoryStream(const std::string& path, uint8_t** blocks, uint32_t offset, size_t size);
    void UnloadStream(const std::string& path);
    bool IsMemoryStreamLoaded(const std::string& path);
    void UnloadUnusedSerializedFiles();

    // Identifiers.
    int GetInstanceIDFromPathAndFileID(const std::string& path, int32_t pathID);
    int GetClassIDFromPathAndFileID(const std::string& path, int32_t pathID);
    // The stored size of an available object's data, or -1.
    int64_t GetByteSizeFromPathAndFileID(const std::string& path, int32_t pathID);
    void GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int>& out);
    bool RemoveInstanceIDsForPath(const std::string& path);
    // The stored identity of an id; false for an id no file knows.
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& out);
    void ReserveLowInstanceIDs();

    // PersistentObjectServices.
    Object* LoadObject(int instanceID) override;
    Object* LoadObjectThreaded(int instanceID) override;
    bool IsObjectAvailable(int instanceID) override;
    void MakeObjectUnpersistent(int instanceID, int destroying) override;

    bool ReloadFromDisk(Object& object);
    // Loading thread. Ids already queued or loaded are skipped.
    void LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress);
    // count -1: every live object of the file (pathIDs and instanceIDs are then ignored and may
    // be null). preallocate: ids by arithmetic, the objects belong to no file afterwards.
    // 0 on success, 1 when the file cannot be numbered or opened.
    int LoadFileCompletelyThreaded(const std::string& path, const int32_t* pathIDs, int* instanceIDs, int count,
                                   bool preallocate, LoadProgress* progress);

    // Integration (main thread).
    void IntegrateThreadedObjects(float budgetSeconds);
    // Loading thread: lets the main thread integrate and waits until everything is.
    void AllowIntegrationAndWait();
    bool HasThreadedObjectsToIntegrate();
    void IntegrateAllThreadedObjects();
    void ExtractAwakeQueue(AwakeFromLoadQueue& queue);
    static void AwakeQueuedObjects(AwakeFromLoadQueue& queue);

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // The highest path id seen in the file (0 for a file never opened).
    int32_t GetHighestPathID(int serializedFileIndex) const;
    size_t GetOpenFileCount() const;

protected:
    // Called by InsertPathName for each newly numbered path.
    void AddedNewPathName(int serializedFileIndex);

private:
    struct FileEntry
    {
        std::unique_ptr<SerializedFile> file; // null while the file is closed
        ResourceImageGroup images;
        int32_t highestPathID = 0;
    };
    struct ThreadedObject
    {
        int instanceID = 0;
        Object* object = nullptr; // null until read
        bool completed = false;   // its threaded after-load step has run
    };
    using ThreadedObjectList = std::list<ThreadedObject, RemapperPoolAllocator<ThreadedObject>>;

    LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) override;
    int LocalIdentifierToInstanceID(LocalIdentifier identifier) override;

    FileEntry* GetOrLoadSerializedFile(int serializedFileIndex);
    void CloseFile(int serializedFileIndex);
    void BuildFileIDTables(int serializedFileIndex);
    bool IsBuiltinResourcesPath(const std::string& path) const;
    // Resolves the id and opens its file: null when either fails.
    SerializedFile* ResolveFile(int instanceID, SerializedObjectIdentifier& identifier);
    // Reads one stored object with the file pushed as the current file.
    Object* ReadStoredObject(SerializedFile& file, const SerializedObjectIdentifier& identifier, int instanceID,
                             ObjectCreationMode mode, bool persistent, Object* into);
    // Under the integration lock.
    ThreadedObjectList::iterator FindThreadedObject(int instanceID);
    // Under the integration lock. True when the list is left empty: the caller then notifies.
    bool EraseThreadedObject(ThreadedObjectList::iterator entry);
    // Without the integration lock, after the list was seen empty: wakes AllowIntegrationAndWait.
    void NotifyIntegrated();
    // Under the integration mutex: the batch loaders skip objects read further up this thread's
    // stack or already read by this batch.
    bool IsReadOrBeingRead(int instanceID);
    // Clears ids with a threaded entry or already in the instance-id map.
    void SkipLoadedInstanceIDs(int* instanceIDs, int count);
    // Appends an entry, reads the object on this thread and completes the entry; the object.
    Object* LoadThreadedEntry(SerializedFile& file, const SerializedObjectIdentifier& identifier, int instanceID,
                           bool persistent);
    static void IntegrateObject(Object* object);

    // By serialized file index. Deques: numbering a path while a file opens (its externals)
    // grows them without moving the entries in use.
    std::deque<FileEntry> m_Files;
    std::deque<std::map<int, int>> m_GlobalToLocal; // per file: global index -> file id in it
    std::deque<std::map<int, int>> m_LocalToGlobal; // per file: file id in it -> global index
    Remapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap; // sorted case-insensitively
    int m_CacheCount;
    std::deque<int> m_LoadingFileStack; // top: the file whose object is being read or written
    std::set<std::string> m_MemoryStreams;
    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_MemoryStreamMutex;
    std::atomic<bool> m_AllowIntegration{false};
    ThreadedObjectList m_ThreadedObjects; // in the order they were read, which is the awake order
    // Every entry of m_ThreadedObjects by instance id. An id has at most one entry: every loader
    // looks it up before adding one, under the main lock.
    std::unordered_map<int, ThreadedObjectList::iterator> m_ThreadedIndex;
    std::set<int> m_LoadingSet;
    std::mutex m_IntegratedMutex;
    std::condition_variable m_Integrated; // signalled when m_ThreadedObjects becomes empty
};

// Numbers paths by their lower-cased spelling, keeping the first spelling for GetPathName.
class PathNamePersistentManager : public PersistentManager
{
public:
    explicit PathNamePersistentManager(int cacheCount) : PersistentManager(cacheCount) {}

    int InsertPathName(const std::string& path, bool create) override;
    std::string GetPathName(int serializedFileIndex) const override;

private:
    std::map<std::string, int> m_PathToIndex;
    std::vector<std::string> m_Paths;
};

// The manager, between its construction and destruction; null outside.
PersistentManager* GetPersistentManagerPtr();
PersistentManager& GetPersistentManager();
} // namespace Tarne
