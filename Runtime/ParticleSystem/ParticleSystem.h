#pragma once
// A cloud of particles and the sixteen modules that decide how they are born, move, change and
// die. One system's update runs as one job (ParticleSystemScheduling.cpp) and touches only its own
// particles, run state and modules; everything reaching other systems (sub-emitter hand-off,
// pending particles) happens on the main thread in PreUpdate and EndUpdate.
//
// Spaces: with "moveWithTransform" particles live in emitter space (no scale), else in world
// space. Times are seconds; the cycle time runs 0..lengthInSec.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/ParticleSystem/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/CollisionModule.h"
#include "Runtime/ParticleSystem/ColorModules.h"
#include "Runtime/ParticleSystem/EmissionModule.h"
#include "Runtime/ParticleSystem/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/ForceModule.h"
#include "Runtime/ParticleSystem/InitialModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleRendererAccess.h"
#include "Runtime/ParticleSystem/ParticleStepKernels.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"
#include "Runtime/ParticleSystem/RotationModules.h"
#include "Runtime/ParticleSystem/ShapeModule.h"
#include "Runtime/ParticleSystem/SizeModules.h"
#include "Runtime/ParticleSystem/SubModule.h"
#include "Runtime/ParticleSystem/UVModule.h"
#include "Runtime/ParticleSystem/VelocityModule.h"

#include <memory>
#include <vector>

namespace Tarne
{
// What the renderer gets per particle.
struct ParticleRenderValues
{
    ColorRGBA32* colors = nullptr;
    float* sizes = nullptr;
    // Allocated by EvaluateRenderValues when the sheet animation needs it (capacity floats).
    float* frames = nullptr;
    int capacity = 0;
};

class ParticleSystem : public Component
{
public:
    static constexpr std::string_view kClassName = "ParticleSystem";
    static constexpr int kClassID = EngineClassID(kClassName);
    // The most simulation steps one update takes.
    static constexpr int kMaxStepsPerUpdate = 10000;
    using Super = Component;

    ParticleSystem(MemLabelId memLabel, ObjectCreationMode mode);
    ~ParticleSystem() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(int awakeMode) override;
    // The reset hook: the system gets its renderer.
    void Reset() override { EnsureRenderer(); }
    void Deactivate(int deactivateMode) override;
    TARNE_DECLARE_TRANSFERS();

    void EnsureRenderer();
    void Play(bool autoPrewarm = true);
    void Clear(bool finishUpdate);
    bool IsPlaying() const { return m_State->playing; }

    // --- One update (ParticleSystem.cpp)
    void PreUpdate(float dt, bool fixed);
    void Update(ParticleArrays& particles, float dt, bool fixed, bool procedural, int rayBudget);
    void EndUpdate();
    void MergePending();
    void Step(ParticleArrays& particles, int fromIndex, float dt);
    void StartBatch(int n, int spread, float t1, float dt, int stepsLeft);
    // Starts [from, count) of target (the main or the pending storage).
    void StartNewParticles(ParticleArrays& target, EmissionState& emissionState, const Vector3f& emitterVelocity,
                           const Matrix4x4f& matrix, int from, float dt, float t1, int spread, int stepsLeft);
    void UpdateBounds(const ParticleArrays& particles);
    static float GetStepSize(bool fixed, float dt);
    void AdvanceTime(float step);
    // Ends particle index: death events first, then the last particle moves into the slot.
    void KillParticle(ParticleArrays& particles, int index, int& count);

    // --- Renderer services
    ParticleArrays& GetParticles() { return m_Particles; }
    const ParticleArrays& GetParticles() const { return m_Particles; }
    ParticleArrays& GetPendingParticles() { return m_PendingParticles; }
    int GetParticleCount() const { return m_Particles.GetCount(); }
    void EvaluateRenderValues(const ParticleArrays& particles, ParticleRenderValues& out, int first, int end) const;
    void GetSheetTiles(int& x, int& y) const;
    ParticleRendererValues GetRendererValues() const;

    // --- Scheduling (ParticleSystemScheduling.cpp)
    // Frame delta time from the time manager.
    static void BeginUpdateAll();
    static void BeginUpdateAll(float dt);
    static void EndUpdateAll();
    static void SyncJobs();
    // The budget of the current quality level; the second form takes it as given.
    static void DistributeRaycastBudget();
    static void DistributeRaycastBudget(int budget);
    static const std::vector<ParticleSystem*>& GetPlayingSystems();
    void AddToPlayingList();
    void RemoveFromPlayingList();
    int GetPlayingIndex() const { return m_PlayingIndex; }

    // --- Sub-emitters (ParticleSystemSubEmitters.cpp)
    int BuildSubEmitterData();
    int EstimateParticleCount(float dt, bool fixed) const;
    void RaiseSubEmitterEvent(const ParticleArrays& particles, int type, int index, int particle, float t0, float dt,
                              float length);
    void ProcessSubEmitterEvents();
    static void EmitIntoSubEmitter(ParticleSystem& child, const SubEmitterEvent& event, bool toPending);

    // --- Simulation on demand (ParticleSystemSimulate.cpp)
    void Simulate(float t, bool restart);
    void UpdateWithTime(float t, bool fixed, bool procedural);
    bool PrepareSimulate(float t, float& simulated);
    void AutoPrewarm();
    bool IsProcedural() const;
    bool SupportsProcedural() const;
    void Cull();
    void ResumeAfterCull();
    void CullIfInvisible();
    void AddReplayRecord(float t1, float step, int n, int spread);
    void RegenerateProcedural();
    // The longest lifetime chain through this system's sub-emitters from base; every system is
    // visited once per search, so chains that come back to a system end there.
    float GetLongestSubEmitterChain(float base, std::vector<const ParticleSystem*>& visited) const;

    ParticleSystemSettings& GetSettings() { return *m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return *m_Settings; }
    ParticleSystemRunState& GetState() { return *m_State; }
    const ParticleSystemRunState& GetState() const { return *m_State; }
    // Reseeds the two module generators (load and restart).
    void ResetSeeds();

    InitialModule initialModule;
    ShapeModule shapeModule;
    EmissionModule emissionModule;
    std::unique_ptr<SizeModule> sizeModule;
    std::unique_ptr<RotationModule> rotationModule;
    std::unique_ptr<ColorModule> colorModule;
    std::unique_ptr<UVModule> uvModule;
    std::unique_ptr<VelocityModule> velocityModule;
    std::unique_ptr<ForceModule> forceModule;
    std::unique_ptr<ExternalForcesModule> externalForcesModule;
    std::unique_ptr<ClampVelocityModule> clampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> sizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> rotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> colorBySpeedModule;
    std::unique_ptr<CollisionModule> collisionModule;
    std::unique_ptr<SubModule> subModule;

    float jobDeltaTime = 1.0f;
    int lastCollisionQuality = 0;
    int collisionSkipPeriod = 0;
    int collisionSkipCountdown = 0;
    int rayBudget = 0;

private:
    void StepPreSimulation(ParticleArrays& particles, int fromIndex, int toIndex, float dt);
    // True when StepPreSimulation's enabled modules would add the same vectors to every particle.
    bool GetUniformStepChanges(float dt, UniformStepChanges& changes) const;
    void UpdateSteps(float step, bool procedural);
    void CheckModulesConsistency();
    Transform* GetTransformPtr() const;

    ParticleArrays m_Particles;
    ParticleArrays m_PendingParticles;
    std::unique_ptr<ParticleSystemSettings> m_Settings;
    std::unique_ptr<ParticleSystemRunState> m_State;
    int m_PlayingIndex = -1;
};
} // namespace Tarne
