/*
 * Starts the object model once for the test program and gives the tests their particle systems and
 * stepping helpers. A global GoogleTest environment runs the class registration before the first
 * test and stops the model after the last. In between, MakeSystem notes each game object it makes
 * in a list, and TearDown destroys what the list holds.
 */
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ObjectModelStartup.h"

namespace Tarne::TestSupport
{
void ParticleFixture::TearDown()
{
    // Jobs may still be working on particle arrays, so they are finished before the owners are
    // destroyed. The list check at the end catches a system that stayed registered and would leak
    // into the next test.
    ParticleSystem::SyncJobs();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyGameObjectAndComponents(*it);
    objects.clear();
    EXPECT_TRUE(ParticleSystem::GetPlayingSystems().empty());
}

ParticleSystem* ParticleFixture::MakeSystem(const Vector3f& position, const char* name)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name);
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    transform->SetPosition(position);
    ParticleSystem* system = CreateObject<ParticleSystem>();
    system->Reset();
    // Set after Reset, which would put the defaults back, and before the awake call below, which
    // could otherwise start the system.
    system->GetSettings().playOnAwake = false;
    system->GetSettings().randomSeed = 7;
    system->shapeModule.enabled = false;
    go->AddComponentInternal(system);
    go->Activate();
    system->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    objects.push_back(go);
    return system;
}

void ParticleFixture::SetUpEmission(ParticleSystem& system, float rate, float lifetime, float speed)
{
    // Writes just the scalar of each curve; a curve switched to another mode keeps that mode.
    system.emissionModule.data.rate.scalar = rate;
    system.initialModule.startLifetime.scalar = lifetime;
    system.initialModule.startSpeed.scalar = speed;
}

void ParticleFixture::Frame(float dt)
{
    ParticleSystem::BeginUpdateAll(dt);
    ParticleSystem::EndUpdateAll();
}

void FillParticles(ParticleArrays& p, const std::vector<Vector3f>& positions, float size, ColorRGBA32 color)
{
    const int n = int(positions.size());
    p.Resize(n);
    for (int i = 0; i < n; ++i)
    {
        p.position[i] = positions[size_t(i)];
        p.velocity[i] = p.extraVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = 0.0f;
        p.size[i] = size;
        p.color[i] = color;
        p.seed[i] = uint32_t(i);
        p.lifetime[i] = p.startLifetime[i] = 10.0f;
    }
}

void UpdateDirectly(ParticleSystem& system, float dt)
{
    // The three calls belong together in this order. They do not need the system to be in the
    // playing list, so a test can take it off and step it alone.
    system.PreUpdate(dt, false);
    system.Update(system.GetParticles(), dt, false, false, 0);
    system.EndUpdate();
}

void ParticleMessageRecorder::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnParticleCollision,
        [](Object* receiver, int, MessageData& data) {
            // The cast holds because the callback is registered for this class's own ID. The
            // object is kept as a plain pointer and is not owned.
            static_cast<ParticleMessageRecorder*>(receiver)->arguments.push_back(data.GetObject());
        },
        0);
}

namespace
{
void RegisterTestClasses()
{
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterPhysicsClasses();
    RegisterParticleSystemClasses();
    RegisterClassCallbacks<ParticleMessageRecorder, &ParticleMessageRecorder::InitializeClass>();
}

class ParticleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// Registered during static initialisation, ahead of the test run. GoogleTest takes ownership of
// the environment, so nothing here deletes it.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ParticleEnvironment);
} // namespace
} // namespace Tarne::TestSupport
