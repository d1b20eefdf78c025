#pragma once
// The particle tests share one start-up (engine, physics and particle classes) and a fixture that
// makes game objects carrying particle systems. Without a time manager the fixed step is 0.02 s.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne::TestSupport
{
class ParticleFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    // An active game object with a transform at position and a particle system that does not
    // play on awake, fixed seed 7, no shape.
    ParticleSystem* MakeSystem(const Vector3f& position = Vector3f(0, 0, 0), const char* name = "System");
    // A constant emission rate and lifetime, start speed and looping as given.
    static void SetUpEmission(ParticleSystem& system, float rate, float lifetime, float speed = 1.0f);
    // Runs the whole frame path: BeginUpdateAll, EndUpdateAll.
    static void Frame(float dt);

    std::vector<GameObject*> objects;
};

// One particle at rest per position, unturned, of the size and colour, seed its slot, 10 s to live.
void FillParticles(ParticleArrays& particles, const std::vector<Vector3f>& positions, float size, ColorRGBA32 color);

// Updates the system through one direct update (pre-update, update, end) on this thread.
void UpdateDirectly(ParticleSystem& system, float dt);

// Records the "OnParticleCollision" messages its game object receives and the object each carried.
class ParticleMessageRecorder : public Component
{
public:
    static constexpr std::string_view kClassName = "ParticleMessageRecorder";
    static constexpr int kClassID = 202;
    using Super = Component;

    ParticleMessageRecorder(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();

    std::vector<Object*> arguments;
};
} // namespace Tarne::TestSupport
