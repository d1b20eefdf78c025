/*
 * Brings up the object model once for the whole test program and gives each physics test its own
 * manager, objects and message recorders. A static initialiser registers the environment, whose
 * SetUp registers the classes before the first test runs. For each test, the fixture then installs
 * a manager, MakeObject and Step build and advance the scene, and TearDown removes the objects
 * before the manager.
 */
#include "Tests/Runtime/Physics/PhysicsTestEnvironment.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"

#include "Tests/Support/ManagerTransfers.h"
#include "Tests/Support/TestRenderer.h"
#include "Tests/Support/ObjectModelStartup.h"

namespace Tarne::TestSupport
{
// Registers one callback for all seven physics messages. It captures nothing and finds its
// recorder through the receiver, then tells the payloads apart by data.type.
void PhysicsMessageRecorder::InitializeClass()
{
    const auto record = [](Object* receiver, int messageID, MessageData& data) {
        auto* recorder = static_cast<PhysicsMessageRecorder*>(receiver);
        Entry entry;
        entry.message = GetMessageHandler().GetMessageName(messageID);
        if (data.type == kMessageCollision)
        {
            // The record is copied because the message only lends a pointer, while tests read the
            // entry long after delivery.
            entry.report = *reinterpret_cast<ContactReport*>(data.data);
            entry.receiverSide = entry.report.receiverSide;
        }
        else if (data.type == kMessageControllerColliderHit)
            entry.hit = *reinterpret_cast<const ControllerHitRecord*>(data.data);
        else
            entry.argument = data.GetObject();
        recorder->entries.push_back(std::move(entry));
        if (recorder->react)
        {
            // Copied because a nested message may make entries grow and reallocate, which would
            // leave a reference to the last entry dangling.
            const PhysicsMessageRecorder::Entry last = recorder->entries.back(); // react may record more
            recorder->react(last);
        }
    };
    for (const MessageIdentifier* message : {&kOnTriggerEnter, &kOnTriggerExit, &kOnTriggerStay, &kOnCollisionEnter,
                                             &kOnCollisionExit, &kOnCollisionStay, &kOnControllerColliderHit})
        GetMessageHandler().RegisterMessageCallback(kClassID, *message, record, 0);
}

// Counts exact name matches over everything recorded since the object was made.
size_t PhysicsMessageRecorder::Count(const std::string& message) const
{
    size_t n = 0;
    for (const Entry& e : entries)
        n += e.message == message ? 1 : 0;
    return n;
}

std::vector<uint8_t> PhysicsManagerBytes(int iterations, float bounce, float sleep, int rows, bool raycastsHitTriggers)
{
    ByteBuilder b;
    // The order of the fields is the stored format. Gravity and the two zero integers of the
    // material reference take 20 bytes, so the bounce threshold follows at byte 20.
    b.Float(0).Float(-9.81f).Float(0).Int(0).Int(0);
    b.Float(bounce).Float(sleep).Float(0.14f).Float(7).Float(0.01f).Int(iterations);
    // The flag is a single byte, so padding is needed before the row count that follows.
    b.Byte(raycastsHitTriggers ? 1 : 0).Align();
    b.Int(rows);
    for (int i = 0; i < rows; ++i)
        b.Value<uint32_t>(i == 0 ? 0xFFFFFFFEu : 0xFFFFFFFFu);
    return b.bytes;
}

void PhysicsFixture::SetUp()
{
    manager = CreateObject<PhysicsManager>();
    ASSERT_NE(manager, nullptr);
    manager->Reset();
    // Installed before it wakes, so that code looking the manager up in the context during the
    // wake finds it.
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, manager);
    manager->AwakeFromLoad(0);
}

// A test that destroys one of the objects itself must also take it off the list, or it would be
// destroyed twice here. The context is cleared before the manager goes, so it never holds a
// dangling pointer.
void PhysicsFixture::TearDown()
{
    // Children first: a parent's destruction does not take them here.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyGameObjectAndComponents(*it);
    objects.clear();
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, nullptr);
    Object::DestroyAndUnregister(manager);
}

GameObject* PhysicsFixture::MakeObject(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name);
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    // Set after parenting, so the position means world space: a child placed at y = 5 under a
    // parent at y = 5 stays at 5 instead of ending at 10.
    transform->SetPosition(position);
    Add<PhysicsMessageRecorder>(go);
    // The recorder has to be on the object by now, because its supported messages decide which
    // physics messages the object takes.
    go->UpdateSupportedMessages();
    go->Activate();
    objects.push_back(go);
    return go;
}

void PhysicsFixture::Step(int steps)
{
    for (int i = 0; i < steps; ++i)
        manager->FixedUpdate();
}

namespace
{
void RegisterTestClasses()
{
    RegisterCameraClasses();
    RegisterMeshClasses();
    RegisterPhysicsClasses();
    RegisterClassCallbacks<TimeManager>(); // root motion reads the frame's delta time
    RegisterClassCallbacks<TestRenderer>(); // render bounds that colliders size themselves to
    // Passing InitializeClass here is what hooks up the recorder's message callbacks; without it
    // the entries would stay empty.
    RegisterClassCallbacks<PhysicsMessageRecorder, &PhysicsMessageRecorder::InitializeClass>();
}

class PhysicsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// The pointer exists only so that its initialiser runs before main. GoogleTest owns the
// environment and deletes it, so nothing here may.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new PhysicsEnvironment);
} // namespace
} // namespace Tarne::TestSupport
