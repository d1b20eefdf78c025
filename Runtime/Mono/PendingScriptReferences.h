#pragma once
// References a read could not resolve to a managed object yet. A script behaviour's managed object
// is its script instance, which exists only once the behaviour is bound on the main thread; a
// reference read on a loading thread to a behaviour of the same batch, or on the main thread to
// one whose script was not ready, finds none. The reading behaviour keeps each such slot and fills
// it when it wakes, binding the referenced behaviour's waiting instance first, so that its Awake
// sees every behaviour of the batch whatever the read and wake order.
//
// A slot holds a collector handle on the managed object that owns it (the script instance, a
// nested object, an array), so the object outlives the wait.

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class PendingScriptReferences
{
public:
    PendingScriptReferences() = default;
    ~PendingScriptReferences() { Clear(); }
    PendingScriptReferences(const PendingScriptReferences&) = delete;
    PendingScriptReferences& operator=(const PendingScriptReferences&) = delete;

    // Fills every slot that is still null with the managed object of its instance id (of the
    // slot's class), then forgets them all. Main thread; resolving may load and wake other
    // objects, so the caller re-checks its own object afterwards.
    void Resolve();
    void Clear();

    // While alive, the unresolved references that reads on this thread meet are kept in
    // `collector`; nested reads collect into their own and restore the outer one.
    class Collecting
    {
    public:
        explicit Collecting(PendingScriptReferences& collector);
        ~Collecting();
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;

    private:
        PendingScriptReferences* m_Outer;
    };

    // A reference of the read running on this thread that resolved to no managed object: a field
    // of `holder`, or, with an element index of 0 or more, an element of the array `holder`.
    // Nothing is kept outside a collecting read.
    static void Defer(ScriptingObjectPtr holder, MonoClassField* field, int32_t element, int instanceID,
                      ScriptingClassPtr referenceClass);

private:
    struct Slot
    {
        uint32_t holder; // collector handle
        MonoClassField* field;
        int32_t element;
        int instanceID;
        ScriptingClassPtr referenceClass;
    };
    static void Release(std::vector<Slot>& slots);

    std::vector<Slot> m_Slots;
};
} // namespace Tarne
