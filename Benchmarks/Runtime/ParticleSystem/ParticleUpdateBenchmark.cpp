// One 0.02 s update of a system holding 100,000 particles (gravity, a constant force and a constant
// extra velocity, no emission) beside a plain structure-of-arrays loop doing the same arithmetic:
// gravity and force into velocity, the extra velocity, ageing and integration. Goal: at most 1.3
// times the plain loop. The same update with per-particle curves and random values (force and
// extra velocity each a random blend of two curves on every axis, particles of spread ages) beside
// a plain loop making the same curve reads with the same random streams; goal: at most 2 times it.
// Also: emitting 5,000 particles a step into an empty system of cap 100,000 (20 steps to the cap),
// beside a plain loop appending the same particles' values to empty arrays; goal: at most 2 times.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/ParticleSystem/ForceModule.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/VelocityModule.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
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

// Random between a rising and a falling curve, each of three keys (the cached two-cubic form).
void SetTwoCurves(MinMaxCurve& curve, float scale)
{
    curve.minMaxState = kMinMaxTwoCurves;
    curve.scalar = scale;
    curve.minCurve = AnimationCurve();
    curve.minCurve.AddKey(0.0f, 0.0f);
    curve.minCurve.AddKey(0.5f, 0.25f);
    curve.minCurve.AddKey(1.0f, 1.0f);
    curve.maxCurve = AnimationCurve();
    curve.maxCurve.AddKey(0.0f, 1.0f);
    curve.maxCurve.AddKey(0.4f, 0.5f);
    curve.maxCurve.AddKey(1.0f, -0.5f);
    curve.BuildCaches();
}

constexpr float kCurveLifetime = 1000.0f;

ParticleSystem* MakeCurveSystem()
{
    ParticleSystem* system = MakeUpdatingSystem();
    for (MinMaxCurve* curve : {&system->forceModule->x, &system->forceModule->y, &system->forceModule->z})
        SetTwoCurves(*curve, 0.5f);
    for (MinMaxCurve* curve : {&system->velocityModule->x, &system->velocityModule->y, &system->velocityModule->z})
        SetTwoCurves(*curve, 0.1f);
    // Ages spread over the lifetime, so the reads land on both segments of every curve; no particle
    // dies within a run.
    ParticleArrays& particles = system->GetParticles();
    ParticleRandom random(7);
    for (int i = 0; i < particles.GetCount(); ++i)
    {
        particles.startLifetime[i] = kCurveLifetime;
        particles.lifetime[i] = kCurveLifetime * (0.1f + 0.9f * random.NextFloat());
    }
    return system;
}

void ParticleSystemUpdateCurves(benchmark::State& state)
{
    ParticleSystem* system = MakeCurveSystem();
    if (system->GetParticleCount() != kParticles || !system->forceModule->x.isOptimized)
        state.SkipWithError("the system did not start its particles on cached curves");
    for (auto _ : state)
    {
        system->Update(system->GetParticles(), kStep, false, false, 0);
        benchmark::DoNotOptimize(system->GetParticles().position.data());
    }
    Object::DestroyAndUnregister(system);
}
BENCHMARK(ParticleSystemUpdateCurves)->Unit(benchmark::kMicrosecond);

float Blend(const MinMaxCurve& curve, float t, float r)
{
    return (1.0f - r) * curve.minCache.Evaluate(t) + r * curve.maxCache.Evaluate(t);
}

Vector3f BlendAxes(const MinMaxCurve* const axes[3], float t, uint32_t seed, uint32_t offset)
{
    ParticleRandom stream = ParticleRandom::ForParticle(seed, offset);
    float r[3];
    for (float& value : r)
        value = stream.NextFloat();
    return Vector3f(Blend(*axes[0], t, r[0]), Blend(*axes[1], t, r[1]), Blend(*axes[2], t, r[2]));
}

// The same curve reads over plain arrays: per particle its normalised age, its random stream for
// each module and the two cached curves of every axis.
void PlainArraysCurveUpdate(benchmark::State& state)
{
    ParticleSystem* system = MakeCurveSystem();
    const ParticleArrays& particles = system->GetParticles();
    std::vector<Vector3f> position(kParticles, Vector3f(0, 0, 0)), velocity(kParticles, Vector3f(0, 0, 1)),
        extra(kParticles);
    std::vector<float> lifetime(particles.lifetime.data(), particles.lifetime.data() + kParticles);
    std::vector<float> startLifetime(kParticles, kCurveLifetime);
    std::vector<uint32_t> seed(particles.seed.data(), particles.seed.data() + kParticles);
    const MinMaxCurve* force[3] = {&system->forceModule->x, &system->forceModule->y, &system->forceModule->z};
    const MinMaxCurve* extraVelocity[3] = {&system->velocityModule->x, &system->velocityModule->y,
                                           &system->velocityModule->z};
    const Vector3f gravity(0.0f, -9.81f, 0.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < kParticles; ++i)
        {
            const float t = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            velocity[i] += (gravity + BlendAxes(force, t, seed[i], ForceModule::kRandomOffset)) * kStep;
            extra[i] = BlendAxes(extraVelocity, t, seed[i], VelocityModule::kRandomOffset);
            lifetime[i] -= kStep;
        }
        for (int i = 0; i < kParticles; ++i)
            position[i] += (velocity[i] + extra[i]) * kStep;
        benchmark::DoNotOptimize(position.data());
    }
    Object::DestroyAndUnregister(system);
}
BENCHMARK(PlainArraysCurveUpdate)->Unit(benchmark::kMicrosecond);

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

// The values the emission writes for each new particle (position, direction, zero extra velocity,
// lifetimes, size, rotation, colour and seed, drawn from one random stream), appended to empty
// arrays in the same twenty steps.
struct AppendedParticles
{
    std::vector<Vector3f> position, velocity, extra;
    std::vector<float> lifetime, startLifetime, size, rotation;
    std::vector<ColorRGBA32> color;
    std::vector<uint32_t> seed;
};

void PlainAppendLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Made and freed outside the timing, as the system is.
        state.PauseTiming();
        auto arrays = std::make_unique<AppendedParticles>();
        AppendedParticles& a = *arrays;
        state.ResumeTiming();
        ParticleRandom random(1);
        for (int step = 0; step < 20; ++step)
            for (int k = 0; k < 5000; ++k)
            {
                const uint32_t u = random.NextUInt();
                const float age = (float(k) / 5000.0f) * kStep;
                a.position.push_back(Vector3f(0, 0, age * 5.0f));
                a.velocity.push_back(Vector3f(0, 0, 5.0f));
                a.extra.push_back(Vector3f(0, 0, 0));
                a.lifetime.push_back(100.0f - age);
                a.startLifetime.push_back(100.0f);
                a.size.push_back(1.0f);
                a.rotation.push_back(0.0f);
                a.color.push_back(ColorRGBA32(255, 255, 255, uint8_t(ParticleRandom::ToByte(u))));
                a.seed.push_back(random.NextUInt());
            }
        benchmark::DoNotOptimize(a.position.data());
        benchmark::DoNotOptimize(a.seed.data());
        state.PauseTiming();
        arrays.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PlainAppendLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
