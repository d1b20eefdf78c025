#pragma once
// The object-model tests share one start-up: the engine classes plus the test doubles below are
// registered, the registry is built and the class initialise callbacks have run. Each test cleans
// up the objects it makes.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/PersistentObjectServices.h"

#include <map>
#include <set>

namespace Tarne::TestSupport
{
// A concrete class outside the engine table, derived from EditorExtension.
class TestObject : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "TestObject";
    static constexpr int kClassID = 200;
    using Super = EditorExtension;
    TestObject(int label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int mode) override
    {
        ++awakeCalls;
        lastAwakeMode = mode;
    }
    int awakeCalls = 0;
    int lastAwakeMode = -1;
};

// A persistent manager double: "files" are a set of ids that can be loaded as TestObjects.
class FakePersistentManager : public PersistentObjectServices
{
public:
    Object* LoadObject(int instanceID) override;
    Object* LoadObjectThreaded(int instanceID) override;
    bool IsObjectAvailable(int instanceID) override
    {
        ++availabilityQueries;
        return available.count(instanceID) != 0;
    }
    void MakeObjectUnpersistent(int instanceID, int destroying) override
    {
        unpersisted.emplace(instanceID, destroying);
    }

    std::set<int> available;
    std::map<int, int> unpersisted;
    int loads = 0;
    int availabilityQueries = 0;
};

// Installs a FakePersistentManager for the scope.
struct ScopedPersistentManager
{
    ScopedPersistentManager() { SetPersistentObjectServices(&fake); }
    ~ScopedPersistentManager() { SetPersistentObjectServices(nullptr); }
    FakePersistentManager fake;
};
} // namespace Tarne::TestSupport
