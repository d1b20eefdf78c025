// One 0.02 s update of a system holding 100,000 particles (gravity, a constant force and a constant
// extra velocity, no emission) beside a plain structure-of-arrays loop doing the same arithmetic:
// gravity and force into velocity, the extra velocity, ageing and integration. Goal: at most 1.3
// times the plain loop. Also: emitting 5,000 particles a step into an empty system of cap 100,000.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Tarne
{
namespace
{
constexpr int kParticles = 100000;
constexpr float kStep = 0.02f;
const Vector3f kForce(0.5f, 0.0f, 0.25f);
const Vector3f kExtra(0.0f, 0.1f, 0.0f);

void StartObjectModelOnce()
{
    static const bool s_Started = TestSupport::StartObjectModel(&RegisterParticleSystemClasses);
    (void)s_Started;
}

ParticleSystem* MakeUpdatingSystem()
{
    StartObjectModelOnce();
    ParticleSystem* system = CreateObject<ParticleSystem>();
    system->Reset();
    system->emissionModule.enabled = false;
    system->initialModule.gravityModifier = 1.0f;
    system->initialModule.maxNumParticles = kParticles;
    system->initialModule.startLifetime.scalar = 1.0e6f;
    system->forceModule->enabled = true;
    system->forceModule->x.scalar = kForce.x;
    system->forceModule->y.scalar = kForce.y;
    system->forceModule->z.scalar = kForce.z;
    system->velocityModule->enabled = true;
    system->velocityModule->x.scalar = kExtra.x;
    system->velocityModule->y.scalar = kExtra.y;
    system->velocityModule->z.scalar = kExtra.z;
    system->GetState().playing = true;
    system->GetState().proceduralInvalid = true;
    system->StartBatch(kParticles, 0, 0.0f, kStep, 0);
    return system;
}

void ParticleSystemUpdate(benchmark::State& state)
{
    ParticleSystem* system = MakeUpdatingSystem();
    if (system->GetParticleCount() != kParticles)
        state.SkipWithError("the system did not start its particles");
    for (auto _ : state)
    {
        system->Update(system->GetParticles(), kStep, false, false, 0);
        benchmark::DoNotOptimize(system->GetParticles().position.data());
    }
    Object::DestroyAndUnregister(system);
}
BENCHMARK(ParticleSystemUpdate)->Unit(benchmark::kMicrosecond);

// The same arithmetic over plain arrays.
void PlainArraysUpdate(benchmark::State& state)
{
    std::vector<Vector3f> position(kParticles, Vector3f(0, 0, 0)), velocity(kParticles, Vector3f(0, 0, 1)),
        extra(kParticles, Vector3f(0, 0, 0));
    std::vector<float> lifetime(kParticles, 1.0e6f);
    const Vector3f gravity(0.0f, -9.81f, 0.0f);
    for (auto _ : state)
    {
        const Vector3f dv = (gravity + kForce) * kStep;
        int count = kParticles;
        for (int i = 0; i < count; ++i)
        {
            velocity[i] += dv;
            extra[i] = kExtra;
            lifetime[i] -= kStep;
        }
        for (int i = 0; i < count;)
        {
            if (lifetime[i] < 0.0f)
            {
                --count;
                position[i] = position[count];
                velocity[i] = velocity[count];
                lifetime[i] = lifetime[count];
            }
            else
                ++i;
        }
        for (int i = 0; i < count; ++i)
            position[i] += (velocity[i] + extra[i]) * kStep;
        benchmark::DoNotOptimize(position.data());
    }
}
BENCHMARK(PlainArraysUpdate)->Unit(benchmark::kMicrosecond);

// Twenty steps of 5,000 new particles each, from empty storage to the cap.
void EmitIntoEmptySystem(benchmark::State& state)
{
    StartObjectModelOnce();
    for (auto _ : state)
    {
        state.PauseTiming();
        ParticleSystem* system = CreateObject<ParticleSystem>();
        system->Reset();
        system->initialModule.maxNumParticles = kParticles;
        system->initialModule.startLifetime.scalar = 100.0f;
        system->shapeModule.enabled = false;
        system->GetState().playing = true;
        state.ResumeTiming();
        for (int step = 0; step < 20; ++step)
            system->StartBatch(5000, 5000, 0.0f, kStep, 0);
        state.PauseTiming();
        if (system->GetParticleCount() != kParticles)
            state.SkipWithError("the system did not reach its cap");
        Object::DestroyAndUnregister(system);
        state.ResumeTiming();
    }
}
BENCHMARK(EmitIntoEmptySystem)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
