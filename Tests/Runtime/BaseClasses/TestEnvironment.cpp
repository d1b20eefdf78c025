#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include "Runtime/BaseClasses/RegisterAllClasses.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
Object* FakePersistentManager::LoadObject(int instanceID)
{
    if (available.count(instanceID) == 0)
        return nullptr;
    ++loads;
    Object* object = Object::Produce(TestObject::kClassID, instanceID, kMemBaseObjectLabel, CreateNormal);
    Object::SetPersistent(object, true);
    object->AwakeFromLoad(1);
    return object;
}

Object* FakePersistentManager::LoadObjectThreaded(int instanceID)
{
    if (available.count(instanceID) == 0)
        return nullptr;
    ++loads;
    return Object::Produce(TestObject::kClassID, instanceID, kMemBaseObjectLabel, CreateFromLoadingThread);
}

namespace
{
class ObjectModelEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        RegisterClassCallbacks<TestObject>();
        ASSERT_TRUE(ClassRegistry::InitializeClasses());
        ClassRegistry::CallInitializeCallbacks();
        ClassRegistry::CallPostInitializeCallbacks();
    }
    void TearDown() override { ClassRegistry::CleanupClasses(); }
};

const ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new ObjectModelEnvironment);
} // namespace
} // namespace Tarne::TestSupport
