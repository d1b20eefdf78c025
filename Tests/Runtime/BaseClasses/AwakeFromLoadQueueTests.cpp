/*
 * Checks the order in which the awake queue wakes loaded objects, and how it treats destroyed and
 * not yet registered ones. Tests make labelled objects, queue them in an order unlike the expected
 * one where it matters, and wake the queue. The test classes write to a shared event log, which
 * AwokenNames turns back into labels. A small scripting bridge supplies the execution order that
 * sorts the scripts.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Utilities/MemoryManager.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

struct OrderBridge : ScriptingBridge
{
    uint32_t NewPinnedGCHandle(ScriptingObjectPtr) override { return 1; }
    void FreeGCHandle(uint32_t) override {}
    void ClearCachedPtr(ScriptingObjectPtr) override {}
    int GetScriptExecutionOrder(Object& behaviour) override
    {
        // The cast holds because the scripts queued in these tests are all TestScriptBehaviour
        // objects.
        return static_cast<TestScriptBehaviour&>(behaviour).executionOrder;
    }
};

class AwakeQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EventLog().clear();
        SetScriptingBridge(&bridge);
    }
    void TearDown() override
    {
        // The bridge is a member of the fixture, so the global pointer to it is cleared before the
        // fixture goes away.
        SetScriptingBridge(nullptr);
        for (Object* o : made)
            Object::DestroyAndUnregister(o);
    }
    // Records the object twice: in made, so that TearDown destroys it, and in labels, so that
    // AwokenNames can name it.
    template <class T>
    T* Make(const char* name)
    {
        T* object = CreateObject<T>();
        made.push_back(object);
        labels[object] = name;
        return object;
    }
    std::vector<std::string> AwokenNames()
    {
        std::vector<std::string> out;
        // Walks the log in order, so the names come out in waking order. The colons on both sides
        // keep one label from matching inside a longer one, and entries of unlabelled objects are
        // dropped. Each key of labels is dereferenced, so a destroyed object must be taken out
        // first.
        for (const std::string& entry : EventLog())
            for (const auto& [object, name] : labels)
                if (entry.find(":" + ObjectLabel(*object) + ":") != std::string::npos)
                    out.push_back(name);
        return out;
    }

    OrderBridge bridge;
    std::vector<Object*> made;
    std::map<Object*, std::string> labels;
};

TEST_F(AwakeQueue, BucketsByKindOfClass)
{
    const std::pair<int, int> cases[] = {
        {54, AwakeFromLoadQueue::kRigidbodyBucket},
        {114, AwakeFromLoadQueue::kScriptBehaviourBucket},
        {156, AwakeFromLoadQueue::kClass156Bucket},
        {1, AwakeFromLoadQueue::kGameObjectAndComponentBucket},
        {4, AwakeFromLoadQueue::kGameObjectAndComponentBucket},
        {78, AwakeFromLoadQueue::kManagersBucket},
        {98, AwakeFromLoadQueue::kManagersBucket},
        {28, AwakeFromLoadQueue::kAssetsBucket},
        {18, AwakeFromLoadQueue::kAssetsBucket},
        {4000, AwakeFromLoadQueue::kAssetsBucket}, // an id from nowhere
    };
    for (const auto& [classID, bucket] : cases)
        EXPECT_EQ(AwakeFromLoadQueue::BucketForClassID(classID), bucket) << classID;
}

struct RecordingTagManager : TagManager
{
    using TagManager::TagManager;
    void AwakeFromLoad(int mode) override { EventLog().push_back("awake:TagManager:" + std::to_string(mode)); }
};

TEST_F(AwakeQueue, ManagersThenAssetsThenComponentsThenScripts)
{
    TestScriptBehaviour* script = Make<TestScriptBehaviour>("script");
    TestComponent* transform = Make<TestComponent>("transform");
    TestTexture2D* texture = Make<TestTexture2D>("texture");
    TestRigidbody* body = Make<TestRigidbody>("body");
    // Built without CreateObject, so its instance id is allocated here, and it goes into made by
    // hand for TearDown. It gets no label.
    RecordingTagManager* tags = TARNE_NEW(RecordingTagManager, kMemBaseObject)(kMemBaseObject, CreateNormal);
    Object::AllocateInstanceID(tags);
    made.push_back(tags);

    AwakeFromLoadQueue queue;
    queue.Add(*script);
    queue.Add(*transform);
    queue.Add(*texture);
    queue.Add(*body);
    queue.Add(*tags);
    queue.AwakeFromLoad(3);
    // Five entries but four names below: the tag manager has no label, so its entry is checked
    // directly, together with the mode 3 passed through.
    ASSERT_EQ(EventLog().size(), 5u);
    EXPECT_EQ(EventLog()[0], "awake:TagManager:3");
    EXPECT_EQ(AwokenNames(), (std::vector<std::string>{"texture", "body", "transform", "script"}));
}

TEST_F(AwakeQueue, ScriptsRunByExecutionOrderThenDescendingID)
{
    TestScriptBehaviour* late = Make<TestScriptBehaviour>("late");
    TestScriptBehaviour* early = Make<TestScriptBehaviour>("early");
    TestScriptBehaviour* olderTie = Make<TestScriptBehaviour>("olderTie");
    TestScriptBehaviour* newerTie = Make<TestScriptBehaviour>("newerTie"); // more negative id
    // The two ties keep the default order, which has to fall between -5 and 10 for the expected
    // result.
    late->executionOrder = 10;
    early->executionOrder = -5;
    AwakeFromLoadQueue queue;
    for (TestScriptBehaviour* b : {late, early, olderTie, newerTie})
        queue.Add(*b);
    queue.AwakeFromLoad(0);
    EXPECT_EQ(AwokenNames(), (std::vector<std::string>{"early", "olderTie", "newerTie", "late"}));
}

TEST_F(AwakeQueue, PersistentOrderIsAscendingIDAndDestroyedItemsAreSkipped)
{
    TestComponent* first = Make<TestComponent>("first");
    TestComponent* second = Make<TestComponent>("second"); // lower id
    TestComponent* doomed = Make<TestComponent>("doomed");
    AwakeFromLoadQueue queue;
    queue.Add(*first);
    queue.Add(*doomed);
    queue.Add(*second);
    // The fixture must forget the object before it is destroyed, or TearDown would destroy it
    // again and AwokenNames would read a dead pointer.
    made.erase(std::find(made.begin(), made.end(), doomed));
    labels.erase(doomed);
    Object::DestroyAndUnregister(doomed);
    // Ids fall as objects are made, so ascending id puts second ahead of first, although first was
    // queued earlier.
    queue.PersistentManagerAwakeFromLoad(1);
    EXPECT_EQ(AwokenNames(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(AwakeQueue, RegistersObjectsMadeOnALoadingThread)
{
    // An object produced in this mode cannot be found by its id 9000 until the queue registers it,
    // as the two lookups below show.
    Object* loaded = Object::Produce(TestComponent::kClassID, 9000, kMemBaseObject, CreateFromLoadingThread);
    AwakeFromLoadQueue queue;
    queue.Add(*loaded);
    EXPECT_EQ(Object::FindLoadedObject(9000), nullptr);
    queue.RegisterObjectInstanceIDs();
    EXPECT_EQ(Object::FindLoadedObject(9000), loaded);
    queue.Clear();
    EXPECT_TRUE(queue.Items(AwakeFromLoadQueue::kGameObjectAndComponentBucket).empty());
    // Clear empties the queue but leaves the object alive, and it is not in made, so the test
    // destroys it.
    Object::DestroyAndUnregister(loaded);
}
} // namespace
} // namespace Tarne
