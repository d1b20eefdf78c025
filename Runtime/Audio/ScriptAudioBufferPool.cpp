/*
 * Builds both arrays at full capacity up front and then lends out the same two objects again and
 * again. A later request changes the length seen through an array handed out earlier, so a caller
 * must be done with it by then.
 */
#include "Runtime/Audio/ScriptAudioBufferPool.h"

#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace Tarne
{
ScriptAudioBufferPool::ScriptAudioBufferPool(size_t readerElements, size_t filterElements)
    : m_Reader(Make(readerElements)), m_Filter(Make(filterElements))
{
}

ScriptAudioBufferPool::~ScriptAudioBufferPool()
{
    Free(m_Reader);
    Free(m_Filter);
}

ScriptAudioBufferPool::PinnedArray ScriptAudioBufferPool::Make(size_t elements)
{
    PinnedArray made;
    MonoDomain* domain = mono_get_root_domain();
    // An early return leaves capacity 0 and a null array, so Resize answers null for any n.
    if (!IsScriptRuntimeStarted() || domain == nullptr || elements == 0 || !Scripting::IsCurrentThreadAttached())
        return made;
    MonoArray* array = mono_array_new(domain, mono_get_single_class(), elements);
    if (array == nullptr)
        return made;
    // The length field follows the object header (vtable, monitor) and the bounds pointer; it is
    // found by its value and checked against the runtime's own answer before it is ever written.
    auto* field = reinterpret_cast<uintptr_t*>(reinterpret_cast<char*>(array) + 3 * sizeof(void*));
    if (*field != mono_array_length(array) ||
        mono_array_addr_with_size(array, sizeof(float), 0) != reinterpret_cast<char*>(field + 1))
        field = nullptr;
    // The raw array and length pointers hold only while this pinning handle lives.
    made.handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(array), true);
    made.array = array;
    made.capacity = elements;
    made.length = field;
    return made;
}

void ScriptAudioBufferPool::Free(PinnedArray& array)
{
    if (array.handle != 0)
        mono_gchandle_free(array.handle);
    array = PinnedArray();
}

ScriptingArrayPtr ScriptAudioBufferPool::Resize(PinnedArray& array, size_t n)
{
    // With capacity 4096, n = 1024 sets the length to 1024 and n = 4097 gives null; without a
    // verified length field only n = 4096 succeeds.
    if (array.array == nullptr || n > array.capacity)
        return nullptr;
    if (array.length != nullptr)
        *array.length = n;
    else if (n != array.capacity)
        return nullptr;
    return array.array;
}
} // namespace Tarne
