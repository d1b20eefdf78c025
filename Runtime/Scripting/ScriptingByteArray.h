#pragma once
// A new managed byte array of the current domain holding a copy of size bytes (size 0: an
// empty array, bytes may then be null).
#include "Runtime/Scripting/ScriptingTypes.h"

#include <mono/metadata/appdomain.h>

#include <cstddef>
#include <cstring>

namespace Tarne
{
inline ScriptingArrayPtr NewScriptingByteArray(const void* bytes, size_t size)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), size);
    if (array != nullptr && size != 0)
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes, size);
    return array;
}
} // namespace Tarne
