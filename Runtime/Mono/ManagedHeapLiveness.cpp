#include "Runtime/Mono/ManagedHeapLiveness.h"

#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/profiler.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Tarne
{
namespace
{
// Blocks of static data by start address, each with the vtable it belongs to. Filled on whichever
// thread makes a class's statics; read by the walk on the main thread.
std::mutex s_StaticDataMutex;
std::unordered_map<const void*, MonoVTable*> s_StaticData;

void OnRootRegister(MonoProfiler*, const mono_byte* start, uintptr_t, MonoGCRootSource source, const void* key,
                    const char*)
{
    if (source != MONO_ROOT_SOURCE_STATIC || key == nullptr)
        return;
    std::lock_guard<std::mutex> lock(s_StaticDataMutex);
    s_StaticData[start] = static_cast<MonoVTable*>(const_cast<void*>(key));
}

void OnRootUnregister(MonoProfiler*, const mono_byte* start)
{
    std::lock_guard<std::mutex> lock(s_StaticDataMutex);
    s_StaticData.erase(start);
}

std::vector<MonoVTable*> StaticDataVTables()
{
    std::lock_guard<std::mutex> lock(s_StaticDataMutex);
    std::vector<MonoVTable*> vtables;
    vtables.reserve(s_StaticData.size());
    for (const auto& [start, vtable] : s_StaticData)
        vtables.push_back(vtable);
    return vtables;
}

MonoObject* ReadReference(const char* address)
{
    MonoObject* value = nullptr;
    std::memcpy(&value, address, sizeof value);
    return value;
}

bool IsStatic(MonoClassField* field)
{
    return (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0;
}

// Where a class's instances hold references. Offsets of a reference type count from the object's
// start; those of a value type from the start of its value (where it sits in place in a field, an
// array element or a box).
struct ClassLayout
{
    std::vector<uint32_t> references;
    bool isArray = false;
    bool elementIsReference = false; // arrays: elements are references
    const ClassLayout* element = nullptr; // arrays of value types
    uint32_t elementSize = 0;
    bool engineObject = false; // derives from the engine's managed object class

    bool HoldsReferences() const
    {
        return isArray ? elementIsReference || (element != nullptr && !element->references.empty())
                       : !references.empty();
    }
};

enum class FieldKind
{
    kNone,      // holds no reference
    kReference,
    kValue,     // a struct that may hold references
};

FieldKind KindOf(MonoType* type)
{
    if (mono_type_is_reference(type))
        return FieldKind::kReference;
    const int code = mono_type_get_type(type);
    if (code == MONO_TYPE_VALUETYPE || (code == MONO_TYPE_GENERICINST && mono_type_generic_inst_is_valuetype(type)))
    {
        MonoClass* klass = mono_class_from_mono_type(type);
        return klass != nullptr && !mono_class_is_enum(klass) ? FieldKind::kValue : FieldKind::kNone;
    }
    return FieldKind::kNone;
}

class MonoHeapWalk final : public ManagedHeapWalk
{
public:
    void Begin(int objectCount, Report report, void* userData) override
    {
        End();
        m_Report = report;
        m_UserData = userData;
        ScriptingManager* manager = GetScriptingManagerPtr();
        m_Filter = manager != nullptr ? manager->GetTypeRegistry().GetType("TarneEngine", "Object") : nullptr;
        const size_t room = static_cast<size_t>(objectCount > 1000 ? objectCount : 1000);
        m_Visited.reserve(4 * room);
        m_Pins.reserve(4 * room);
        m_Stack.reserve(room);
    }

    void WalkStatics() override
    {
        if (m_Report == nullptr)
            return;
        MonoDomain* domain = mono_domain_get();
        MonoImage* corlib = mono_get_corlib();
        for (MonoVTable* vtable : StaticDataVTables())
        {
            MonoClass* klass = mono_vtable_class(vtable);
            if (mono_vtable_domain(vtable) != domain || mono_class_get_image(klass) == corlib)
                continue;
            void* iterator = nullptr;
            while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
            {
                // Literals have no storage; thread statics (offset -1) live elsewhere.
                if (!IsStatic(field) || (mono_field_get_flags(field) & MONO_FIELD_ATTR_LITERAL) != 0 ||
                    mono_field_get_offset(field) == static_cast<uint32_t>(-1))
                    continue;
                MonoType* type = mono_field_get_type(field);
                const FieldKind kind = KindOf(type);
                if (kind == FieldKind::kReference)
                {
                    MonoObject* value = nullptr;
                    mono_field_static_get_value(vtable, field, &value);
                    Visit(value);
                }
                else if (kind == FieldKind::kValue && !LayoutOf(mono_class_from_mono_type(type)).references.empty())
                {
                    // Copied into a box, which the walk then pins and follows like any object.
                    MonoObject* box = mono_object_new(domain, mono_class_from_mono_type(type));
                    if (box == nullptr)
                        continue;
                    mono_field_static_get_value(vtable, field, mono_object_unbox(box));
                    Visit(box);
                }
            }
        }
        Drain();
    }

    void WalkFromBehaviour(Object& object) override
    {
        auto* behaviour = dynamic_pptr_cast<MonoBehaviour>(&object);
        if (m_Report == nullptr || behaviour == nullptr)
            return;
        Visit(behaviour->GetInstance());
        CoroutineListNode& head = behaviour->ActiveCoroutines();
        for (CoroutineListNode* node = head.next; node != nullptr && node != &head; node = node->next)
        {
            const auto* record = static_cast<CoroutineRecord*>(node);
            if (record->handle != 0)
                Visit(mono_gchandle_get_target(record->handle));
        }
        Drain();
    }

    void End() override
    {
        for (uint32_t pin : m_Pins)
            mono_gchandle_free(pin);
        m_Pins.clear();
        m_Visited.clear();
        m_Stack.clear();
        // Classes go with their domain: layouts are not kept from one collection to the next.
        m_Layouts.clear();
        m_Report = nullptr;
        m_UserData = nullptr;
        m_Filter = nullptr;
    }

private:
    // Pins and records an object reached for the first time; reports it when it is an engine
    // object and queues it when it holds references.
    void Visit(MonoObject* object)
    {
        if (object == nullptr || !m_Visited.insert(object).second)
            return;
        // Pinned at once: until now only this frame's copy of the pointer, which the collector
        // scans and pins, held it in place.
        m_Pins.push_back(mono_gchandle_new(object, true));
        const ClassLayout& layout = LayoutOf(mono_object_get_class(object));
        if (layout.engineObject)
            m_Report(Scripting::GetInstanceIdOfManaged(object), m_UserData);
        if (layout.HoldsReferences())
            m_Stack.push_back(object);
    }

    void VisitValue(const char* value, const ClassLayout& layout)
    {
        for (uint32_t offset : layout.references)
            Visit(ReadReference(value + offset));
    }

    void Drain()
    {
        while (!m_Stack.empty())
        {
            MonoObject* object = m_Stack.back();
            m_Stack.pop_back();
            MonoClass* klass = mono_object_get_class(object);
            const ClassLayout& layout = LayoutOf(klass);
            if (!layout.isArray)
            {
                const char* start = mono_class_is_valuetype(klass) ? static_cast<const char*>(mono_object_unbox(object))
                                                                   : reinterpret_cast<const char*>(object);
                VisitValue(start, layout);
                continue;
            }
            auto* array = reinterpret_cast<MonoArray*>(object);
            const uintptr_t length = mono_array_length(array);
            for (uintptr_t i = 0; i < length; ++i)
            {
                const char* element =
                    mono_array_addr_with_size(array, static_cast<int>(layout.elementSize), i);
                if (layout.elementIsReference)
                    Visit(ReadReference(element));
                else
                    VisitValue(element, *layout.element);
            }
        }
    }

    const ClassLayout& LayoutOf(MonoClass* klass)
    {
        if (const auto found = m_Layouts.find(klass); found != m_Layouts.end())
            return *found->second;
        auto layout = std::make_unique<ClassLayout>();
        layout->engineObject = m_Filter != nullptr && mono_class_is_subclass_of(klass, m_Filter, false);
        if (mono_class_get_rank(klass) > 0)
        {
            MonoClass* element = mono_class_get_element_class(klass);
            layout->isArray = true;
            layout->elementSize = static_cast<uint32_t>(mono_class_array_element_size(element));
            const FieldKind kind = KindOf(mono_class_get_type(element));
            layout->elementIsReference = kind == FieldKind::kReference;
            if (kind == FieldKind::kValue)
                layout->element = &LayoutOf(element);
        }
        else
        {
            // Field offsets of a value type count its box's header; its value starts after it.
            const uint32_t base = mono_class_is_valuetype(klass) ? sizeof(MonoObject) : 0;
            for (MonoClass* level = klass; level != nullptr; level = mono_class_get_parent(level))
            {
                void* iterator = nullptr;
                while (MonoClassField* field = mono_class_get_fields(level, &iterator))
                {
                    if (IsStatic(field))
                        continue;
                    MonoType* type = mono_field_get_type(field);
                    const uint32_t offset = mono_field_get_offset(field) - base;
                    const FieldKind kind = KindOf(type);
                    if (kind == FieldKind::kReference)
                        layout->references.push_back(offset);
                    else if (kind == FieldKind::kValue)
                        for (uint32_t inner : LayoutOf(mono_class_from_mono_type(type)).references)
                            layout->references.push_back(offset + inner);
                }
            }
        }
        // Layouts are never erased during a walk, so references between them stay valid.
        return *m_Layouts.emplace(klass, std::move(layout)).first->second;
    }

    Report m_Report = nullptr;
    void* m_UserData = nullptr;
    MonoClass* m_Filter = nullptr;
    std::unordered_set<MonoObject*> m_Visited; // pinned, so the addresses stay
    std::vector<uint32_t> m_Pins;
    std::vector<MonoObject*> m_Stack; // visited objects whose references are still to follow
    std::unordered_map<MonoClass*, std::unique_ptr<ClassLayout>> m_Layouts;
};

MonoHeapWalk s_Walk;
} // namespace

void StartTrackingStaticData()
{
    static const bool started = [] {
        MonoProfilerHandle profiler = mono_profiler_create(nullptr);
        mono_profiler_set_gc_root_register_callback(profiler, &OnRootRegister);
        mono_profiler_set_gc_root_unregister_callback(profiler, &OnRootUnregister);
        return true;
    }();
    (void)started;
}

ManagedHeapWalk& GetMonoHeapWalk()
{
    return s_Walk;
}
} // namespace Tarne
