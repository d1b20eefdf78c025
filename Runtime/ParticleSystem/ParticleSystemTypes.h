#pragma once
// The serialized settings and the runtime record of one particle system, and the records its
// update keeps for sub-emitters and for the procedural mode.

#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/VoxelPlaneCache.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class ParticleSystem;

inline Matrix4x4f IdentityMatrix4x4()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f; // at least 0.1
    float startDelay = 0.0f;  // at least 0
    float speed = 1.0f;       // at least 0
    uint32_t randomSeed = 0;  // 0: an automatic seed from the process-wide counter
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles live in emitter space and move with the transform.
    bool moveWithTransform = true;

    void Clamp()
    {
        lengthInSec = lengthInSec >= 0.1f ? lengthInSec : 0.1f;
        startDelay = startDelay >= 0.0f ? startDelay : 0.0f;
        speed = speed >= 0.0f ? speed : 0.0f;
    }
};

// The emission phase: spacing = 1 / particles per step (1 when fewer than 0.0001), fraction the
// phase of the next particle.
struct EmissionState
{
    float spacing = 0.0f;
    float fraction = 0.0f;
};

// What EmissionModule::Emit reads: the rate curve and the four burst slots.
struct EmissionData
{
    int type = 0; // 0 per second of cycle time, other values per unit of distance moved
    MinMaxCurve rate;
    uint16_t burstCount[4] = {30, 30, 30, 30};
    float burstTime[4] = {0, 0, 0, 0};
    uint8_t burstSlots = 0; // 0..4
};

struct SubEmitterData
{
    EmissionData emission;
    ParticleSystem* system = nullptr;
    // Birth sub-emitters only.
    float lifetimeMultiplier = 1.0f;
    float startDelay = 0.0f;
    float lengthInSec = 0.0f; // 3.4028235e38 for a looping child
};

enum SubEmitterType : int
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
};

struct SubEmitterEvent
{
    EmissionState emissionState;
    Vector3f position; // world space
    Vector3f velocity;
    int type = 0;
    int index = 0; // within its type's list
    int count = 0;
    int timedCount = 0;
    float dt = 0.0f;
    float startTime = 0.0f;
    float age = 0.0f; // grown by every later step
};

struct EmitReplayRecord
{
    float time = 0.0f; // cycle time at the end of the emitting step
    float age = 0.0f;
    float phase = 0.0f;
    float interval = 0.0f;
    int count = 0;
    int spread = 0;
    int reserved = 0;
};

struct ParticleSystemRunState
{
    float accumulatedDt = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    int rayBudget = 0;
    // The first particle of the next budgeted raycast.
    int nextRayIndex = 0;
    // Type-0 collision planes, between BuildPlanes and FreePlanes of one update.
    std::vector<CollisionPlane> collisionPlanes;
    bool isSubEmitter = false;
    bool inJobUpdate = false;
    bool supportsProcedural = true;
    bool proceduralInvalid = false;
    bool culled = false;
    double cullTime = 0.0;
    int loopCount = 0;
    Matrix4x4f localToWorld = IdentityMatrix4x4();
    Matrix4x4f worldToLocal = IdentityMatrix4x4();
    Vector3f emitterVelocity = Vector3f(0, 0, 0);
    Vector3f emitterScale = Vector3f(1, 1, 1);
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float maxSize = 0.0f;
    float time = 0.0f;
    std::vector<SubEmitterData> birthData, collisionData, deathData;
    std::vector<SubEmitterEvent> events; // capacity eventCapacity, rebuilt every job update
    int eventCapacity = 0;
    std::vector<EmitReplayRecord> emitReplay;
    EmissionState emissionState;
    // Wind zones sampled for this update: ten words each (position, direction, kind, radius,
    // strength, unused).
    std::vector<float> windZones;
    int windZoneCount = 0;
};
} // namespace Tarne
