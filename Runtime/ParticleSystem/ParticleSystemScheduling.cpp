// The process-wide list of playing systems and the frame's update: every system is pre-updated on
// the main thread and then updated as one job. Group A (systems with a raycast budget) is waited
// for before BeginUpdateAll returns; group B runs on until SyncJobs.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Utilities/JobScheduler.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Every listed system knows its own slot through m_PlayingIndex, so entries move only in
// AddToPlayingList and RemoveFromPlayingList. A group of -1 means there is nothing to wait for.
struct PlayingList
{
    PlayingList() { systems.reserve(32); }
    std::vector<ParticleSystem*> systems;
    bool jobsInFlight = false;
    int groupA = -1;
    int groupB = -1;
    float frameDeltaTime = 0.0f;
};

PlayingList& GetPlayingList()
{
    static PlayingList s_List;
    return s_List;
}

void* UpdateJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    // The job receives nothing but the system pointer, so its time step and ray budget must be
    // stored in the system before it is submitted.
    system.Update(system.GetParticles(), system.jobDeltaTime, false, false, system.rayBudget);
    return nullptr;
}

// Submits one job per system into a fresh group; without a scheduler or a free group the systems
// update here, on the main thread.
int SubmitGroup(const std::vector<ParticleSystem*>& systems)
{
    JobScheduler* scheduler = JobScheduler::Get();
    const int group = scheduler != nullptr ? scheduler->BeginGroup(static_cast<int>(systems.size())) : -1;
    for (ParticleSystem* system : systems)
        if (group < 0 || !scheduler->SubmitJob(group, &UpdateJob, system, nullptr))
            UpdateJob(system);
    // Stays -1 when every system was updated inline, which turns the later wait into a no-op.
    return group;
}

// Takes the group by reference and resets it, so a second wait on the same member returns at once.
void WaitForGroup(int& group)
{
    if (group >= 0)
        JobScheduler::Get()->WaitForGroup(group);
    group = -1;
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::GetPlayingSystems()
{
    return GetPlayingList().systems;
}

void ParticleSystem::AddToPlayingList()
{
    if (m_PlayingIndex >= 0)
        return;
    std::vector<ParticleSystem*>& systems = GetPlayingList().systems;
    m_PlayingIndex = static_cast<int>(systems.size());
    systems.push_back(this);
}

// Removes in constant time by moving the last system into the freed slot: from A, B, C, D,
// removing B puts D in slot 1 and sets D's index to 1. List order is not kept.
void ParticleSystem::RemoveFromPlayingList()
{
    if (m_PlayingIndex < 0)
        return;
    std::vector<ParticleSystem*>& systems = GetPlayingList().systems;
    ParticleSystem* last = systems.back();
    systems[static_cast<size_t>(m_PlayingIndex)] = last;
    last->m_PlayingIndex = m_PlayingIndex;
    systems.pop_back();
    // Has to come last: when this system is itself the last entry, the move above has just
    // rewritten its own index.
    m_PlayingIndex = -1;
}

void ParticleSystem::BeginUpdateAll()
{
    const TimeManager* clock = GetTimeManager();
    BeginUpdateAll(clock != nullptr ? clock->GetDeltaTime() : 0.0f);
}

void ParticleSystem::BeginUpdateAll(float dt)
{
    PlayingList& list = GetPlayingList();
    list.frameDeltaTime = dt;
    if (dt < 0.0001f)
        return;
    // A system that leaves moves the last one into its slot, which is then looked at.
    for (size_t i = 0; i < list.systems.size();)
    {
        ParticleSystem* system = list.systems[i];
        GameObject* go = system->GetGameObjectPtr();
        if (go == nullptr || !go->IsActiveInHierarchy())
        {
            system->RemoveFromPlayingList();
            continue;
        }
        // While this is set, RaiseSubEmitterEvent queues events instead of writing to the child,
        // which another job may be updating.
        system->m_State->inJobUpdate = true;
        system->PreUpdate(dt, false);
        ++i;
    }
    list.jobsInFlight = true;
    // Runs after every PreUpdate and before any job is submitted, because it reads the particle
    // counts and its result decides the group each system goes into.
    DistributeRaycastBudget();
    std::vector<ParticleSystem*> raycasting, others;
    for (ParticleSystem* system : list.systems)
    {
        system->jobDeltaTime = dt;
        (system->rayBudget > 0 ? raycasting : others).push_back(system);
    }
    list.groupA = SubmitGroup(raycasting);
    // Group B is submitted only after this wait, so jobs of the two groups never overlap.
    WaitForGroup(list.groupA);
    list.groupB = SubmitGroup(others);
}

void ParticleSystem::SyncJobs()
{
    PlayingList& list = GetPlayingList();
    if (!list.jobsInFlight)
        return;
    // EndUpdate can deliver particles into other systems, so no job may still be running when the
    // loop below starts.
    WaitForGroup(list.groupB);
    if (list.frameDeltaTime < 0.0001f)
        return;
    // Cleared first: delivery may start children playing, and a system ending its update may ask
    // for the jobs again.
    list.jobsInFlight = false;
    // The size is read again on every pass, since a child that starts playing is appended to the
    // list during the loop.
    for (size_t i = 0; i < list.systems.size(); ++i)
    {
        list.systems[i]->EndUpdate();
        list.systems[i]->m_State->inJobUpdate = false;
    }
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    std::vector<ParticleSystem*>& systems = GetPlayingList().systems;
    for (size_t i = 0; i < systems.size();)
    {
        ParticleSystem* system = systems[i];
        const ParticleSystemRunState& state = *system->m_State;
        // Sub-emitter children have stopEmitting set, so they leave here once their last particle
        // is gone; EmitIntoSubEmitter lists them again when new particles arrive.
        if (system->GetParticleCount() == 0 && state.playing && state.stopEmitting)
        {
            system->m_State->playing = false;
            system->RemoveFromPlayingList();
            continue;
        }
        ++i;
    }
}

void ParticleSystem::DistributeRaycastBudget()
{
    const QualitySettings* quality = GetQualitySettings();
    DistributeRaycastBudget(quality != nullptr ? quality->GetCurrentLevel().particleRaycastBudget : 0);
}

// Shares the budget in two passes. With 100 rays and systems of 10, 50 and 80 particles, the share
// is 33 and the first pass gives 10, 33 and 33. The 24 rays left then go out in list order, 17 to
// the second and 7 to the third, for 10, 50 and 40.
void ParticleSystem::DistributeRaycastBudget(int budget)
{
    std::vector<ParticleSystem*>& systems = GetPlayingList().systems;
    std::vector<ParticleSystem*> counting;
    for (ParticleSystem* system : systems)
    {
        const CollisionModule& collision = *system->collisionModule;
        if (collision.quality != system->lastCollisionQuality)
        {
            // A period of 4 skips four distributions and allows rays on the fifth: the countdown
            // runs 4, 3, 2, 1, 0 and then starts again at 4. With a period of 0 no distribution is
            // skipped.
            system->collisionSkipPeriod = system->collisionSkipCountdown = collision.quality == 2 ? 4 : 0;
            system->lastCollisionQuality = collision.quality;
        }
        system->rayBudget = 0;
        const bool uses = system->IsActive() && collision.enabled && collision.type == 1 &&
                          system->collisionSkipCountdown == 0;
        if (uses)
        {
            // These systems get one ray per particle and take nothing from the shared budget.
            if (collision.quality <= 0)
                system->rayBudget = system->GetParticleCount();
            else
                counting.push_back(system);
        }
    }
    if (!counting.empty())
    {
        const int share = std::max(0, budget / static_cast<int>(counting.size()));
        for (ParticleSystem* system : counting)
        {
            system->rayBudget = std::min(share, system->GetParticleCount());
            // The clamp also turns a negative budget into 0, so the second pass cannot take rays
            // away.
            budget = std::max(0, budget - system->rayBudget);
        }
        for (ParticleSystem* system : counting)
        {
            const int more = std::min(system->GetParticleCount() - system->rayBudget, budget);
            system->rayBudget += more;
            budget -= more;
        }
    }
    for (ParticleSystem* system : systems)
        system->collisionSkipCountdown =
            system->collisionSkipCountdown > 0 ? system->collisionSkipCountdown - 1 : system->collisionSkipPeriod;
}
} // namespace Tarne
