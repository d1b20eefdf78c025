// Side by side: the world position of a node 10, 20 and 40 levels deep by the uncached walk and
// from the cached matrix; a change notification over a 10k-node subtree; instantiating a
// 1000-object hierarchy against writing and reading the same objects once through the same
// transfers, which is the floor of a clone.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/Rotations.h"

#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Tarne
{
namespace
{
void StartEngineCore()
{
    static const bool started = TestSupport::StartObjectModel([] {});
    benchmark::DoNotOptimize(started);
}

Transform* NewNode(Transform* parent, int index)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    go->SetName("Node");
    Transform* t = CreateObject<Transform>();
    t->Reset();
    go->AddComponentInternal(t);
    t->SetLocalTRS(Vector3f(0.1f * index, 0.2f, -0.1f), EulerToQuaternion(Vector3f(0.01f * index, 0.02f, 0.0f)),
                   Vector3f(1.01f, 1.01f, 1.01f));
    if (parent != nullptr)
        t->SetParent(parent, 0);
    return t;
}

// Deletes a subtree without the component rules (not linked here): children first.
void DeleteTree(Transform* t)
{
    for (int i = 0; i < t->GetChildrenCount(); ++i)
        DeleteTree(t->GetChild(i));
    GameObject* go = t->GetGameObjectPtr();
    Object::DestroyAndUnregister(t);
    Object::DestroyAndUnregister(go);
}

Transform* Chain(int depth)
{
    Transform* t = NewNode(nullptr, 0);
    for (int i = 1; i <= depth; ++i)
        t = NewNode(t, i);
    return t;
}

// A tree with the given node count, four children per node, breadth first.
Transform* Tree(int nodes)
{
    std::vector<Transform*> all{NewNode(nullptr, 0)};
    for (int i = 1; i < nodes; ++i)
        all.push_back(NewNode(all[static_cast<size_t>((i - 1) / 4)], i));
    return all.front();
}

void BM_WorldPositionUncached(benchmark::State& state)
{
    StartEngineCore();
    Transform* leaf = Chain(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(leaf->GetPosition());
    DeleteTree(leaf->GetRoot());
}
BENCHMARK(BM_WorldPositionUncached)->Arg(10)->Arg(20)->Arg(40);

void BM_WorldPositionCachedMatrix(benchmark::State& state)
{
    StartEngineCore();
    Transform* leaf = Chain(static_cast<int>(state.range(0)));
    Matrix4x4f m;
    leaf->GetCachedLocalToWorldMatrix(m);
    for (auto _ : state)
    {
        leaf->GetCachedLocalToWorldMatrix(m);
        benchmark::DoNotOptimize(m.GetPosition());
    }
    DeleteTree(leaf->GetRoot());
}
BENCHMARK(BM_WorldPositionCachedMatrix)->Arg(10)->Arg(20)->Arg(40);

// The first lookup after a change at the root rebuilds the whole chain.
void BM_WorldMatrixRebuildAfterRootChange(benchmark::State& state)
{
    StartEngineCore();
    Transform* leaf = Chain(static_cast<int>(state.range(0)));
    Transform* root = leaf->GetRoot();
    Matrix4x4f m;
    for (auto _ : state)
    {
        root->ClearCachedMatrices();
        leaf->GetCachedLocalToWorldMatrix(m);
        benchmark::DoNotOptimize(m);
    }
    DeleteTree(root);
}
BENCHMARK(BM_WorldMatrixRebuildAfterRootChange)->Arg(10)->Arg(20)->Arg(40);

void BM_SendTransformChangedSubtree(benchmark::State& state)
{
    StartEngineCore();
    Transform* root = Tree(static_cast<int>(state.range(0)));
    for (auto _ : state)
        root->SendTransformChanged(kPositionChanged);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    DeleteTree(root);
}
BENCHMARK(BM_SendTransformChangedSubtree)->Arg(10000);

void BM_InstantiateHierarchy(benchmark::State& state)
{
    StartEngineCore();
    // Each node is a game object and a transform.
    Transform* root = Tree(static_cast<int>(state.range(0)) / 2);
    for (auto _ : state)
    {
        Object* copy = CloneObject(root->GetGameObject());
        state.PauseTiming();
        DeleteTree(static_cast<GameObject*>(copy)->QueryTransform());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    DeleteTree(root);
}
BENCHMARK(BM_InstantiateHierarchy)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same objects written and read back once each, into objects made beforehand.
void BM_WriteAndReadHierarchyOnce(benchmark::State& state)
{
    StartEngineCore();
    Transform* root = Tree(static_cast<int>(state.range(0)) / 2);
    Transform* target = Tree(static_cast<int>(state.range(0)) / 2);
    std::vector<Object*> sources, targets;
    std::vector<Transform*> stack{root}, targetStack{target};
    while (!stack.empty())
    {
        Transform* s = stack.back();
        Transform* t = targetStack.back();
        stack.pop_back();
        targetStack.pop_back();
        sources.insert(sources.end(), {s->GetGameObjectPtr(), s});
        targets.insert(targets.end(), {t->GetGameObjectPtr(), t});
        for (int i = 0; i < s->GetChildrenCount(); ++i)
        {
            stack.push_back(s->GetChild(i));
            targetStack.push_back(t->GetChild(i));
        }
    }
    std::vector<uint8_t> data;
    for (auto _ : state)
        for (size_t i = 0; i < sources.size(); ++i)
        {
            WriteObjectToVector(*sources[i], data, TransferOptionCopy);
            ReadObjectFromVector(*targets[i], data, TransferOptionCopy);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sources.size()));
    DeleteTree(root);
    DeleteTree(target);
}
BENCHMARK(BM_WriteAndReadHierarchyOnce)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
