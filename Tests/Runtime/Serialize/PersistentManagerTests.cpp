/*
 * Tests how stored objects get from files into memory through the persistent manager. The fixture
 * writes real files into a temporary folder; the manager turns a path and a path id into an
 * instance id, and looking that id up through Object loads the object. Threaded loads take two
 * steps: a worker reads the objects and leaves them waiting, then the main thread integrates them,
 * which makes them visible by id and awakens them. The awake modes and the shared AwakeOrder list
 * record which way an object came in and how often. Tests must note each id they load, because
 * TearDown unloads by that list.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Serialize/StoredObjects.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// Objects to write: path id, value, and the (file, path id) the reference names (file empty: none).
struct ThingSpec
{
    int32_t pathID;
    int32_t value;
    std::string referenceFile;
    int32_t referencePathID = 0;
};

// Gives each test its own folder and manager. Both are members, so they still exist while TearDown
// unloads the objects.
class PersistentManagerFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Loaded objects belong to the object model; unload what the test left.
        for (int id : m_Loaded)
            if (Object* object = Object::FindLoadedObject(id))
                Object::DestroyAndUnregister(object);
        // The list is shared by all StoredThings, so entries left here would show up in the next
        // test.
        AwakeOrder().clear();
    }

    // Writes one file of StoredThings into the folder; references name other files by their
    // full path, as the manager numbers them.
    std::string WriteThings(const std::string& name, const std::vector<ThingSpec>& things,
                            SerializedFileLayout layout = {})
    {
        const std::string path = m_Folder / name;
        // Records which file and path id each temporary object stands for. The writer uses it to
        // turn a pointer between live objects into a stored reference.
        SerializedObjectPlacement placement;
        std::vector<StoredThing*> made;
        for (const ThingSpec& spec : things)
        {
            StoredThing* thing = CreateObject<StoredThing>();
            thing->value = spec.value;
            placement.Place(*thing, path, spec.pathID);
            made.push_back(thing);
        }
        std::vector<StoredThing*> targets;
        for (size_t i = 0; i < things.size(); ++i)
        {
            if (things[i].referenceFile.empty())
                continue;
            // The target is never written. It exists to carry a file and path id, so the file it
            // names need not exist yet, and a reference within the same file gets a separate
            // target beside the real object.
            StoredThing* target = CreateObject<StoredThing>();
            placement.Place(*target, m_Folder / things[i].referenceFile, things[i].referencePathID);
            made[i]->reference = target;
            targets.push_back(target);
        }
        SerializedFileWriter writer(path, &placement, layout);
        // Objects are added in the order of the specs, not sorted by path id, so a test can choose
        // the order.
        for (size_t i = 0; i < things.size(); ++i)
            writer.AddObject(things[i].pathID, *made[i]);
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and the
        // cleanup below has to run in any case.
        EXPECT_TRUE(writer.WriteToFile(path));
        // The temporaries must go before the test loads, so that what it finds afterwards was read
        // from the file.
        for (StoredThing* thing : made)
            Object::DestroyAndUnregister(thing);
        for (StoredThing* thing : targets)
            Object::DestroyAndUnregister(thing);
        return path;
    }

    StoredThing* Load(int instanceID)
    {
        // Noted before the lookup, so TearDown also covers a test that stops at a failed
        // assertion. An id that never loads, or is noted twice, does no harm because TearDown
        // looks each one up first.
        m_Loaded.push_back(instanceID);
        // FindObjectInIDMap loads an object that is not in memory yet, whereas FindLoadedObject
        // only looks. The result is null if the load fails or the object is of another type.
        return dynamic_pptr_cast<StoredThing>(Object::FindObjectInIDMap(instanceID));
    }
    // For objects that arrive without Load, through a reference or a threaded load.
    void Track(int instanceID) { m_Loaded.push_back(instanceID); }

    TemporaryFolder m_Folder;
    PathNamePersistentManager m_Manager{2};
    std::vector<int> m_Loaded;
};
} // namespace

TEST(Remapper, HandsOutEvenIdsAndPreallocatedRanges)
{
    Remapper remapper;
    // The key is a file index and a path id. New pairs get 2, 4 and so on, a known pair keeps its
    // id, and a negative file index gives the null id 0.
    EXPECT_EQ(remapper.GetOrCreateInstanceID({0, 7}), 2);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({1, 7}), 4);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({0, 7}), 2);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({-1, 7}), 0);

    int start = 0;
    // The range starts at the next free id, 6, and covers path ids 0 to 10, which become 6 to 26.
    // Path id 3 is therefore 6 + 2 * 3 = 12.
    ASSERT_TRUE(remapper.PreallocateRange(5, 10, start));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({5, 3}), 12);
    SerializedObjectIdentifier identifier;
    ASSERT_TRUE(remapper.InstanceIDToSerializedObjectIdentifier(12, identifier));
    EXPECT_EQ(identifier, (SerializedObjectIdentifier{5, 3}));
    // Ids of the range are computed, and a path id beyond it would alias later ids.
    EXPECT_EQ(remapper.GetOrCreateInstanceID({5, 11}), 0);
    // Clearing forgets which file the range belonged to but does not give its ids back, so the
    // next new pair gets 28 and not 6.
    remapper.ClearPreallocatedRange();
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(12, identifier));
    EXPECT_EQ(identifier.serializedFileIndex, -1);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({0, 8}), 28);

    // A range that would run past the largest id is refused.
    LogCapture log;
    EXPECT_FALSE(remapper.PreallocateRange(6, std::numeric_limits<int32_t>::max(), start));
    EXPECT_TRUE(log.Contains("Out of instance ids"));

    std::vector<int> removed;
    // File 0 owns 2 and 28, from path ids 7 and 8. Id 4 belongs to file 1 and must still resolve.
    remapper.RemoveCompleteFile(0, removed);
    EXPECT_EQ(removed, (std::vector<int>{2, 28}));
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(2, identifier));
    EXPECT_TRUE(remapper.InstanceIDToSerializedObjectIdentifier(4, identifier));

    // Moves the counter past 10000, so the next new id is 10002.
    remapper.ReserveLowInstanceIDs();
    EXPECT_EQ(remapper.GetOrCreateInstanceID({9, 1}), 10002);
}

TEST(LoadProgress, CountsItemsUpToTheTotal)
{
    float value = -1;
    // One item of four gives 0.5 * 1 / 4 = 0.125. Ten more would make eleven, but the count stops
    // at four, so the value ends at 0.5.
    LoadProgress progress{&value, 0.5f, 4, 0};
    progress.ItemProcessed(1);
    EXPECT_FLOAT_EQ(value, 0.125f);
    progress.ItemProcessed(10);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // With a total of zero the progress goes to 1.0 and is not scaled by 0.5.
    LoadProgress empty{&value, 0.5f, 0, 0};
    empty.ItemProcessed(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(PersistentManagerFixture, PathsAreNumberedCaseInsensitivelyAndRemapped)
{
    // The flag says whether an unknown path is added. With false the call only looks up and
    // answers -1 for a path it does not know. The spelling of the first insertion is the one kept.
    const int index = m_Manager.InsertPathName("Assets/Level.bundle", true);
    EXPECT_EQ(m_Manager.InsertPathName("assets/level.bundle", false), index);
    EXPECT_EQ(m_Manager.GetPathName(index), "Assets/Level.bundle");
    EXPECT_EQ(m_Manager.InsertPathName("unknown", false), -1);

    m_Manager.SetPathRemap("Library/Tarne Default Resources", "/data/first");
    // The same name in other letter case counts as already mapped, and the first mapping wins.
    m_Manager.SetPathRemap("library/tarne default resources", "/data/second");
    EXPECT_EQ(m_Manager.RemapToAbsolutePath(kBuiltinResourcesPath), "/data/first");
    m_Manager.SetPathRemap(kBuiltinResourcesPath, "");
    EXPECT_NE(m_Manager.RemapToAbsolutePath(kBuiltinResourcesPath), "/data/first");
}

TEST_F(PersistentManagerFixture, ReferencesLoadOnDemandAcrossFiles)
{
    const std::string shared = WriteThings("shared", {{4, 44, ""}});
    // Makes a chain: object 1 of level points to object 2 of level, which points to object 4 of
    // shared.
    const std::string level = WriteThings("level", {{1, 11, "level", 2}, {2, 22, "shared", 4}});

    const int first = m_Manager.GetInstanceIDFromPathAndFileID(level, 1);
    // Numbering does not open the file, which is why the id exists while the file still counts as
    // not loaded.
    EXPECT_EQ(first, 2);
    EXPECT_FALSE(m_Manager.IsSerializedFileLoaded(level));
    EXPECT_EQ(m_Manager.GetClassIDFromPathAndFileID(level, 1), StoredThing::kClassID);
    // The file has no object 3, so there is no class to report.
    EXPECT_EQ(m_Manager.GetClassIDFromPathAndFileID(level, 3), -1);

    StoredThing* thing = Load(first);
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->value, 11);
    EXPECT_TRUE(thing->IsPersistent());
    // Mode 1 marks an ordinary load on the main thread. Objects that went through a threaded load
    // get 3.
    EXPECT_EQ(thing->awakeModes, std::vector<int>{1});

    // The same file, then another one through the external table.
    StoredThing* second = dynamic_pptr_cast<StoredThing>(thing->reference.Deref());
    ASSERT_NE(second, nullptr);
    // Deref loaded this object, so Load never noted its id.
    Track(second->GetInstanceID());
    EXPECT_EQ(second->value, 22);
    StoredThing* inShared = dynamic_pptr_cast<StoredThing>(second->reference.Deref());
    ASSERT_NE(inShared, nullptr);
    Track(inShared->GetInstanceID());
    EXPECT_EQ(inShared->value, 44);
    // The id found through the reference and the one made from the path must agree, otherwise the
    // same object could be loaded twice. This relies on references being stored with full paths.
    EXPECT_EQ(inShared->GetInstanceID(), m_Manager.GetInstanceIDFromPathAndFileID(shared, 4));

    std::set<int> loaded;
    m_Manager.GetLoadedInstanceIDsAtPath(level, loaded);
    // The object from shared is loaded as well but belongs to another file, so it must not be
    // listed.
    EXPECT_EQ(loaded, (std::set<int>{thing->GetInstanceID(), second->GetInstanceID()}));
    EXPECT_TRUE(m_Manager.IsObjectAvailable(m_Manager.GetInstanceIDFromPathAndFileID(shared, 4)));
    // An id can be made for a path id the file does not contain. Having an id therefore does not
    // mean there is an object to load.
    EXPECT_FALSE(m_Manager.IsObjectAvailable(m_Manager.GetInstanceIDFromPathAndFileID(shared, 5)));
}

TEST_F(PersistentManagerFixture, ReadsOlderVersionsThroughTheManager)
{
    // Each version gets its own file name, so the manager cannot answer from a file it already has
    // open. The version doubles as the stored value.
    for (uint32_t version : {8u, 6u, 5u, 4u})
    {
        SerializedFileLayout layout;
        layout.version = version;
        const std::string path =
            WriteThings("v" + std::to_string(version), {{1, int32_t(version), "v" + std::to_string(version), 2},
                                                          {2, 2, ""}},
                        layout);
        StoredThing* thing = Load(m_Manager.GetInstanceIDFromPathAndFileID(path, 1));
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(thing->value, int32_t(version));
        // Compares ids without following the reference, so object 2 is not loaded and needs no
        // tracking.
        EXPECT_EQ(thing->reference.GetInstanceID(), m_Manager.GetInstanceIDFromPathAndFileID(path, 2));
    }
}

TEST_F(PersistentManagerFixture, DamagedFileLeavesOtherFilesLoaded)
{
    const std::string good = WriteThings("good", {{1, 5, ""}});
    const std::string bad = m_Folder / "bad";
    const std::vector<uint8_t> junk(64, 0x7F);
    ASSERT_TRUE(WriteBytesToFile(junk.data(), junk.size(), bad));
    // Loaded first, so that the failures below happen while a file is open.
    ASSERT_NE(Load(m_Manager.GetInstanceIDFromPathAndFileID(good, 1)), nullptr);

    EXPECT_EQ(Load(m_Manager.GetInstanceIDFromPathAndFileID(bad, 1)), nullptr);
    // A file that fails to open must not stay behind as a half-loaded entry.
    EXPECT_EQ(m_Manager.GetSerializedFile(bad), nullptr);
    EXPECT_EQ(Load(m_Manager.GetInstanceIDFromPathAndFileID(m_Folder / "missing", 1)), nullptr);
    EXPECT_TRUE(m_Manager.IsSerializedFileLoaded(good));
}

TEST_F(PersistentManagerFixture, ThreadedLoadIntegratesOnTheMainThreadInAwakeOrder)
{
    // Stored and requested as 3, 1, 2, so the order of reading differs from the order of path ids.
    const std::string path = WriteThings("threaded", {{3, 3, ""}, {1, 1, ""}, {2, 2, ""}});
    std::vector<int> ids(3, 0);
    const std::vector<int32_t> pathIDs = {3, 1, 2};
    std::thread::id loader;
    std::thread thread([&] {
        loader = std::this_thread::get_id();
        // Fills ids so that ids[i] belongs to pathIDs[i], and returns 0 on success.
        EXPECT_EQ(m_Manager.LoadFileCompletelyThreaded(path, pathIDs.data(), ids.data(), 3, false, nullptr), 0);
    });
    // Joining first makes it correct to read ids and loader here without a lock.
    thread.join();
    for (int id : ids)
    {
        Track(id);
        // Invisible to the rest of the engine until integrated.
        EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    }
    EXPECT_TRUE(m_Manager.HasThreadedObjectsToIntegrate());
    EXPECT_TRUE(m_Manager.IsObjectAvailable(ids[0]));

    // Without the loading thread waiting for it, a frame's integration does nothing.
    m_Manager.IntegrateThreadedObjects(1.0f);
    EXPECT_TRUE(m_Manager.HasThreadedObjectsToIntegrate());

    // Unlike the per-frame call, this one does not need a loading thread that waits.
    m_Manager.IntegrateAllThreadedObjects();
    EXPECT_FALSE(m_Manager.HasThreadedObjectsToIntegrate());
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // Objects are awakened by ascending instance id, whatever order they were read in.
    EXPECT_EQ(AwakeOrder(), sorted);
    for (int id : ids)
    {
        auto* thing = dynamic_pptr_cast<StoredThing>(Object::FindLoadedObject(id));
        ASSERT_NE(thing, nullptr);
        // The threaded part of awakening ran on the loading thread; AwakeFromLoad, with mode 3,
        // ran only now during integration.
        EXPECT_EQ(thing->threadedAwakeThread, loader);
        EXPECT_EQ(thing->awakeModes, std::vector<int>{3});
        EXPECT_TRUE(thing->IsPersistent());
    }
}

TEST_F(PersistentManagerFixture, IntegrationRunsWhileTheLoadingThreadWaits)
{
    const std::string path = WriteThings("waiting", {{1, 1, ""}, {2, 2, ""}});
    std::vector<int> ids = {m_Manager.GetInstanceIDFromPathAndFileID(path, 1),
                            m_Manager.GetInstanceIDFromPathAndFileID(path, 2)};
    for (int id : ids)
        Track(id);
    std::atomic<bool> loaded{false};
    std::thread thread([&] {
        m_Manager.LoadObjectsThreaded(ids.data(), 2, nullptr);
        // Set after the objects are queued and before the wait. HasThreadedObjectsToIntegrate
        // alone could be false because loading has not begun, and the loop below would then end
        // too early and leave the worker waiting.
        loaded = true;
        m_Manager.AllowIntegrationAndWait();
    });
    // The frame loop: integrate until the loading thread's objects are all in.
    while (!loaded || m_Manager.HasThreadedObjectsToIntegrate())
        m_Manager.IntegrateThreadedObjects(0.01f);
    // Returns only if the worker's wait has ended, so a missed wake-up shows as a hang here.
    thread.join();
    for (int id : ids)
        EXPECT_NE(Object::FindLoadedObject(id), nullptr);
}

TEST_F(PersistentManagerFixture, OnDemandLoadsOfEveryThreadedObjectEndTheLoadingThreadsWait)
{
    // The main thread takes the waiting objects itself, the middle one first, instead of
    // integrating them frame by frame; the last one taken must release the loading thread.
    const std::string path = WriteThings("taken", {{1, 1, ""}, {2, 2, ""}, {3, 3, ""}});
    std::vector<int> ids;
    for (int32_t pathID : {1, 2, 3})
        ids.push_back(m_Manager.GetInstanceIDFromPathAndFileID(path, pathID));
    std::atomic<bool> loaded{false};
    std::thread thread([&] {
        m_Manager.LoadObjectsThreaded(ids.data(), 3, nullptr);
        loaded = true;
        m_Manager.AllowIntegrationAndWait();
    });
    // No integration happens here: the three objects have to be still waiting when the main thread
    // asks for them.
    while (!loaded)
        std::this_thread::yield();
    for (int id : {ids[1], ids[0], ids[2]})
    {
        StoredThing* thing = Load(id);
        ASSERT_NE(thing, nullptr);
        // Mode 3 shows that the waiting object was handed over. A second read from disk would have
        // given mode 1.
        EXPECT_EQ(thing->awakeModes, std::vector<int>{3});
        EXPECT_EQ(Object::FindLoadedObject(id), thing);
    }
    thread.join();
    EXPECT_FALSE(m_Manager.HasThreadedObjectsToIntegrate());
    // Nothing of the taken entries is left to be found again.
    for (int id : ids)
    {
        EXPECT_EQ(m_Manager.LoadObject(id), Object::FindLoadedObject(id));
        // Still a single entry, so asking again did not awaken the object a second time.
        EXPECT_EQ(dynamic_pptr_cast<StoredThing>(Object::FindLoadedObject(id))->awakeModes, std::vector<int>{3});
    }
}

TEST_F(PersistentManagerFixture, OnDemandLoadOfAThreadedObjectIntegratesItOnce)
{
    const std::string path = WriteThings("once", {{1, 1, ""}});
    const int id = m_Manager.GetInstanceIDFromPathAndFileID(path, 1);
    Track(id);
    std::thread thread([&] { EXPECT_NE(m_Manager.LoadObjectThreaded(id), nullptr); });
    thread.join();
    // The object is still waiting, so this call hands out that same object. The lookup below then
    // has to integrate it and return the same pointer.
    Object* threaded = m_Manager.LoadObjectThreaded(id);
    ASSERT_NE(threaded, nullptr);
    Object* loaded = Object::FindObjectInIDMap(id);
    EXPECT_EQ(loaded, threaded);
    EXPECT_FALSE(m_Manager.HasThreadedObjectsToIntegrate());
    EXPECT_EQ(Object::FindObjectInIDMap(id), threaded);
}

TEST_F(PersistentManagerFixture, ObjectLoadedOnDemandDuringAThreadedBatchIsReadOnce)
{
    // The first object loads the second while it is read; the batch must not read it again.
    const std::string path = WriteThings("ondemand", {{1, 1, "ondemand", 2}, {2, 2, ""}});
    std::vector<int> ids(2, 0);
    const std::vector<int32_t> pathIDs = {1, 2};
    // A static switch read by the loading thread. It is set before the thread starts and put back
    // after the join, since it affects each StoredThing, including those of later tests.
    StoredThing::s_LoadsReferenceWhenReadThreaded = true;
    std::thread thread([&] {
        EXPECT_EQ(m_Manager.LoadFileCompletelyThreaded(path, pathIDs.data(), ids.data(), 2, false, nullptr), 0);
    });
    thread.join();
    StoredThing::s_LoadsReferenceWhenReadThreaded = false;
    for (int id : ids)
        Track(id);
    LogCapture log;
    m_Manager.IntegrateAllThreadedObjects();
    EXPECT_EQ(log.Text().find("already in use"), std::string::npos) << log.Text();
    // Two entries for two objects: the one loaded early by the reference was awakened once, not
    // again for the batch.
    EXPECT_EQ(AwakeOrder().size(), 2u);
    auto* second = dynamic_pptr_cast<StoredThing>(Object::FindLoadedObject(ids[1]));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->awakeModes, std::vector<int>{3});
}

TEST_F(PersistentManagerFixture, PreallocatedLoadsBelongToNoFile)
{
    const std::string path = WriteThings("scene", {{1, 1, ""}, {4, 4, ""}});
    // Without path ids and with a count of -1 the whole file is loaded. The true asks for ids from
    // a preallocated range, which is dropped after the load.
    std::thread thread([&] { EXPECT_EQ(m_Manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr), 0); });
    thread.join();
    AwakeFromLoadQueue queue;
    // The caller takes the queue over and does the integration itself. Ids are registered before
    // the awake step, so an object being awakened can already find the others by id.
    m_Manager.ExtractAwakeQueue(queue);
    queue.RegisterObjectInstanceIDs();
    PersistentManager::AwakeQueuedObjects(queue);
    // Adds up three buckets, so the check does not depend on which of them a StoredThing is sorted
    // into.
    ASSERT_EQ(queue.Items(AwakeFromLoadQueue::kAssetsBucket).size() +
                  queue.Items(AwakeFromLoadQueue::kManagersBucket).size() +
                  queue.Items(AwakeFromLoadQueue::kGameObjectAndComponentBucket).size(),
              2u);
    for (int bucket = 0; bucket < AwakeFromLoadQueue::kBucketCount; ++bucket)
        for (const AwakeFromLoadQueue::Item& item : queue.Items(bucket))
        {
            Track(item.instanceID);
            EXPECT_FALSE(item.object->IsPersistent());
            SerializedObjectIdentifier identifier;
            // With the range gone the id leads back to no file, so such an object cannot be
            // reloaded from disk later.
            EXPECT_FALSE(m_Manager.InstanceIDToSerializedObjectIdentifier(item.instanceID, identifier));
        }
}

TEST_F(PersistentManagerFixture, UnpersistentObjectsLeaveTheirFile)
{
    const std::string path = WriteThings("detach", {{1, 1, ""}, {2, 2, ""}});
    StoredThing* kept = Load(m_Manager.GetInstanceIDFromPathAndFileID(path, 1));
    StoredThing* destroyed = Load(m_Manager.GetInstanceIDFromPathAndFileID(path, 2));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(destroyed, nullptr);
    // With 0 the object only loses its tie to the file and its stored data remains. With 1, as for
    // the other object, the stored data is dropped as well, which is what IsAvailable shows below.
    m_Manager.MakeObjectUnpersistent(kept->GetInstanceID(), 0);
    EXPECT_FALSE(kept->IsPersistent());
    m_Manager.MakeObjectUnpersistent(destroyed->GetInstanceID(), 1);
    SerializedFile* file = m_Manager.GetSerializedFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsAvailable(1));
    EXPECT_FALSE(file->IsAvailable(2));

    LogCapture log;
    EXPECT_FALSE(m_Manager.ReloadFromDisk(*kept));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
}

TEST_F(PersistentManagerFixture, ReloadFromDiskRereadsTheSameObject)
{
    const std::string path = WriteThings("reload", {{1, 9, ""}});
    StoredThing* thing = Load(m_Manager.GetInstanceIDFromPathAndFileID(path, 1));
    ASSERT_NE(thing, nullptr);
    // Changes the copy in memory only, so getting 9 back proves that the file was read again.
    thing->value = 0;
    EXPECT_TRUE(m_Manager.ReloadFromDisk(*thing));
    EXPECT_EQ(thing->value, 9);
    // The reload awakens the same object again with the mode of a normal load, hence two entries.
    EXPECT_EQ(thing->awakeModes, (std::vector<int>{1, 1}));
}

TEST_F(PersistentManagerFixture, UnloadingUnusedFilesKeepsMemoryStreams)
{
    const std::string onDisk = WriteThings("disk", {{1, 1, ""}});
    // Nothing is added, so this builds a file without objects. No placement is needed because
    // there are no references to store.
    SerializedFileWriter writer("memory", nullptr);
    std::vector<uint8_t> bytes = writer.Build();
    // Taken before the padding. The manager gets memory in whole blocks, so the buffer is grown to
    // one block while the true length is passed separately.
    const size_t length = bytes.size();
    bytes.resize(SerializedFile::kMemoryBlockSize);
    // The entries point into bytes, which stays in place until after UnloadStream.
    uint8_t* blocks[] = {bytes.data()};
    ASSERT_TRUE(m_Manager.LoadMemoryStream("memory", blocks, 0, length));
    EXPECT_TRUE(m_Manager.IsMemoryStreamLoaded("memory"));
    // Opens the file without loading an object from it, so it counts as unused below.
    ASSERT_NE(m_Manager.GetSerializedFile(onDisk), nullptr);

    LogCapture log;
    m_Manager.UnloadUnusedSerializedFiles();
    EXPECT_TRUE(log.Contains(
        "Unloading 1 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n"));
    EXPECT_FALSE(m_Manager.IsSerializedFileLoaded(onDisk));
    EXPECT_TRUE(m_Manager.IsSerializedFileLoaded("memory"));
    // Ids stay, so the object loads again.
    EXPECT_NE(Load(m_Manager.GetInstanceIDFromPathAndFileID(onDisk, 1)), nullptr);

    // A memory stream has no file on disk to reopen, so it goes only when asked for by name.
    m_Manager.UnloadStream("memory");
    EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded("memory"));
    EXPECT_FALSE(m_Manager.IsSerializedFileLoaded("memory"));
}
} // namespace Tarne
