// Feeds arbitrary bytes to the binary read of a particle system (its settings, the sixteen
// modules with their curves, gradients and bursts), then plays it for a few steps with every
// module it kept and evaluates what a renderer would ask for, so that a stored value the read
// lets through (a count, a tile number, a curve without keys, a NaN) is caught by the sanitizers.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
void RegisterClasses()
{
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterPhysicsClasses();
    RegisterParticleSystemClasses();
}

std::string Written(ParticleSystem& system)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(system, bytes);
    return std::string(bytes.begin(), bytes.end());
}

void UseCurves(MinMaxCurve& curve, int16_t state)
{
    curve.minMaxState = state;
    curve.maxCurve.AddKey(0.0f, 0.25f);
    curve.maxCurve.AddKey(0.6f, 1.0f);
    curve.minCurve.AddKey(0.0f, 0.0f);
    curve.minCurve.AddKey(1.0f, 0.5f);
}

void FillModules(ParticleSystem& system)
{
    system.emissionModule.data.burstSlots = 2;
    system.emissionModule.data.burstTime[1] = 0.5f;
    UseCurves(system.initialModule.startSpeed, 2);
    UseCurves(system.initialModule.startSize, 3);
    system.initialModule.gravityModifier = 0.5f;
    system.sizeModule->enabled = true;
    UseCurves(system.sizeModule->curve, 1);
    system.forceModule->enabled = true;
    UseCurves(system.forceModule->y, 2);
    system.forceModule->randomizePerFrame = true;
    system.velocityModule->enabled = true;
    UseCurves(system.velocityModule->x, 1);
    system.clampVelocityModule->enabled = true;
    system.rotationModule->enabled = true;
    system.colorModule->enabled = true;
    system.uvModule->enabled = true;
    system.uvModule->tilesX = 4;
    system.uvModule->tilesY = 2;
    system.sizeBySpeedModule->enabled = true;
    system.rotationBySpeedModule->enabled = true;
    system.colorBySpeedModule->enabled = true;
}

void WriteSeeds(const std::string& folder)
{
    int index = 0;
    for (bool modules : {false, true})
        for (int shape : {0, 4})
        {
            ParticleSystem* system = CreateObject<ParticleSystem>();
            system->Reset();
            system->shapeModule.type = shape;
            if (modules)
                FillModules(*system);
            FuzzSupport::WriteSeed(folder, index++, Written(*system));
            Object::DestroyAndUnregister(system);
        }
}

void Exercise(ParticleSystem& system)
{
    system.initialModule.maxNumParticles = std::min(system.initialModule.maxNumParticles, 2000);
    system.GetState().playing = true;
    system.GetState().proceduralInvalid = true;
    for (float dt : {0.02f, 0.1f, 0.5f})
    {
        system.Update(system.GetParticles(), dt, false, false, 0);
        system.MergePending();
    }
    const ParticleArrays& particles = system.GetParticles();
    const int count = particles.GetCount();
    Check(count <= system.initialModule.maxNumParticles);
    std::vector<ColorRGBA32> colors(count);
    std::vector<float> sizes(count);
    ParticleRenderValues values;
    values.colors = colors.data();
    values.sizes = sizes.data();
    values.capacity = count;
    system.EvaluateRenderValues(particles, values, 0, count);
    if (values.frames != nullptr)
        TARNE_FREE(kMemParticles, values.frames);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ExecuteRuntimeInitializeCallbacks();
    if (!InitializeEngineClasses(&RegisterClasses))
        __builtin_trap();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    ParticleSystem* system = CreateObject<ParticleSystem>();
    ReadObjectFromVector(*system, bytes);
    system->AwakeFromLoad(0);
    // What was read writes again and reads back.
    std::vector<uint8_t> written;
    WriteObjectToVector(*system, written);
    Exercise(*system);
    ParticleSystem* second = CreateObject<ParticleSystem>();
    ReadObjectFromVector(*second, written);
    Exercise(*second);
    Object::DestroyAndUnregister(second);
    Object::DestroyAndUnregister(system);
    return 0;
}
