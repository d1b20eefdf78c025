#include "Runtime/BaseClasses/DelayedCallManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TimeSource.h"
#include "Runtime/BaseClasses/TransferOverrides.h"

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
const TimeSource* s_TimeSource = nullptr;

double CurrentTime() { return s_TimeSource != nullptr ? s_TimeSource->GetCurTime() : 0.0; }
int CurrentFrame() { return s_TimeSource != nullptr ? s_TimeSource->GetFrameCount() : 0; }
} // namespace

void SetTimeSource(const TimeSource* source) { s_TimeSource = source; }
const TimeSource* GetTimeSource() { return s_TimeSource; }

DelayedCallManager* GetDelayedCallManager()
{
    return dynamic_pptr_cast<DelayedCallManager>(GetManagerContext().FindManager(ManagerContext::kDelayedCallManager));
}

DelayedCallManager::~DelayedCallManager() { ClearAll(); }

template <class TransferFunction>
void DelayedCallManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(DelayedCallManager)

void DelayedCallManager::CallDelayed(Callback callback, Object* object, float delay, void* userData, float repeatRate,
                                     CleanupCallback cleanup, int mode)
{
    // A NaN time would break the set's time order (and hold back calls that are due): NaN counts
    // as 0, for the delay and for the repeat rate.
    if (std::isnan(delay))
        delay = 0.0f;
    if (std::isnan(repeatRate))
        repeatRate = 0.0f;
    Entry entry;
    // A delay of 0 sorts a single call before the calls that fall due now. A repeating call keeps
    // its start as the base of its period, or its first run would be followed by a backlog.
    const bool repeat = repeatRate != 0.0f;
    entry.time = CurrentTime() + (delay == 0.0f ? (repeat ? 0.0 : -1.0) : static_cast<double>(delay));
    entry.frame = (mode & kWaitForNextFrame) ? CurrentFrame() + 1 : -1;
    entry.repeatRate = repeatRate;
    entry.repeat = repeat;
    entry.userData = userData;
    entry.callback = callback;
    entry.cleanup = cleanup;
    entry.object = object != nullptr ? object->GetInstanceID() : 0;
    entry.mode = mode;
    entry.timeStamp = m_UpdateCounter;
    entry.lastRunUpdate = m_UpdateCounter - 1;
    entry.runsInUpdate = 0;
    m_Callbacks.insert(entry);
}

void DelayedCallManager::RemoveEntry(Container::iterator it)
{
    if (m_NextIterator == it)
        ++m_NextIterator;
    const CleanupCallback cleanup = it->cleanup;
    void* const userData = it->userData;
    m_Callbacks.erase(it);
    if (cleanup != nullptr && userData != nullptr)
        cleanup(userData);
}

template <class Matches>
void DelayedCallManager::CancelMatching(Matches&& matches)
{
    // Unlinked first and cleaned up afterwards: a clean-up may change the set.
    std::vector<Entry> cancelled;
    for (auto it = m_Callbacks.begin(); it != m_Callbacks.end();)
    {
        auto next = std::next(it);
        if (matches(*it))
        {
            if (m_NextIterator == it)
                m_NextIterator = next;
            cancelled.push_back(*it);
            m_Callbacks.erase(it);
        }
        it = next;
    }
    for (const Entry& entry : cancelled)
        if (entry.cleanup != nullptr && entry.userData != nullptr)
            entry.cleanup(entry.userData);
}

void DelayedCallManager::CancelCallDelayed(Object* object, Callback callback, ShouldCancel shouldCancel, void* userData)
{
    const int id = object != nullptr ? object->GetInstanceID() : 0;
    CancelMatching([&](const Entry& e) {
        return e.object == id && e.callback == callback && (shouldCancel == nullptr || shouldCancel(e.userData, userData));
    });
}

void DelayedCallManager::CancelCallDelayed2(Object* object, Callback first, Callback second)
{
    const int id = object != nullptr ? object->GetInstanceID() : 0;
    CancelMatching([&](const Entry& e) { return e.object == id && (e.callback == first || e.callback == second); });
}

void DelayedCallManager::Update(int modeMask)
{
    const double now = CurrentTime();
    const int frame = CurrentFrame();
    ++m_UpdateCounter;

    m_NextIterator = m_Callbacks.begin();
    while (m_NextIterator != m_Callbacks.end())
    {
        const Container::iterator it = m_NextIterator;
        if (it->time > now)
            break;
        ++m_NextIterator;
        if ((it->mode & modeMask) == 0 || it->timeStamp == m_UpdateCounter || it->frame > frame)
            continue;

        Object* object = Object::FindLoadedObject(it->object);
        if (object == nullptr)
        {
            RemoveEntry(it);
            continue;
        }
        const Callback callback = it->callback;
        void* const userData = it->userData;
        if (it->repeat)
        {
            Entry copy = *it;
            copy.time += copy.repeatRate;
            if (copy.mode & kWaitForNextFrame)
                copy.frame = frame + 1;
            copy.runsInUpdate = copy.lastRunUpdate == m_UpdateCounter ? copy.runsInUpdate + 1 : 1;
            copy.lastRunUpdate = m_UpdateCounter;
            if (copy.runsInUpdate >= kMaxRepeatsPerUpdate)
                copy.timeStamp = m_UpdateCounter; // held back until the next update
            m_Callbacks.erase(it);
            // Met again in this update when it sorts after the walk's position and is still due.
            m_Callbacks.insert(copy);
            callback(object, userData);
        }
        else
        {
            const CleanupCallback cleanup = it->cleanup;
            m_Callbacks.erase(it);
            callback(object, userData);
            if (cleanup != nullptr && userData != nullptr)
                cleanup(userData);
        }
    }
    m_NextIterator = m_Callbacks.end();
}

void DelayedCallManager::ClearAll()
{
    // Moved out first: a clean-up may call back into the manager.
    Container pending;
    pending.swap(m_Callbacks);
    m_NextIterator = m_Callbacks.end();
    for (const Entry& entry : pending)
        if (entry.cleanup != nullptr && entry.userData != nullptr)
            entry.cleanup(entry.userData);
}
} // namespace Tarne
