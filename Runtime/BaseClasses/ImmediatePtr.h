#pragma once
// One word holding either the object pointer or (instance id | 1). Instance ids are even and
// objects are aligned, so the low bit tells the two apart. References read from a file hold the
// tagged id until first use, when the id is resolved and the pointer stored back.

#include "Runtime/BaseClasses/Object.h"

#include <cstdint>

namespace Tarne
{
template <class T>
class ImmediatePtr
{
public:
    ImmediatePtr() = default;
    ImmediatePtr(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    // The form a reader stores: resolution is deferred.
    void SetInstanceIDFromFile(int instanceID)
    {
        m_Word = (static_cast<uintptr_t>(static_cast<intptr_t>(instanceID)) & ~uintptr_t(1)) | 1u;
    }
    bool IsTaggedID() const { return (m_Word & 1u) != 0; }
    // The pointer's id, or the stored id with the tag cleared; used when writing.
    int GetInstanceID() const
    {
        if (IsTaggedID())
            return static_cast<int>(static_cast<intptr_t>(m_Word & ~uintptr_t(1)));
        const T* object = reinterpret_cast<const T*>(m_Word);
        return object != nullptr ? object->GetInstanceID() : 0;
    }
    // Resolves a tagged id (an object of another class resolves to null) and keeps the result.
    T* Resolve() const
    {
        if (IsTaggedID())
            m_Word = reinterpret_cast<uintptr_t>(dynamic_pptr_cast<T>(Object::FindObjectInIDMap(GetInstanceID())));
        return reinterpret_cast<T*>(m_Word);
    }
    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }
    ImmediatePtr& operator=(T* object)
    {
        m_Word = reinterpret_cast<uintptr_t>(object);
        return *this;
    }
    uintptr_t GetRawWord() const { return m_Word; }

private:
    mutable uintptr_t m_Word = 0;
};
} // namespace Tarne
