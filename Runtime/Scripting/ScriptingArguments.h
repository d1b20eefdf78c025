#pragma once
// Argument block of a native-to-managed call: up to ten arguments, by-value ones stored in the
// block itself, so the block must outlive the call it is handed to (it lives on the caller's stack).
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
class ScriptingArguments
{
public:
    static constexpr int kMaxArguments = 10;

    enum Tag : int32_t
    {
        kBoolean = 0,
        kInt32 = 1,
        kSingle = 2,
        kString = 3,
        kObject = 4,
        kArray = 6,
    };

    ScriptingArguments() { Reset(); }
    ScriptingArguments(const ScriptingArguments&) = delete; // arguments point into the block
    ScriptingArguments& operator=(const ScriptingArguments&) = delete;

    void Reset();
    // Each add returns false, and adds nothing, once the block is full.
    bool AddBoolean(bool value);
    bool AddInt(int32_t value);
    bool AddFloat(float value);
    bool AddString(const char* utf8);
    bool AddObject(ScriptingObjectPtr object);
    bool AddArray(ScriptingArrayPtr array);

    void** GetArgumentPointers() { return m_Arguments; }
    int Count() const { return m_Count; }
    int TagAt(int index) const { return m_Tags[index]; }
    void* ArgumentAt(int index) const { return m_Arguments[index]; }
    // Only lowers the count; arguments beyond it are ignored by the call.
    void TruncateTo(int count)
    {
        if (count < m_Count)
            m_Count = count < 0 ? 0 : count;
    }

private:
    bool AddValue(int32_t bits, Tag tag);
    bool AddReference(void* reference, Tag tag);

    int32_t m_Values[kMaxArguments];
    void* m_Arguments[kMaxArguments];
    int32_t m_Tags[kMaxArguments];
    int32_t m_Count;
};
} // namespace Tarne
