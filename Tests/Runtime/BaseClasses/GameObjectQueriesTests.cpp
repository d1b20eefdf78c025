#include "Runtime/BaseClasses/GameObjectQueries.h"

#include "Runtime/BaseClasses/MessageIdentifiers.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class Queries : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (GameObject* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(*it)))
                DestroyGameObject(go);
    }
    GameObject* Make(const char* name, uint16_t tag = 0, bool active = true)
    {
        GameObject* go = NewGameObject(name);
        made.push_back(go->GetInstanceID());
        go->SetTag(tag);
        if (active)
            go->Activate();
        return go;
    }
    std::vector<int> made;
};

TEST_F(Queries, TagsFindActiveTaggedObjectsInListOrder)
{
    GameObject* untagged = Make("Untagged");
    GameObject* first = Make("First", 7);
    Make("Inactive", 7, false);
    GameObject* second = Make("Second", 7);
    EXPECT_EQ(FindGameObjectWithTag(7), first);
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr);
    EXPECT_EQ(FindGameObjectWithTag(8), nullptr);
    std::vector<GameObject*> all;
    FindGameObjectsWithTag(7, all);
    EXPECT_EQ(all, (std::vector<GameObject*>{first, second}));
    EXPECT_TRUE(untagged->IsActiveInHierarchy());
}

TEST_F(Queries, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera)
{
    EXPECT_EQ(FindMainCamera(), nullptr);
    GameObject* noCamera = Make("Empty", 5);
    TestCamera* disabled = AddNewComponent<TestCamera>(Make("Off", 5));
    disabled->SetEnabled(false);
    AddNewComponent<TestCamera>(Make("Untagged"));
    TestCamera* main = AddNewComponent<TestCamera>(Make("Main", 5));
    AddNewComponent<TestCamera>(Make("Later", 5));
    EXPECT_EQ(FindMainCamera(), main);
    EXPECT_NE(noCamera, nullptr);
}

TEST_F(Queries, ABroadcastReachesTheObjectsActiveWhenItStarted)
{
    std::vector<GameObject*> order{Make("A"), Make("B"), Make("C")};
    // Receivers run in ascending id order.
    std::sort(order.begin(), order.end(),
              [](GameObject* x, GameObject* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    GameObject* late = Make("Late", 0, false);
    std::vector<std::string> reached;
    for (GameObject* go : {order[0], order[1], order[2], late})
        AddNewComponent<TestComponent>(go)->onMessage = [&reached](TestComponent& self, int) { reached.push_back(self.GetName()); };
    // The first receiver activates Late and deactivates the last one.
    static_cast<TestComponent*>(order[0]->QueryComponentByClassID(TestComponent::kClassID))->onMessage =
        [&](TestComponent& self, int) {
            reached.push_back(self.GetName());
            late->Activate();
            order[2]->Deactivate(0);
        };
    MessageData data;
    SendMessageToAllActiveGameObjects(kOnLayersChanged, data);
    EXPECT_EQ(reached, (std::vector<std::string>{order[0]->GetName(), order[1]->GetName()}));
}

struct NamingBridge : ScriptingBridge
{
    uint32_t NewPinnedGCHandle(ScriptingObjectPtr) override { return 0; }
    void FreeGCHandle(uint32_t) override {}
    void ClearCachedPtr(ScriptingObjectPtr) override {}
    int GetScriptExecutionOrder(Object&) override { return 0; }
    ScriptingClassPtr GetScriptClassOfComponent(Object&) override { return reinterpret_cast<ScriptingClassPtr>(this); }
    std::string GetScriptClassFullName(ScriptingClassPtr) override { return "Game.Enemy"; }
};

TEST_F(Queries, ObjectsDescribeThemselvesWithTheirTypeName)
{
    GameObject* lamp = Make("Lamp");
    EXPECT_EQ(ObjectToString(AddNewComponent<TestRigidbody>(lamp)), "Lamp (TarneEngine.Rigidbody)");
    EXPECT_EQ(ObjectToString(lamp), "Lamp (TarneEngine.GameObject)");
    EXPECT_EQ(ObjectToString(nullptr), "null");
    TestScriptBehaviour* script = AddNewComponent<TestScriptBehaviour>(lamp);
    EXPECT_EQ(ObjectToString(script), "Lamp (TarneEngine.MonoBehaviour)");
    NamingBridge bridge;
    SetScriptingBridge(&bridge);
    EXPECT_EQ(ObjectToString(script), "Lamp (Game.Enemy)");
    SetScriptingBridge(nullptr);
}

TEST_F(Queries, ComponentsByClassOrScript)
{
    GameObject* go = Make("Holder");
    TestRigidbody* body = AddNewComponent<TestRigidbody>(go);
    EXPECT_EQ(FindComponentOfClassOrScript(*go, Component::kClassID, nullptr), go->QueryTransform());
    EXPECT_EQ(FindComponentOfClassOrScript(*go, TestRigidbody::kClassID, nullptr), body);
    EXPECT_EQ(FindComponentOfClassOrScript(*go, TestScriptBehaviour::kClassID, nullptr), nullptr);
}

TEST_F(Queries, BatchDestructionSkipsIdsThatAreNotLoaded)
{
    TestObject* a = CreateObject<TestObject>();
    TestObject* b = CreateObject<TestObject>();
    const int32_t ids[] = {a->GetInstanceID(), 123456, b->GetInstanceID()};
    DestroyObjectsByInstanceID(ids, 3);
    EXPECT_EQ(Object::FindLoadedObject(ids[0]), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(ids[2]), nullptr);
    EXPECT_EQ(a != b, true);
}
} // namespace
} // namespace Tarne
