#pragma once
// A reference to an engine object of class T by instance id. Dereferencing looks the id up (and
// may load the object through the persistent manager); an object of another class reads as null,
// so an id from a file cannot make a reference hand out the wrong type.

#include "Runtime/BaseClasses/Object.h"

namespace Tarne
{
template <class T>
class PPtr
{
public:
    PPtr() = default;
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}
    static PPtr FromInstanceID(int instanceID)
    {
        PPtr p;
        p.m_InstanceID = instanceID;
        return p;
    }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

    T* Deref() const { return dynamic_pptr_cast<T>(Object::FindObjectInIDMap(m_InstanceID)); }
    operator T*() const { return Deref(); }
    T* operator->() const { return Deref(); }
    T& operator*() const { return *Deref(); }
    bool IsNull() const { return Deref() == nullptr; }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }
    friend bool operator<(const PPtr& a, const PPtr& b) { return a.m_InstanceID < b.m_InstanceID; }

private:
    int m_InstanceID = 0;
};
} // namespace Tarne
