/*
 * Turns batches of platform touch events into per-frame records held in a fixed table of slots.
 * UpdateTouches merges events into the frame now open, then ProcessTouchesForFrame completes that
 * frame and advances the counter. The readers then report the slots stamped with the frame just
 * closed. The stamp on each slot, compared with the counter, decides whether an event starts a new
 * record, adds to the current one or lets the slot go.
 */
#include "Classes/TouchInput.h"

#include "Classes/DeviceOrientation.h"
#include "Classes/MotionSensors.h"
#include "Classes/MouseEmulation.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ScriptPlatform.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <atomic>

namespace Tarne
{
namespace
{
struct TouchSlot
{
    TouchRecord record;
    uint64_t touch = 0;     // the platform touch followed; 0 when the slot is free
    uint32_t frameStamp = 0; // frame counter of the last update
    float timestamp = 0.0f;  // platform touch clock of the last event
    int32_t pendingPhase = 0; // 0 none, else an end phase shown in the next frame
};

struct TouchTable
{
    TouchSlot slots[kTouchSlotCount];
    // Read by the accelerometer thread to tell frames apart.
    std::atomic<uint32_t> frame{1};
};

TouchTable& Table()
{
    static TouchTable table;
    return table;
}

bool IsEnded(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

// Makes all slots free with stamp 0, which is below any running frame number. The finger id is the
// slot's index and is set again here because the assignment wipes it.
void ResetSlots()
{
    TouchTable& table = Table();
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        TouchSlot& slot = table.slots[i];
        slot = TouchSlot{};
        slot.record.fingerId = i;
        slot.record.phase = kTouchCanceled;
    }
}

// Starts a new frame's record. Position, stamp and timestamp are kept, since the caller still
// needs the old timestamp to work out the time step.
void ResetMotion(TouchSlot& slot, int32_t phase)
{
    slot.record.positionDelta[0] = slot.record.positionDelta[1] = 0.0f;
    slot.record.deltaTime = 0.0f;
    slot.record.tapCount = 0;
    slot.record.phase = phase;
    slot.pendingPhase = 0;
}

// Gives the slot that follows this touch, else claims the first free one, else null. A slot whose
// end is pending or was recorded in this frame is passed over, so that later events cannot
// overwrite the end. The touch must not be 0, as that marks a free slot.
TouchSlot* FindSlot(uint64_t touch, uint32_t frame)
{
    TouchTable& table = Table();
    for (TouchSlot& slot : table.slots)
        if (slot.touch == touch && !IsEnded(slot.pendingPhase) && !(slot.frameStamp == frame && IsEnded(slot.record.phase)))
            return &slot;
    for (TouchSlot& slot : table.slots)
        if (slot.touch == 0)
        {
            slot.touch = touch;
            return &slot;
        }
    return nullptr;
}

// A begin or the first event of a frame starts a fresh record; later events in the same frame only
// change its phase. For example, a tap that begins and ends in frame 7 shows as began in 7 with
// the end pending. ProcessTouchesForFrame turns that into the ended phase in frame 8, and the
// first UpdateTouches in frame 9 frees the slot.
void MergePhase(TouchSlot& slot, const PlatformTouch& t, uint32_t frame)
{
    const int32_t p = t.phase;
    if (p == kTouchBegan)
    {
        slot.timestamp = static_cast<float>(t.timestamp);
        ResetMotion(slot, p);
    }
    else if (slot.frameStamp < frame)
        ResetMotion(slot, p);
    else if (IsEnded(p))
    {
        // Began and ended between two frames: the begin shows now, the end in the next frame.
        if (slot.record.phase == kTouchBegan)
            slot.pendingPhase = p;
        else
            slot.record.phase = p;
    }
    else if (p == kTouchMoved && slot.record.phase == kTouchStationary)
        slot.record.phase = kTouchMoved;
}

bool Contains(std::span<const uint64_t> ids, uint64_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The index-th slot of the frame just closed, or null.
const TouchSlot* FrameTouch(int index)
{
    TouchTable& table = Table();
    // The counter has moved on by the time records are read: with the counter at 8, the readable
    // frame is 7. Before the first pass this gives 0, the stamp of unused slots, which the test
    // for a followed touch keeps out.
    const uint32_t closed = table.frame.load(std::memory_order_relaxed) - 1;
    // Goes up only for slots that pass both earlier tests, so the index counts reported touches
    // and not slots.
    int seen = 0;
    for (const TouchSlot& slot : table.slots)
        if (slot.touch != 0 && slot.frameStamp == closed && seen++ == index)
            return &slot;
    return nullptr;
}
} // namespace

void InitTouches()
{
    Table().frame.store(1, std::memory_order_relaxed);
    ResetSlots();
    ClearAccelerationEvents();
}

void ResetTouches()
{
    ResetSlots();
    ClearAccelerationEvents();
    StopOrientationNotifications();
}

void ViewPointToScreenPixels(float x, float y, const TouchView& view, float& px, float& py)
{
    int width = 0;
    int height = 0;
    PlayerGetScreenSize(&width, &height);
    const float screenW = width > 0 ? static_cast<float>(width) : view.width;
    const float screenH = height > 0 ? static_cast<float>(height) : view.height;
    // Scales points to pixels and turns y upward. In a 320 x 480 view on a 640 x 960 screen, the
    // point (80, 120) becomes (160, 720). A view without a size gives 0 instead of dividing by
    // zero.
    px = view.width > 0.0f ? x / view.width * screenW : 0.0f;
    py = view.height > 0.0f ? screenH * (1.0f - y / view.height) : 0.0f;
}

void UpdateTouches(std::span<const PlatformTouch> touches, std::span<const uint64_t> allTouches, const TouchView& view)
{
    TouchTable& table = Table();
    const uint32_t frame = table.frame.load(std::memory_order_relaxed);

    // An ended slot is kept through the frame that reports it and freed only once the counter has
    // passed its stamp. This must come before the events are merged, so that new touches can claim
    // those slots.
    for (TouchSlot& slot : table.slots)
        if (slot.frameStamp < frame && IsEnded(slot.record.phase))
            slot.touch = 0;

    for (const PlatformTouch& t : touches)
    {
        if (t.id == 0)
            continue;
        TouchSlot* slot = FindSlot(t.id, frame);
        if (slot == nullptr)
            continue; // all sixteen taken: ignored until one frees
        MergePhase(*slot, t, frame);

        float current[2];
        float previous[2];
        ViewPointToScreenPixels(t.location[0], t.location[1], view, current[0], current[1]);
        ViewPointToScreenPixels(t.previousLocation[0], t.previousLocation[1], view, previous[0], previous[1]);
        slot->record.position[0] = current[0];
        slot->record.position[1] = current[1];
        // Added up, because several moves can arrive within one frame; MergePhase has zeroed the
        // sums at the frame's first event.
        slot->record.positionDelta[0] += current[0] - previous[0];
        slot->record.positionDelta[1] += current[1] - previous[1];
        slot->record.tapCount = t.tapCount;

        // For a begin, MergePhase has just stored this same time in the slot, so the step is zero
        // but for float rounding; a negative step counts as 0.
        const float dt = static_cast<float>(t.timestamp - static_cast<double>(slot->timestamp));
        slot->record.deltaTime += std::max(0.0f, dt);
        slot->frameStamp = frame;
        slot->timestamp = std::max(0.0f, static_cast<float>(t.timestamp));
        slot->record.deltaTime = std::max(0.0f, slot->record.deltaTime);
    }

    // A touch the platform dropped without an end.
    for (TouchSlot& slot : table.slots)
        if (slot.touch != 0 && !IsEnded(slot.record.phase) && !IsEnded(slot.pendingPhase) &&
            !Contains(allTouches, slot.touch))
        {
            slot.record.phase = kTouchCanceled;
            LogMessageEntry("Stale touch detected!", 0, __FILE__, 249, kLogModeError, 0, 0);
        }
}

void ProcessTouchesForFrame()
{
    TouchTable& table = Table();
    const uint32_t frame = table.frame.load(std::memory_order_relaxed);
    for (TouchSlot& slot : table.slots)
    {
        // Left alone are slots that already had an event in this frame, free slots, and ended ones
        // waiting to be freed.
        if (slot.frameStamp >= frame || slot.touch == 0 || IsEnded(slot.record.phase))
            continue;
        if (IsEnded(slot.pendingPhase))
        {
            slot.record.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
        }
        else
            slot.record.phase = kTouchStationary;
        slot.record.positionDelta[0] = slot.record.positionDelta[1] = 0.0f;
        // The stamp makes a finger without events count as a touch of this frame; without it a
        // resting finger would drop out of GetTouchCount.
        slot.frameStamp = frame;
    }
    // From here on GetTouchCount and GetTouchRecord describe the frame just completed, and new
    // events belong to the next one.
    table.frame.store(frame + 1, std::memory_order_relaxed);
    // The desktop player's mouse is the host's own; a touch screen's fingers stay touches there.
    if (!IsShellDesktopPlayer())
        SimulateMouseFromTouches();
}

// Looks at the table as it stands now, including events merged since the last pass, whereas
// GetTouchCount covers the closed frame and counts touches that ended in it. A touch with its end
// still pending counts as active.
int GetActiveTouchCount()
{
    int count = 0;
    for (const TouchSlot& slot : Table().slots)
        if (slot.touch != 0 && !IsEnded(slot.record.phase))
            ++count;
    return count;
}

int GetTouchCount()
{
    TouchTable& table = Table();
    const uint32_t closed = table.frame.load(std::memory_order_relaxed) - 1;
    int count = 0;
    for (const TouchSlot& slot : table.slots)
        if (slot.touch != 0 && slot.frameStamp == closed)
            ++count;
    return count;
}

bool GetTouchRecord(int index, TouchRecord& record)
{
    if (index < 0)
        return false;
    const TouchSlot* slot = FrameTouch(index);
    if (slot == nullptr)
        return false;
    record = slot->record;
    return true;
}

uint32_t GetTouchFrameCounter()
{
    return Table().frame.load(std::memory_order_relaxed);
}
} // namespace Tarne
