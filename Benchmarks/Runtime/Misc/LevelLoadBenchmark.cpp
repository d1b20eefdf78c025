// A level of 10k objects loaded on the main thread and through the background loader, side by
// side, and the round trip of an empty operation through the loader.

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
#include <string>
#include <unistd.h>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kObjectCount = 10000; // game objects and their components, half each
const char* const kLevel = "benchlevel";

struct Fixture
{
    std::string folder;
    PersistentManager* persistent = nullptr;

    Fixture()
    {
        char pattern[] = "/tmp/tarne-levelbench-XXXXXX";
        folder = mkdtemp(pattern);
        ExecuteRuntimeInitializeCallbacks();
        InitializeEngine();
        InitializeEngineGraphics();

        SerializedObjectPlacement placement;
        std::vector<Object*> objects;
        for (int i = 0; i < kObjectCount / 2; ++i)
        {
            auto* go = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, CreateNormal));
            auto* c = static_cast<Component*>(Object::Produce(Component::kClassID, 0, kMemBaseObject, CreateNormal));
            go->SetName("Bench");
            go->GetComponentContainerInternal().push_back({c->GetClassID(), c});
            c->SetGameObjectInternal(go);
            placement.Place(*go, kLevel, 2 * i + 1);
            placement.Place(*c, kLevel, 2 * i + 2);
            objects.push_back(go);
            objects.push_back(c);
        }
        SerializedFileWriter writer(kLevel, &placement);
        for (int i = 0; i < kObjectCount; ++i)
            writer.AddObject(i + 1, *objects[static_cast<size_t>(i)]);
        writer.WriteToFile(AppendPathName(folder, kLevel));
        for (Object* object : objects)
        {
            if (auto* go = dynamic_pptr_cast<GameObject>(object))
                go->GetComponentContainerInternal().clear();
            if (auto* c = dynamic_pptr_cast<Component>(object))
                c->SetGameObjectInternal(nullptr);
            Object::DestroyAndUnregister(object);
        }
        SetCurrentDirectory(folder);
        persistent = new PathNamePersistentManager(2);
    }

    // Everything the level brought goes again, and its file closes.
    void Unload()
    {
        std::vector<int> ids;
        Object::FindAllDerivedObjectIDs(GameObject::kClassID, &ids, false);
        for (int id : ids)
            if (Object* go = Object::FindLoadedObject(id))
                DestroyObjectChecked(go, true);
        // Components whose game object link did not resolve are left over otherwise.
        ids.clear();
        Object::FindAllDerivedObjectIDs(Component::kClassID, &ids, false);
        for (int id : ids)
            if (Object* component = Object::FindLoadedObject(id))
                Object::DestroyAndUnregister(component);
        persistent->UnloadStream(kLevel);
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
    for (auto _ : state)
    {
        for (int pathID = 1; pathID <= kObjectCount; ++pathID)
            benchmark::DoNotOptimize(
                PPtr<Object>::FromInstanceID(fixture.persistent->GetInstanceIDFromPathAndFileID(kLevel, pathID))
                    .Deref());
        state.PauseTiming();
        fixture.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelOnMainThread)->Unit(benchmark::kMillisecond);

void BM_LoadLevelThroughPreloadThread(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        PreloadLevelOperation* load = PreloadLevelOperation::Create(kLevel, "", 1, kLoadLevelAdditive, false);
        GetPreloadManager().WaitForAllOperations();
        load->Release();
        state.PauseTiming();
        fixture.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelThroughPreloadThread)->Unit(benchmark::kMillisecond);

class EmptyOperation : public PreloadManagerOperation
{
public:
    void Perform() override { SetDone(1.0f); }
    bool HasIntegrateMainThread() const override { return false; }
};

void BM_EmptyOperationRoundTrip(benchmark::State& state)
{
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
