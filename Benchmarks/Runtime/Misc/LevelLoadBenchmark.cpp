// Levels of 10k and 100k objects loaded on the main thread and through the background loader,
// side by side (arguments: the level's object count, so growth with its size shows, and the
// object count of its shared-assets file, 0 for none: the loader hands those to the main thread
// before it reads the level), and the round trip of an empty operation through the loader.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace Tarne
{
namespace
{
// Builds level files of linked game object and component pairs on disk, then times bringing their
// objects into memory, either by resolving them one by one here or by handing the level to the
// preload manager. One fixture serves all the benchmarks: it starts the engine, writes a file the
// first time its name is asked for and remembers its object count. Each load is followed by an
// untimed unload, so the next iteration has to load again. The last benchmark sends an operation
// that does no work, which leaves the cost of queueing and waiting.
struct Fixture
{
    std::string folder;
    PersistentManager* persistent = nullptr;
    std::map<std::string, int> written; // file name -> object count

    Fixture()
    {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array.
        char pattern[] = "/tmp/tarne-levelbench-XXXXXX";
        folder = mkdtemp(pattern);
        ExecuteRuntimeInitializeCallbacks();
        InitializeEngine();
        InitializeEngineGraphics();
        // Files are written under their full path but loaded by bare name, such as
        // benchlevel10000, so relative names have to start from this folder.
        SetCurrentDirectory(folder);
        persistent = new PathNamePersistentManager(2);
    }

    // The file of objectCount objects (game objects and their components, half each), written
    // on first use; empty for no objects.
    std::string File(const char* kind, int objectCount)
    {
        if (objectCount == 0)
            return std::string();
        const std::string name = kind + std::to_string(objectCount);
        // emplace reports an insertion only for a new name, so entering a benchmark again reuses
        // the file. The stored count also tells LoadOnMainThread how many ids to walk.
        if (written.emplace(name, objectCount).second)
            WriteLevel(name, objectCount);
        return name;
    }

    // The objects exist only to be written and are destroyed again afterwards, so later loads come
    // from the file. The count must be even, because the writer loop takes objectCount entries
    // from a list that holds two per pair.
    void WriteLevel(const std::string& level, int objectCount)
    {
        SerializedObjectPlacement placement;
        std::vector<Object*> objects;
        for (int i = 0; i < objectCount / 2; ++i)
        {
            auto* go = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, CreateNormal));
            auto* c = static_cast<Component*>(Object::Produce(Component::kClassID, 0, kMemBaseObject, CreateNormal));
            go->SetName("Bench");
            go->GetComponentContainerInternal().push_back({c->GetClassID(), c});
            c->SetGameObjectInternal(go);
            // Pair i takes ids 2i + 1 and 2i + 2, so 10000 objects cover 1 to 10000 without a gap,
            // and entry i of the list has id i + 1, as the writer loop assumes.
            placement.Place(*go, level, 2 * i + 1);
            placement.Place(*c, level, 2 * i + 2);
            objects.push_back(go);
            objects.push_back(c);
        }
        SerializedFileWriter writer(level, &placement);
        for (int i = 0; i < objectCount; ++i)
            writer.AddObject(i + 1, *objects[static_cast<size_t>(i)]);
        writer.WriteToFile(AppendPathName(folder, level));
        for (Object* object : objects)
        {
            // Each game object comes right before its component in the list. Its container is
            // emptied so that its destruction cannot reach the component, which then drops its
            // pointer to the game object already gone.
            if (auto* go = dynamic_pptr_cast<GameObject>(object))
                go->GetComponentContainerInternal().clear();
            if (auto* c = dynamic_pptr_cast<Component>(object))
                c->SetGameObjectInternal(nullptr);
            Object::DestroyAndUnregister(object);
        }
    }

    // Everything the files brought goes again, and they close.
    void Unload(const std::string& level, const std::string& shared)
    {
        std::vector<int> ids;
        Object::FindAllDerivedObjectIDs(GameObject::kClassID, &ids, false);
        // Ids are looked up again because destroying one object may have taken others with it. The
        // search goes by class, not by file.
        for (int id : ids)
            if (Object* go = Object::FindLoadedObject(id))
                DestroyObjectChecked(go, true);
        // Components whose game object link did not resolve are left over otherwise.
        ids.clear();
        Object::FindAllDerivedObjectIDs(Component::kClassID, &ids, false);
        for (int id : ids)
            if (Object* component = Object::FindLoadedObject(id))
                Object::DestroyAndUnregister(component);
        persistent->UnloadStream(level);
        if (!shared.empty())
            persistent->UnloadStream(shared);
    }

    void LoadOnMainThread(const std::string& path)
    {
        if (path.empty())
            return;
        // WriteLevel numbers objects from 1 without gaps, so counting up to the stored count
        // reaches each of them.
        for (int pathID = 1; pathID <= written[path]; ++pathID)
            benchmark::DoNotOptimize(
                PPtr<Object>::FromInstanceID(persistent->GetInstanceIDFromPathAndFileID(path, pathID)).Deref());
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_LoadLevelOnMainThread(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    // Both files are made before the loop, so writing them is not timed. A shared count of 0 gives
    // an empty name, which loading and unloading skip.
    const std::string level = fixture.File("benchlevel", static_cast<int>(state.range(0)));
    const std::string shared = fixture.File("benchshared", static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        fixture.LoadOnMainThread(shared);
        fixture.LoadOnMainThread(level);
        state.PauseTiming();
        fixture.Unload(level, shared);
        state.ResumeTiming();
    }
}

void LevelSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"objects", "shared"})->Args({10000, 0})->Args({100000, 0})->Args({1000, 1000});
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadLevelOnMainThread)->Apply(LevelSizes);

void BM_LoadLevelThroughPreloadThread(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    const std::string level = fixture.File("benchlevel", static_cast<int>(state.range(0)));
    const std::string shared = fixture.File("benchshared", static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        PreloadLevelOperation* load = PreloadLevelOperation::Create(level, shared, 1, kLoadLevelAdditive, false);
        // The wait has to finish before Unload, which destroys the loaded objects and closes their
        // files.
        GetPreloadManager().WaitForAllOperations();
        load->Release();
        state.PauseTiming();
        fixture.Unload(level, shared);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelThroughPreloadThread)->Apply(LevelSizes);

class EmptyOperation : public PreloadManagerOperation
{
public:
    void Perform() override { SetDone(1.0f); }
    bool HasIntegrateMainThread() const override { return false; }
};

void BM_EmptyOperationRoundTrip(benchmark::State& state)
{
    // Called only for its side effect: the engine must be running before the preload manager is
    // used.
    GetFixture();
    for (auto _ : state)
    {
        EmptyOperation* operation = new EmptyOperation();
        GetPreloadManager().AddOperation(operation);
        GetPreloadManager().WaitForAllOperations();
        operation->Release();
    }
}
BENCHMARK(BM_EmptyOperationRoundTrip)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
