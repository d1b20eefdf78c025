/*
 * Copies the native pointer and the instance id in and out of managed engine objects, as raw bytes
 * at a field's offset. An access uses the offset stored by SetEngineObjectClass, or searches the
 * object's base classes while none is stored. ToNativeObjectPointer combines both fields: the
 * pointer first, then the id through the installed resolver.
 */
#include "Runtime/Scripting/ScriptingObjectLayout.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace Tarne::Scripting
{
namespace
{
std::atomic<InstanceIdResolver> s_Resolver{nullptr};

// Byte offsets of the two link fields inside an engine wrapper; -1 while unknown.
std::atomic<int> s_InstanceIDOffset{-1};
std::atomic<int> s_CachedPtrOffset{-1};

// The TarneEngine.Object class the object derives from, found by walking its bases.
MonoClass* EngineObjectClassOf(MonoObject* object)
{
    // The namespace has to match too, because the chain ends at System.Object, which bears the
    // same name.
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr; klass = mono_class_get_parent(klass))
        if (std::strcmp(mono_class_get_name(klass), "Object") == 0 &&
            std::strcmp(mono_class_get_namespace(klass), "TarneEngine") == 0)
            return klass;
    return nullptr;
}

// A relaxed load is enough: the offset is a lone number that publishes no other data, and a thread
// still seeing -1 just takes the lookup by name.
int OffsetOf(MonoObject* object, const std::atomic<int>& cached, const char* name)
{
    const int offset = cached.load(std::memory_order_relaxed);
    return offset >= 0 ? offset : FieldOffset(EngineObjectClassOf(object), name);
}

// On failure out stays as it was, so callers put their default (null or 0) there first.
template <class T>
bool ReadField(MonoObject* object, const std::atomic<int>& cached, const char* name, T& out)
{
    const int offset = OffsetOf(object, cached, name);
    if (offset < 0)
        return false;
    std::memcpy(&out, reinterpret_cast<const char*>(object) + offset, sizeof(T));
    return true;
}

// When the field cannot be found the write is dropped without a report.
template <class T>
void WriteField(MonoObject* object, const std::atomic<int>& cached, const char* name, const T& value)
{
    const int offset = OffsetOf(object, cached, name);
    if (offset >= 0)
        std::memcpy(reinterpret_cast<char*>(object) + offset, &value, sizeof(T));
}
} // namespace

void* GetCachedPtrOfManaged(ScriptingObjectPtr object)
{
    void* cached = nullptr;
    if (object != nullptr)
        ReadField(object, s_CachedPtrOffset, "m_CachedPtr", cached);
    return cached;
}

void* ToNativeObjectPointer(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    if (void* cached = GetCachedPtrOfManaged(object))
        return cached;
    // Loaded once into a local, so a concurrent SetInstanceIdResolver(nullptr) cannot fall between
    // the test and the call.
    InstanceIdResolver resolver = s_Resolver.load();
    return resolver != nullptr ? resolver(GetInstanceIdOfManaged(object)) : nullptr;
}

int GetInstanceIdOfManaged(ScriptingObjectPtr object)
{
    int32_t id = 0;
    if (object != nullptr)
        ReadField(object, s_InstanceIDOffset, "m_InstanceID", id);
    return id;
}

void SetCachedPtrOfManaged(ScriptingObjectPtr object, void* native)
{
    WriteField(object, s_CachedPtrOffset, "m_CachedPtr", native);
}

void SetInstanceIdOfManaged(ScriptingObjectPtr object, int instanceID)
{
    WriteField(object, s_InstanceIDOffset, "m_InstanceID", static_cast<int32_t>(instanceID));
}

void SetEngineObjectClass(ScriptingClassPtr objectClass)
{
    // A field the class lacks stores -1, which leaves accesses to it on the lookup by name.
    s_InstanceIDOffset.store(objectClass != nullptr ? FieldOffset(objectClass, "m_InstanceID") : -1);
    s_CachedPtrOffset.store(objectClass != nullptr ? FieldOffset(objectClass, "m_CachedPtr") : -1);
}

void SetInstanceIdResolver(InstanceIdResolver resolver)
{
    s_Resolver.store(resolver);
}

int FieldOffset(MonoClass* klass, const char* name)
{
    MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, name) : nullptr;
    return field != nullptr ? static_cast<int>(mono_field_get_offset(field)) : -1;
}
} // namespace Tarne::Scripting
