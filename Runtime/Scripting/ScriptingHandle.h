#pragma once
// The native pointer a managed handle object (WWW, LocalNotification, keyboards, leaderboards,
// Coroutine, AsyncOperation) keeps in its first field. The managed classes declare that field
// first with sequential layout, so it sits right after the runtime's object header. The pointer is a plain value the
// collector does not trace.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstring>

namespace Tarne::Scripting
{
template <class T>
T* GetHandlePointer(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return nullptr;
    void* pointer = nullptr;
    std::memcpy(&pointer, reinterpret_cast<const char*>(self) + sizeof(MonoObject), sizeof(pointer));
    return static_cast<T*>(pointer);
}

inline void SetHandlePointer(ScriptingObjectPtr self, void* pointer)
{
    if (self != nullptr)
        std::memcpy(reinterpret_cast<char*>(self) + sizeof(MonoObject), &pointer, sizeof(pointer));
}
} // namespace Tarne::Scripting
