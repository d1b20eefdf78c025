/*
 * Implements the test doubles and starts the object model once for the whole test program. A gtest
 * environment registers the test classes, builds the model and installs the component rules before
 * the first test, and undoes this after the last. The doubles report what happens to them in one
 * shared EventLog, which nothing here clears, so a test that compares it has to empty it first.
 * The fake persistent manager and the game object helpers let tests make and destroy objects
 * without files or the real destroy rules.
 */
#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/BaseClasses/TransferOverrides.h"

#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tarne::TestSupport
{
// The log is created on first use and returned by reference, so callers can both read and clear
// it.
std::vector<std::string>& EventLog()
{
    static std::vector<std::string> log;
    return log;
}

std::string ObjectLabel(const Object& object)
{
    // A detached component would answer its class name: use its id to tell them apart.
    const Component* component = dynamic_cast<const Component*>(&object);
    const std::string name = component != nullptr && component->GetGameObjectPtr() == nullptr ? "" : object.GetName();
    return name.empty() ? std::to_string(object.GetInstanceID()) : name;
}

namespace
{
// A negative mode leaves the last part out: an object named Hero gives "awake:Hero:1" with mode 1
// and "update:Hero" without one.
void Record(const std::string& what, const Object& object, int mode = -1)
{
    EventLog().push_back(what + ":" + ObjectLabel(object) + (mode >= 0 ? ":" + std::to_string(mode) : ""));
}

void TestComponentMessage(Object* receiver, int messageID, MessageData&)
{
    // The cast is valid because the handler is registered for TestComponent's class id alone.
    TestComponent& c = *static_cast<TestComponent*>(receiver);
    // Logged before the hook runs, so entries caused by the hook come after the message itself.
    EventLog().push_back(std::string("message:") + GetMessageHandler().GetMessageName(messageID));
    if (c.onMessage)
        c.onMessage(c, messageID);
}

// The generic script handler: disabled behaviours get no messages marked for enabled ones only.
void ScriptMessage(Object* receiver, int messageID, MessageData&)
{
    TestScriptBehaviour& b = *static_cast<TestScriptBehaviour*>(receiver);
    const MessageRecord message = GetMessageHandler().GetMessage(messageID);
    // Both conditions are needed: a disabled behaviour still gets messages that do not carry the
    // option.
    if (!b.GetEnabled() && (message.options & MessageIdentifier::kDontSendToDisabled))
        return;
    EventLog().push_back(std::string("script:") + message.messageName);
}
// Accepts every message, which leaves the filtering to ScriptMessage.
bool ScriptCanHandle(Object*, int) { return true; }

// The component rules sit above the object model; this stands in for their adding of a Transform.
Component* AddComponentDirectly(GameObject& gameObject, int classID)
{
    Component* c = static_cast<Component*>(Object::Produce(classID, 0, kMemBaseObject, CreateNormal));
    // Defaults are set before the component is attached, so the game object receives it already
    // initialised.
    c->Reset();
    gameObject.AddComponentInternal(c);
    return c;
}
// Kept in static storage because its address stays installed from SetUp to TearDown.
const ComponentRulesHooks s_ComponentRules = {&AddComponentDirectly, nullptr};

// Passed to StartObjectModel as a callback, so these classes are registered as part of start-up.
void RegisterTestClasses()
{
    RegisterClassCallbacks<TestObject>();
    RegisterClassCallbacks<TestComponent, &TestComponent::InitializeClass>();
    RegisterClassCallbacks<TestTransformListener, &TestTransformListener::InitializeClass>();
    RegisterClassCallbacks<TestReferencer>();
    RegisterClassCallbacks<TestCamera, &TestCamera::InitializeClass, nullptr, &TestCamera::CleanupClass>();
    RegisterClassCallbacks<TestTexture2D>();
    RegisterClassCallbacks<TestRigidbody, &TestRigidbody::InitializeClass, nullptr, &TestRigidbody::CleanupClass>();
    RegisterClassCallbacks<TestClass156>();
    RegisterClassCallbacks<TestScriptBehaviour, &TestScriptBehaviour::InitializeClass, nullptr,
                           &TestScriptBehaviour::CleanupClass>();
}
} // namespace

void TestComponent::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnLayersChanged, &TestComponentMessage, 0);
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnDidAddComponent, &TestComponentMessage, 2);
}
// The message is registered with an int payload, which is what the handler reads with GetInt; the
// two have to agree.
void TestTransformListener::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<TestTransformListener*>(receiver)->masks.push_back(data.GetInt()); },
        kMessageInt);
}

void TestReferencer::AwakeFromLoad(int mode) { Record("awake", *this, mode); }
// The base class fields go first and the order of the calls is the stored order, so moving a line
// changes the data layout.
template <class TransferFunction>
void TestReferencer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(target, "target");
    transfer.Transfer(other, "other");
    transfer.Transfer(value, "value");
}
TARNE_IMPLEMENT_TRANSFERS(TestReferencer)

void TestComponent::AwakeFromLoad(int mode) { Record("awake", *this, mode); }
void TestComponent::Deactivate(int mode)
{
    Record("deactivate", *this, mode);
    if (onDeactivate)
        onDeactivate(*this);
}

void TestTexture2D::AwakeFromLoad(int mode) { Record("awake", *this, mode); }
void TestRigidbody::AwakeFromLoad(int mode) { Record("awake", *this, mode); }
void TestClass156::AwakeFromLoad(int mode) { Record("awake", *this, mode); }

void TestScriptBehaviour::InitializeClass()
{
    GetMessageHandler().RegisterAllMessagesHandler(kClassID, &ScriptMessage, &ScriptCanHandle);
}
void TestScriptBehaviour::AwakeFromLoad(int mode)
{
    // Recorded before the base class runs, so that entries caused by its awakening follow this
    // one.
    Record("awake", *this, mode);
    Super::AwakeFromLoad(mode);
}
void TestScriptBehaviour::Update()
{
    Record("update", *this);
    if (onUpdate)
        onUpdate(*this);
}
void TestScriptBehaviour::FixedUpdate() { Record("fixed", *this); }
void TestScriptBehaviour::LateUpdate()
{
    Record("late", *this);
    if (onLateUpdate)
        onLateUpdate(*this);
}
// Each manager needs its own list node, and the three share one execution order. The counter lets
// a test see how often joining was requested.
void TestScriptBehaviour::AddToManager()
{
    ++addCalls;
    GetBehaviourManager()->AddBehaviour(updateNode, executionOrder);
    GetFixedBehaviourManager()->AddBehaviour(fixedUpdateNode, executionOrder);
    GetLateBehaviourManager()->AddBehaviour(lateUpdateNode, executionOrder);
}
// Mirrors AddToManager: a node left linked would keep the behaviour in that manager's list.
void TestScriptBehaviour::RemoveFromManager()
{
    ++removeCalls;
    updateNode.Unlink();
    fixedUpdateNode.Unlink();
    lateUpdateNode.Unlink();
}

Object* FakePersistentManager::LoadObject(int instanceID)
{
    if (available.count(instanceID) == 0)
        return nullptr;
    // Counted only after the id was found, so requests for unknown ids leave the count unchanged.
    ++loads;
    Object* object = Object::Produce(TestObject::kClassID, instanceID, kMemBaseObject, CreateNormal);
    // The object is marked persistent before it awakens, as AwakeFromLoad may look at that state.
    Object::SetPersistent(object, true);
    object->AwakeFromLoad(1);
    return object;
}

Object* FakePersistentManager::LoadObjectThreaded(int instanceID)
{
    if (available.count(instanceID) == 0)
        return nullptr;
    ++loads;
    // The object is left unregistered, not persistent and not awakened, since the thread that
    // loads it does not integrate it.
    return Object::Produce(TestObject::kClassID, instanceID, kMemBaseObject, CreateFromLoadingThread);
}

GameObject* NewGameObject(const char* name, Transform** transform)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name);
    // The transform is added first and so has index 0. The result keeps the state Reset gives it;
    // nothing here activates it.
    Transform* t = CreateObject<Transform>();
    t->Reset();
    go->AddComponentInternal(t);
    if (transform != nullptr)
        *transform = t;
    return go;
}

void DestroyGameObject(GameObject* gameObject)
{
    // The game object is told before its components go, while its list is still complete.
    gameObject->WillDestroyGameObject();
    while (gameObject->GetComponentCount() > 0)
    {
        // Components are taken from the end, so the transform that NewGameObject added first is
        // destroyed last. The pointer is read before the entry is removed and the component
        // destroyed after that, so the list never refers to a deleted component.
        Component* c = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
        gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
        Object::DestroyAndUnregister(c);
    }
    Object::DestroyAndUnregister(gameObject);
}

namespace
{
class ObjectModelEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(StartObjectModel(&RegisterTestClasses));
        SetComponentRulesHooks(&s_ComponentRules);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the hooks go before the model they work on.
        SetComponentRulesHooks(nullptr);
        StopObjectModel();
    }
};

// The initialiser is what matters here: it registers the environment before main runs the tests.
// gtest takes ownership, so the object is not deleted here.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ObjectModelEnvironment);
} // namespace
} // namespace Tarne::TestSupport
