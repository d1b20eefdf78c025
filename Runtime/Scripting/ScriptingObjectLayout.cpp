#include "Runtime/Scripting/ScriptingObjectLayout.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace Tarne::Scripting
{
namespace
{
std::atomic<InstanceIdResolver> s_Resolver{nullptr};

// The TarneEngine.Object class the object derives from, found by walking its bases.
MonoClass* EngineObjectClassOf(MonoObject* object)
{
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr; klass = mono_class_get_parent(klass))
        if (std::strcmp(mono_class_get_name(klass), "Object") == 0 &&
            std::strcmp(mono_class_get_namespace(klass), "TarneEngine") == 0)
            return klass;
    return nullptr;
}

template <class T>
bool ReadField(MonoObject* object, const char* name, T& out)
{
    MonoClass* klass = EngineObjectClassOf(object);
    MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, name) : nullptr;
    if (field == nullptr)
        return false;
    std::memcpy(&out, reinterpret_cast<const char*>(object) + mono_field_get_offset(field), sizeof(T));
    return true;
}
} // namespace

void* ToNativeObjectPointer(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    void* cached = nullptr;
    if (ReadField(object, "m_CachedPtr", cached) && cached != nullptr)
        return cached;
    InstanceIdResolver resolver = s_Resolver.load();
    return resolver != nullptr ? resolver(GetInstanceIdOfManaged(object)) : nullptr;
}

int GetInstanceIdOfManaged(ScriptingObjectPtr object)
{
    int32_t id = 0;
    if (object != nullptr)
        ReadField(object, "m_InstanceID", id);
    return id;
}

void SetInstanceIdResolver(InstanceIdResolver resolver)
{
    s_Resolver.store(resolver);
}
} // namespace Tarne::Scripting
