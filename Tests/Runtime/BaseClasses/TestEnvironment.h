#pragma once
// The object-model tests share one start-up: the engine classes plus the test doubles below are
// registered, the registry and the message table are built and the class callbacks have run.
// Each test cleans up the objects it makes.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/PersistentObjectServices.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// What the doubles did, in order ("awake:<label>:<mode>", "deactivate:<label>", "update:<label>" ...);
// the label is the object's name, or its instance id when it has none.
std::vector<std::string>& EventLog();
std::string ObjectLabel(const Object& object);

// A concrete class outside the engine table, derived from EditorExtension.
class TestObject : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "TestObject";
    static constexpr int kClassID = 200;
    using Super = EditorExtension;
    TestObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int mode) override
    {
        ++awakeCalls;
        lastAwakeMode = mode;
    }
    int awakeCalls = 0;
    int lastAwakeMode = -1;
};

// Records its life; handles "OnLayersChanged" and "OnDidAddComponent" natively.
class TestComponent : public Component
{
public:
    static constexpr std::string_view kClassName = "TestComponent";
    static constexpr int kClassID = 201;
    using Super = Component;
    TestComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();

    void AwakeFromLoad(int mode) override;
    void Deactivate(int mode) override;
    uint32_t GetSupportedMessages() override { return supportedMessages; }
    void SupportedMessagesChanged(uint32_t mask) override { lastMaskSeen = mask; }
    void WillDestroyComponent() override { willDestroy = true; }

    uint32_t supportedMessages = 0;
    uint32_t lastMaskSeen = 0;
    bool willDestroy = false;
    std::function<void(TestComponent&, int messageID)> onMessage;
    std::function<void(TestComponent&)> onDeactivate;
};

// Handles "OnTransformChanged" and keeps the masks it was sent.
class TestTransformListener : public Component
{
public:
    static constexpr std::string_view kClassName = "TestTransformListener";
    static constexpr int kClassID = 202;
    using Super = Component;
    TestTransformListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();

    std::vector<int> masks;
};

// Holds references and a value through its transfer routine, and records its awakening.
class TestReferencer : public Component
{
public:
    static constexpr std::string_view kClassName = "TestReferencer";
    static constexpr int kClassID = 203;
    using Super = Component;
    TestReferencer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int mode) override;
    TARNE_DECLARE_TRANSFERS();

    PPtr<Object> target;
    PPtr<Object> other;
    int32_t value = 0;
};

class TestCamera : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "Camera";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;
    TestCamera(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass() {}
    static void CleanupClass() {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// Abstract chain for the asset bucket.
class TestTexture : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "Texture";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;
    TestTexture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
};
class TestTexture2D : public TestTexture
{
public:
    static constexpr std::string_view kClassName = "Texture2D";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = TestTexture;
    TestTexture2D(MemLabelId label, ObjectCreationMode mode) : TestTexture(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int mode) override;
};

class TestRigidbody : public Component
{
public:
    static constexpr std::string_view kClassName = "Rigidbody";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;
    TestRigidbody(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass() {}
    static void CleanupClass() {}
    void AwakeFromLoad(int mode) override;
};

class TestClass156 : public Component
{
public:
    static constexpr std::string_view kClassName = "TestClass156";
    static constexpr int kClassID = 156;
    using Super = Component;
    TestClass156(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int mode) override;
};

// Stands in for the script behaviour: joins the update, fixed and late managers under its
// execution order and forwards script messages through the generic handler.
class TestScriptBehaviour : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "MonoBehaviour";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;
    TestScriptBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool IsScriptBacked() const override { return true; }
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(int mode) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    int executionOrder = 0;
    int addCalls = 0;
    int removeCalls = 0;
    std::function<void(TestScriptBehaviour&)> onUpdate;
    std::function<void(TestScriptBehaviour&)> onLateUpdate;
    BehaviourListNode updateNode{this};
    BehaviourListNode fixedUpdateNode{this};
    BehaviourListNode lateUpdateNode{this};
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
    void MakeObjectUnpersistent(int instanceID, int destroying) override { unpersisted.emplace(instanceID, destroying); }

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

// A fresh component of class T added to the game object.
template <class T>
T* AddNewComponent(GameObject* go)
{
    T* c = CreateObject<T>();
    go->AddComponentInternal(c);
    return c;
}

// A game object with a transform, named, not yet active.
GameObject* NewGameObject(const char* name, Transform** transform = nullptr);
// Destroys a game object and its components the way the destroy rules will: components first.
void DestroyGameObject(GameObject* gameObject);
} // namespace Tarne::TestSupport
