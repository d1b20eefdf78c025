#pragma once
// A scene for the navigation component tests: a NavMesh asset baked from a description, the
// scene's NavMeshSettings naming it and the project's NavMeshLayers in their context slots, the
// manager on its mesh, and game objects carrying agents. Everything goes again at the end.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/NavMesh/CrowdManager.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne::TestSupport
{
// A 10 m × 10 m floor from the origin in 0.5 m cells, agents of radius 0.4 in mind.
inline NavMeshBaking::BakeDescription OpenFloor()
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 10, 10, 0.5f, 8);
    d.agentRadius = 0.4f;
    d.agentHeight = 1.8f;
    return d;
}

class NavigationScene : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(GetNavMeshManager(), nullptr); }
    void TearDown() override
    {
        for (GameObject* go : objects)
            DestroyGameObjectAndComponents(go);
        objects.clear();
        Manager().SetNavMesh(nullptr, nullptr);
        ManagerContext& context = GetManagerContext();
        for (Object* manager : {static_cast<Object*>(settings), static_cast<Object*>(layers), static_cast<Object*>(asset)})
            if (manager != nullptr)
                Object::DestroyAndUnregister(manager);
        context.SetManager(ManagerContext::kNavMeshSettings, nullptr);
        context.SetManager(ManagerContext::kNavMeshLayers, nullptr);
    }

    NavMeshManager& Manager() { return *GetNavMeshManager(); }
    CrowdManager& Crowd() { return *Manager().GetCrowd(); }

    // The asset, its settings and the layers, handed to the manager as a scene load does.
    void LoadScene(const NavMeshBaking::BakeDescription& description = OpenFloor())
    {
        asset = CreateObject<NavMesh>();
        asset->SetMeshData(NavMeshBaking::BakeNavMesh(description));
        asset->AwakeFromLoad(0);
        ASSERT_NE(asset->GetTiledMesh(), nullptr);
        layers = CreateObject<NavMeshLayers>();
        layers->Reset();
        settings = CreateObject<NavMeshSettings>();
        settings->SetNavMesh(asset);
        ManagerContext& context = GetManagerContext();
        context.SetManager(ManagerContext::kNavMeshLayers, layers);
        context.SetManager(ManagerContext::kNavMeshSettings, settings);
        settings->AwakeFromLoad(kDefaultAwakeMode);
        ASSERT_NE(Manager().GetNavQuery(), nullptr);
    }

    // An active game object at position whose agent the configure step may change before it
    // is added to the crowd.
    template <class Configure>
    NavMeshAgent* MakeAgent(const Vector3f& position, Configure configure, const Vector3f& scale = Vector3f(1, 1, 1))
    {
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        go->SetName("Agent");
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        transform->SetPosition(position);
        transform->SetLocalScale(scale);
        NavMeshAgent* agent = CreateObject<NavMeshAgent>();
        agent->Reset();
        configure(*agent);
        go->AddComponentInternal(agent);
        go->UpdateSupportedMessages();
        go->Activate();
        objects.push_back(go);
        return agent;
    }
    NavMeshAgent* MakeAgent(const Vector3f& position)
    {
        return MakeAgent(position, [](NavMeshAgent&) {});
    }

    const CrowdMember& Member(const NavMeshAgent& agent) { return *Crowd().GetAgentSlot(agent.GetCrowdIndex()); }
    Transform& TransformOf(const NavMeshAgent& agent) { return *agent.GetGameObject().QueryTransform(); }
    void Frames(int count, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < count; ++i)
            Manager().Update(dt);
    }

    // Any mode but 0, which a playing world ignores.
    static constexpr int kDefaultAwakeMode = 2;
    NavMesh* asset = nullptr;
    NavMeshLayers* layers = nullptr;
    NavMeshSettings* settings = nullptr;
    std::vector<GameObject*> objects;
};

// Every log entry with its line and mode, through the log's preprocess hook.
class LineCapture
{
public:
    struct Entry
    {
        std::string message;
        int line;
        int mode;
        int instanceID;
    };
    LineCapture()
    {
        Current() = this;
        SetLogPreprocessHook(&LineCapture::Hook);
    }
    ~LineCapture()
    {
        SetLogPreprocessHook(nullptr);
        Current() = nullptr;
    }
    LineCapture(const LineCapture&) = delete;
    LineCapture& operator=(const LineCapture&) = delete;

    std::vector<Entry> entries;

private:
    static LineCapture*& Current()
    {
        static LineCapture* current = nullptr;
        return current;
    }
    static void Hook(const std::string& message, std::string&, std::string&, int, std::string&, int& line, int mode,
                     int instanceID)
    {
        if (Current() != nullptr)
            Current()->entries.push_back({message, line, mode, instanceID});
    }
};
} // namespace Tarne::TestSupport
