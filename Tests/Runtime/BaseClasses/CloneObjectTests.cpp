#include "Runtime/BaseClasses/CloneObject.h"

#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TimeSource.h"
#include "Runtime/Utilities/Rotations.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class Cloning : public ::testing::Test
{
protected:
    void SetUp() override { EventLog().clear(); }
    void TearDown() override
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (Object* o = Object::FindLoadedObject(*it))
            {
                if (GameObject* go = dynamic_pptr_cast<GameObject>(o))
                    DestroyGameObject(go);
                else
                    Object::DestroyAndUnregister(o);
            }
    }
    GameObject* Make(const char* name, GameObject* parent = nullptr)
    {
        Transform* t = nullptr;
        GameObject* go = NewGameObject(name, &t);
        made.push_back(go->GetInstanceID());
        if (parent != nullptr)
        {
            EXPECT_TRUE(t->SetParent(parent->QueryTransform(), 0));
        }
        return go;
    }
    // Copies are destroyed by the fixture too.
    void Keep(Object* copy)
    {
        GameObject* go = dynamic_pptr_cast<GameObject>(copy);
        if (go == nullptr)
            if (Component* c = dynamic_pptr_cast<Component>(copy))
                go = c->GetGameObjectPtr();
        if (go == nullptr)
        {
            made.push_back(copy->GetInstanceID());
            return;
        }
        // Children before parents: the fixture destroys in reverse.
        std::vector<int> ids;
        std::vector<Transform*> stack{go->QueryTransform()};
        while (!stack.empty())
        {
            Transform* t = stack.back();
            stack.pop_back();
            ids.push_back(t->GetGameObjectPtr()->GetInstanceID());
            for (int i = 0; i < t->GetChildrenCount(); ++i)
                stack.push_back(t->GetChild(i));
        }
        made.insert(made.end(), ids.begin(), ids.end());
    }
    std::vector<int> made;
};

TEST_F(Cloning, HierarchyCopiesRemapInternalReferencesAndKeepExternalOnes)
{
    TestTexture2D* asset = CreateObject<TestTexture2D>();
    asset->SetName("Asset");
    made.push_back(asset->GetInstanceID());
    GameObject* elsewhere = Make("Elsewhere");
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* grandchild = Make("Grandchild", child);
    root->QueryTransform()->SetLocalPosition(Vector3f(1, 2, 3));
    child->QueryTransform()->SetLocalScale(Vector3f(2, 2, 2));
    TestReferencer* rootRef = AddNewComponent<TestReferencer>(root);
    rootRef->target = child->QueryTransform();
    rootRef->other = asset;
    rootRef->value = 42;
    TestReferencer* leafRef = AddNewComponent<TestReferencer>(grandchild);
    leafRef->target = root;
    leafRef->other = elsewhere;

    GameObject* copy = dynamic_pptr_cast<GameObject>(CloneObject(*root));
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    EXPECT_STREQ(copy->GetName(), "Root(Clone)");
    ASSERT_EQ(copy->GetComponentCount(), 2);
    Transform* copyT = copy->QueryTransform();
    EXPECT_EQ(copyT->GetParent(), nullptr);
    EXPECT_EQ(copyT->GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(copyT->GetChildrenCount(), 1);
    Transform* childCopyT = copyT->GetChild(0);
    EXPECT_NE(childCopyT, child->QueryTransform());
    EXPECT_EQ(childCopyT->GetParent(), copyT);
    EXPECT_STREQ(childCopyT->GetName(), "Child");
    EXPECT_EQ(childCopyT->GetInternalTransformType(), 1);
    ASSERT_EQ(childCopyT->GetChildrenCount(), 1);
    GameObject* grandchildCopy = childCopyT->GetChild(0)->GetGameObjectPtr();
    // The source is untouched.
    EXPECT_EQ(root->QueryTransform()->GetChildrenCount(), 1);
    EXPECT_EQ(child->QueryTransform()->GetChild(0), grandchild->QueryTransform());

    auto* rootRefCopy = dynamic_pptr_cast<TestReferencer>(copy->QueryComponentByClassID(TestReferencer::kClassID));
    auto* leafRefCopy =
        dynamic_pptr_cast<TestReferencer>(grandchildCopy->QueryComponentByClassID(TestReferencer::kClassID));
    ASSERT_NE(rootRefCopy, nullptr);
    ASSERT_NE(leafRefCopy, nullptr);
    EXPECT_EQ(rootRefCopy->value, 42);
    EXPECT_EQ(rootRefCopy->target.Deref(), childCopyT);
    EXPECT_EQ(rootRefCopy->other.Deref(), asset);
    EXPECT_EQ(leafRefCopy->target.Deref(), copy);
    EXPECT_EQ(leafRefCopy->other.Deref(), elsewhere);
    EXPECT_EQ(rootRefCopy->GetGameObjectPtr(), copy);
    // The copies woke together, as instantiated objects.
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "awake:Root(Clone):4"), 1);
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "awake:Grandchild:4"), 1);
}

TEST_F(Cloning, AComponentOfAChildCopiesThatChildsSubtreeOnly)
{
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    Make("Grandchild", child);
    TestReferencer* ref = AddNewComponent<TestReferencer>(child);
    ref->target = root; // outside the copied set
    TestReferencer* copy = dynamic_pptr_cast<TestReferencer>(CloneObject(*ref));
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    GameObject* copyGO = copy->GetGameObjectPtr();
    EXPECT_STREQ(copyGO->GetName(), "Child(Clone)");
    EXPECT_EQ(copyGO->QueryTransform()->GetParent(), nullptr);
    EXPECT_EQ(copyGO->QueryTransform()->GetChildrenCount(), 1);
    EXPECT_EQ(copy->target.Deref(), root);
    EXPECT_EQ(root->QueryTransform()->GetChildrenCount(), 1);
}

TEST_F(Cloning, AStandAloneAssetGivesOneCopyAndTheSuffixIsAppendedEachTime)
{
    TestTexture2D* asset = CreateObject<TestTexture2D>();
    asset->SetName("Brick");
    made.push_back(asset->GetInstanceID());
    Object* copy = CloneObject(*asset);
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    EXPECT_EQ(copy->GetClassID(), TestTexture2D::kClassID);
    EXPECT_STREQ(copy->GetName(), "Brick(Clone)");
    Object* again = CloneObject(*copy);
    ASSERT_NE(again, nullptr);
    Keep(again);
    EXPECT_STREQ(again->GetName(), "Brick(Clone)(Clone)");
}

TEST_F(Cloning, InstantiatePlacesTheCopyAtTheWorldPoseGiven)
{
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child", parent);
    parent->QueryTransform()->SetLocalTRS(Vector3f(5, 0, 0), EulerToQuaternion(Vector3f(0, 1, 0)), Vector3f(2, 2, 2));
    child->QueryTransform()->SetLocalPosition(Vector3f(1, 1, 1));
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.3f, 0.2f, 0.1f));
    GameObject* copy = dynamic_pptr_cast<GameObject>(InstantiateObject(*child, Vector3f(-1, 4, 2), rotation));
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    EXPECT_STREQ(copy->GetName(), "Child(Clone)");
    Transform* t = copy->QueryTransform();
    EXPECT_EQ(t->GetParent(), nullptr);
    EXPECT_EQ(t->GetPosition(), Vector3f(-1, 4, 2));
    EXPECT_NEAR(std::fabs(Dot(t->GetRotation(), rotation)), 1.0f, 1e-5f);
}

struct FakeClock : TimeSource
{
    double GetCurTime() const override { return time; }
    int GetFrameCount() const override { return 1; }
    double time = 10.0;
};

std::vector<int> s_Destroyed;
void RecordDestroy(Object* object, bool) { s_Destroyed.push_back(object->GetInstanceID()); }

TEST_F(Cloning, DelayedDestroySkipsObjectsDestroyedMeanwhile)
{
    FakeClock clock;
    SetTimeSource(&clock);
    DelayedCallManager* manager = CreateObject<DelayedCallManager>();
    GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, manager);
    const ComponentRulesHooks* previous = GetComponentRulesHooks();
    const ComponentRulesHooks hooks = {previous->addComponent, &RecordDestroy};
    SetComponentRulesHooks(&hooks);
    s_Destroyed.clear();

    TestObject* kept = CreateObject<TestObject>();
    TestObject* gone = CreateObject<TestObject>();
    DestroyObjectDelayed(kept, 0.0f);
    DestroyObjectDelayed(gone, 0.0f);
    Object::DestroyAndUnregister(gone);
    manager->Update(1);
    EXPECT_EQ(s_Destroyed, std::vector<int>{kept->GetInstanceID()});

    Object::DestroyAndUnregister(kept);
    SetComponentRulesHooks(previous);
    GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, nullptr);
    Object::DestroyAndUnregister(manager);
    SetTimeSource(nullptr);
}
} // namespace
} // namespace Tarne
