#pragma once
// What every transfer visitor shares: its option word, an opaque user pointer for class
// routines, the field-flag stack whose top is the flags of the field being visited, and the
// named forms of the field vocabulary. Visitor is the derived visitor (BinaryWriteTransfer
// derives from TransferBase<BinaryWriteTransfer>); it defines Transfer, which the named forms
// forward to, and may define its own form where it needs more than the field (the type-tree
// visitor keeps the type string).

#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
template <class Visitor>
class TransferBase
{
public:
    explicit TransferBase(uint32_t options = 0, void* userData = nullptr) : m_Options(options), m_UserData(userData)
    {
        m_FlagStack.reserve(4);
        m_FlagStack.push_back(0);
    }

    uint32_t GetOptions() const { return m_Options; }
    bool HasOption(uint32_t option) const { return (m_Options & option) != 0; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    // Pushes (flags | current) so that nested fields inherit the enclosing flags.
    void PushFieldFlags(uint32_t flags) { m_FlagStack.push_back(flags | m_FlagStack.back()); }
    // Every push is matched by a pop within the same field; the bottom entry is never popped.
    void PopFieldFlags()
    {
        if (m_FlagStack.size() > 1)
            m_FlagStack.pop_back();
    }
    uint32_t GetFieldFlags() const { return m_FlagStack.back(); }
    size_t GetFieldFlagDepth() const { return m_FlagStack.size(); }

    // Routines that must ask which visitor runs them use these; most never need to.
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapping() { return false; }
    static constexpr bool IsBuildingTypeTree() { return false; }

    // Only the type-tree visitor records versions and node flags.
    void SetVersion(int) {}
    void AddMetaFlag(uint32_t) {}

    // The type string names the field in type trees only; the binary and remap visitors see the
    // field alone.
    template <class T>
    void TransferWithTypeString(T& data, const char* name, std::string_view, uint32_t metaFlags = 0)
    {
        Self().Transfer(data, name, metaFlags);
    }
    void TransferString(std::string& data, const char* name, uint32_t metaFlags = 0)
    {
        Self().Transfer(data, name, metaFlags);
    }
    template <class Reference>
    void TransferPPtr(Reference& data, const char* name, uint32_t metaFlags = 0)
    {
        Self().Transfer(data, name, metaFlags);
    }
    template <class Container>
    void TransferArray(Container& data, const char* name, uint32_t metaFlags = 0)
    {
        Self().Transfer(data, name, metaFlags);
    }

protected:
    uint32_t m_Options;
    void* m_UserData;

private:
    Visitor& Self() { return static_cast<Visitor&>(*this); }

    std::vector<uint32_t> m_FlagStack;
};
} // namespace Tarne
