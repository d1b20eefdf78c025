#pragma once
// Script updates called from managed code: while the engine assembly is loaded, the Update,
// FixedUpdate and LateUpdate managers hand each run of consecutive script behaviours to a batch
// that crosses into the runtime once and lets the managed dispatcher call every behaviour's update
// delegate. The calls are those the behaviour itself would make, in the same order: a behaviour is
// taken only when its Start has run and it is active; one that leaves its list before its turn is
// not called; an exception is logged against the behaviour that threw and the run goes on with the
// next. Anything else (first frame, methods that are no Action) is left to the behaviour's own call.
// Main thread only; releasing slots may happen on any thread.
#include <cstdint>

namespace Tarne
{
class MonoBehaviour;

// A behaviour's delegate slots in the managed dispatcher, one per update method; valid only for the
// dispatcher start that made them.
struct ScriptUpdateSlots
{
    static constexpr int kMethods = 3; // the update, late-update and fixed-update method entries
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kNotDispatchable = -2;

    uint32_t generation = 0;
    int32_t slots[kMethods] = {kNone, kNone, kNone};
};

namespace ScriptUpdateDispatch
{
// After the engine assembly loads: finds the managed dispatcher and installs the batches on the
// behaviour managers. Without the dispatcher (an older engine assembly) every update stays a call
// of its own. Answers whether the batches are installed.
bool Start();
// Before the assembly goes: removes the batches and forgets every slot.
void Stop();
// The behaviour's instance goes: its delegates are dropped with the next run.
void ReleaseSlots(ScriptUpdateSlots& slots);
} // namespace ScriptUpdateDispatch
} // namespace Tarne
