#pragma once
// Runs a function for an object later: after a delay, in the next frame, once or repeating, at
// the frame points its mode allows. A call names its object by instance id and is dropped (with
// its clean-up) when the object is gone. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"

#include <set>

namespace Tarne
{
class DelayedCallManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "DelayedCallManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    using Callback = void (*)(Object* object, void* userData);
    using CleanupCallback = void (*)(void* userData);
    using ShouldCancel = bool (*)(void* callUserData, void* cancelUserData);

    // Mode bits: the frame points at which a call may run.
    enum Mode : int
    {
        kAfterFixedUpdate = 1,   // after each fixed time step
        kAfterUpdate = 2,        // after the behaviours' Update and again after their LateUpdate
        kStartOfFrame = 4,       // at the start of the frame, before the fixed steps
        kWaitForNextFrame = 8,   // not a phase: never before the next frame
        kAfterLoadingLevel = 16, // right after a scene has been loaded
        kEndOfFrame = 32,        // after rendering
    };

    // A repeating call runs at most this many times in one update; the rest of a backlog (after a
    // long frame, or a rate too small to move the time) waits for the following updates.
    static constexpr int kMaxRepeatsPerUpdate = 100;

    DelayedCallManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}
    ~DelayedCallManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // No stored fields; the routine names the class's own "Base" node.
    TARNE_DECLARE_TRANSFERS();

    // Nothing runs now. A delay of exactly 0 makes the call due at once.
    void CallDelayed(Callback callback, Object* object, float delay, void* userData, float repeatRate,
                     CleanupCallback cleanup, int mode);
    void CancelCallDelayed(Object* object, Callback callback, ShouldCancel shouldCancel, void* userData);
    void CancelCallDelayed2(Object* object, Callback first, Callback second);
    void Update(int modeMask);
    void ClearAll();

    size_t GetCallCount() const { return m_Callbacks.size(); }

private:
    struct Entry
    {
        // Seconds on the game clock. A double: float rounding at large clock values would make
        // small repeat rates stop advancing the time.
        double time;
        int frame; // -1, or the first frame count at which the call may run
        double repeatRate;
        bool repeat;
        void* userData;
        Callback callback;
        CleanupCallback cleanup;
        int object;        // instance id
        int mode;
        int timeStamp;     // the update counter when the call was added
        int lastRunUpdate; // the update in which a repeating call last ran
        int runsInUpdate;  // its runs in that update

        bool operator<(const Entry& other) const { return time < other.time; }
    };
    // Equal times keep their insertion order: a multiset inserts after the equal elements.
    using Container = std::multiset<Entry>;

    void RemoveEntry(Container::iterator it);
    template <class Matches>
    void CancelMatching(Matches&& matches);

    Container m_Callbacks;
    Container::iterator m_NextIterator = m_Callbacks.end();
    int m_UpdateCounter = 0;
};

// The manager in its manager-context slot, or null.
DelayedCallManager* GetDelayedCallManager();
} // namespace Tarne
