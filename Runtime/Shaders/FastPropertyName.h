#pragma once
// A shader property name turned once into an integer, then compared, stored and looked up by that
// integer alone. The two top bits tell the device's own parameters apart:
//   00 ordinary name, low 30 bits = order of first interning in this run
//   01 built-in vector, 10 built-in matrix, 11 built-in texture: low 30 bits = table index
//      (Runtime/GfxDevice/BuiltinShaderParams.h)
// The integer differs from run to run; serialized data stores the name text.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Tarne
{
struct FastPropertyName
{
    static constexpr int kNotInitialized = -1;
    static constexpr uint32_t kKindMask = 0xC0000000u;
    static constexpr uint32_t kIndexMask = 0x3FFFFFFFu;
    static constexpr uint32_t kBuiltinVector = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrix = 0x80000000u;
    static constexpr uint32_t kBuiltinTexEnv = 0xC0000000u;

    int index = kNotInitialized;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Interns a NUL-terminated name; any text, the empty one included. Safe from any thread and
    // during static initialisation.
    void Init(const char* name);
    // The name's text, owned by the table; "<noninit>" for -1 and for ids never handed out.
    // Built-in aliases read back as their primary name. Linear in the table: for messages only.
    const char* GetName() const;

    bool IsValid() const { return index != kNotInitialized; }
    bool IsBuiltin() const { return IsValid() && (Bits() & kKindMask) != 0; }
    bool IsBuiltinVector() const { return IsValid() && (Bits() & kKindMask) == kBuiltinVector; }
    bool IsBuiltinMatrix() const { return IsValid() && (Bits() & kKindMask) == kBuiltinMatrix; }
    bool IsBuiltinTexEnv() const { return IsValid() && (Bits() & kKindMask) == kBuiltinTexEnv; }
    // The index within the built-in table, for built-in names.
    int BuiltinIndex() const { return static_cast<int>(Bits() & kIndexMask); }

    // Frees the name table; the next Init starts a new one. Ordinary ids are never reused.
    static void Cleanup();

    friend bool operator==(FastPropertyName a, FastPropertyName b) { return a.index == b.index; }
    friend auto operator<=>(FastPropertyName a, FastPropertyName b) { return a.index <=> b.index; }

private:
    uint32_t Bits() const { return static_cast<uint32_t>(index); }
};
} // namespace Tarne

template <>
struct std::hash<Tarne::FastPropertyName>
{
    size_t operator()(Tarne::FastPropertyName name) const noexcept { return std::hash<int>()(name.index); }
};
