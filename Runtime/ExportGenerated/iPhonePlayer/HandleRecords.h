#pragma once
// Native records owned by managed handle objects (the record's address in the handle's first
// field): made by the handle's constructor, freed by its finalizer. The finalizer's thread lets go
// of the record at once and the record is freed on the main thread, so a second cleanup finds no
// pointer and frees nothing.
#include "Runtime/Mono/ScriptHandles.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
template <class T>
void InitHandleRecord(ScriptingObjectPtr self)
{
    if (self != nullptr)
        Scripting::SetHandlePointer(self, TARNE_NEW(T, kMemDefault)());
}

template <class T>
void CleanupHandleRecord(ScriptingObjectPtr self)
{
    if (T* record = Scripting::GetHandlePointer<T>(self))
    {
        Scripting::SetHandlePointer(self, nullptr);
        Scripting::ReleaseOnMainThread([](void* r) { TARNE_DELETE(static_cast<T*>(r), kMemDefault); }, record);
    }
}

// The record, or null with NullReferenceException raised for a handle without one.
template <class T>
T* HandleRecordOrThrow(ScriptingObjectPtr self)
{
    T* record = Scripting::GetHandlePointer<T>(self);
    if (record == nullptr)
        Scripting::RaiseNullReferenceException();
    return record;
}
} // namespace Tarne
