#include "Runtime/Mono/PendingScriptReferences.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptFieldTransferHelpers.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
thread_local PendingScriptReferences* t_Collector = nullptr;
} // namespace

PendingScriptReferences::Collecting::Collecting(PendingScriptReferences& collector) : m_Outer(t_Collector)
{
    t_Collector = &collector;
}

PendingScriptReferences::Collecting::~Collecting() { t_Collector = m_Outer; }

void PendingScriptReferences::Defer(ScriptingObjectPtr holder, MonoClassField* field, int32_t element, int instanceID,
                                    ScriptingClassPtr referenceClass)
{
    if (t_Collector == nullptr || holder == nullptr || instanceID == 0)
        return;
    t_Collector->m_Slots.push_back(Slot{Scripting::NewGCHandle(holder), field, element, instanceID, referenceClass});
}

void PendingScriptReferences::Resolve()
{
    // Taken out first: a load or wake started from here may read or destroy the owner.
    std::vector<Slot> slots;
    slots.swap(m_Slots);
    for (const Slot& slot : slots)
    {
        // A behaviour of the same batch that has not woken yet gets its instance now.
        if (auto* behaviour = dynamic_pptr_cast<MonoBehaviour>(Object::FindObjectInIDMap(slot.instanceID)))
            behaviour->BindPendingInstance();
        ScriptingObjectPtr target = ScriptFields::ResolveManagedReference(slot.instanceID, slot.referenceClass, false);
        if (target == nullptr)
            continue;
        ScriptingObjectPtr holder = Scripting::GetGCHandleTarget(slot.holder);
        // A slot the owner's script filled meanwhile keeps its value.
        if (slot.element < 0)
        {
            if (ScriptFields::GetFieldObject(holder, slot.field) == nullptr)
                ScriptFields::SetFieldObject(holder, slot.field, target);
            continue;
        }
        MonoArray* array = reinterpret_cast<MonoArray*>(holder);
        if (static_cast<uintptr_t>(slot.element) < mono_array_length(array) &&
            mono_array_get(array, MonoObject*, slot.element) == nullptr)
            mono_array_setref(array, slot.element, target);
    }
    Release(slots);
}

void PendingScriptReferences::Clear() { Release(m_Slots); }

void PendingScriptReferences::Release(std::vector<Slot>& slots)
{
    for (const Slot& slot : slots)
        Scripting::FreeGCHandle(slot.holder);
    slots.clear();
}
} // namespace Tarne
