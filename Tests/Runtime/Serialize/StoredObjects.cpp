/*
 * Gives the serialization tests an object whose fields and loading steps can be checked, and
 * starts the object model for the whole run. Classes are registered inside the callback handed to
 * StartObjectModel, and TearDown stops the model again after the last test.
 */
#include "Tests/Runtime/Serialize/StoredObjects.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
std::vector<int>& AwakeOrder()
{
    static std::vector<int> order;
    return order;
}

void StoredThing::AwakeFromLoad(int mode)
{
    awakeModes.push_back(mode);
    // This list is shared by all StoredThing objects and outlives a single test, so a test that
    // checks order must clear it first.
    AwakeOrder().push_back(GetInstanceID());
}

template <class TransferFunction>
void StoredThing::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(value, "m_Value");
    transfer.Transfer(text, "m_Text");
    transfer.Transfer(reference, "m_Reference");
    if constexpr (TransferFunction::IsReading())
    {
        // Has to follow the transfer of the reference above, because the instance id looked up is
        // the one just read.
        if (s_LoadsReferenceWhenReadThreaded && transfer.HasOption(TransferOptionThreadedLoad))
            Object::FindObjectNoLoadThreaded(reference.GetInstanceID());
    }
}
TARNE_IMPLEMENT_TRANSFERS(StoredThing)

namespace
{
class StoredObjectEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Text assets: the project builder's tests read files into them; the input manager: they
        // describe its axes.
        ASSERT_TRUE(StartObjectModel([] {
            RegisterClassCallbacks<StoredThing>();
            RegisterClassCallbacks<TextAsset>();
            RegisterClassCallbacks<InputManager, &InputManager::InitializeClass, nullptr, &InputManager::CleanupClass>();
        }));
    }
    void TearDown() override { StopObjectModel(); }
};

// GoogleTest takes ownership of the environment, so it is not deleted here.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new StoredObjectEnvironment);
} // namespace
} // namespace Tarne::TestSupport
