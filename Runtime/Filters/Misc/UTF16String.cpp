/*
 * Manages counted UTF-16 text that is either owned or borrowed, with the owns flag deciding
 * whether Release frees it. The constructors and Assign produce owned units, while the Borrow
 * methods only point at someone else's. Whatever replaces the content passes through Release, so
 * the old storage is given back exactly once.
 */
#include "Runtime/Filters/Misc/UTF16String.h"

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/UnicodeConversion.h"

#include <cstring>

namespace Tarne
{
namespace
{
// The size is in bytes, not code units, so callers double their unit count.
uint16_t* AllocateUnits(size_t byteCount)
{
    return static_cast<uint16_t*>(TARNE_MALLOC_ALIGNED(kMemUTF16String, byteCount, 16));
}
} // namespace

UTF16String::UTF16String(const char* utf8)
{
    const size_t byteCount = utf8 != nullptr ? std::strlen(utf8) : 0;
    if (byteCount == 0)
        return;
    // Two bytes a UTF-8 byte: enough for any conversion.
    uint16_t* units = AllocateUnits(2 * byteCount);
    int count = 0;
    ConvertUTF8toUTF16(utf8, static_cast<int>(byteCount), units, count);
    text = units;
    // The length comes from the conversion, not the allocation: a two-byte character such as "é"
    // gets room for two units and uses one.
    length = count;
    owns = true;
}

UTF16String::UTF16String(const UTF16String& other)
{
    CopyFrom(other.text, other.length);
}

void UTF16String::Assign(const UTF16String& other)
{
    CopyFrom(other.text, other.length);
}

void UTF16String::Release()
{
    if (owns)
        TARNE_FREE(kMemUTF16String, const_cast<uint16_t*>(text));
    text = nullptr;
    length = 0;
    owns = false;
}

void UTF16String::Borrow(const uint16_t* units, int count)
{
    // This frees owned storage first, so units must not point into it.
    Release();
    if (units == nullptr || count <= 0)
        return;
    text = units;
    length = count;
}

void UTF16String::BorrowManagedString(ScriptingObjectPtr managedString)
{
    const ScriptingBridge* bridge = GetScriptingBridge();
    int count = 0;
    const uint16_t* units =
        managedString != nullptr && bridge != nullptr ? bridge->ManagedStringUnits(managedString, &count) : nullptr;
    // A null string or missing bridge arrives here as null units, which still drops the previous
    // content.
    Borrow(units, count);
}

ScriptingObjectPtr UTF16String::ToManagedString() const
{
    const ScriptingBridge* bridge = GetScriptingBridge();
    if (length == 0 || text == nullptr || bridge == nullptr)
        return nullptr;
    return bridge->NewManagedStringUTF16(text, length);
}

void UTF16String::CopyFrom(const uint16_t* units, int count)
{
    // The source may be this string's own storage.
    uint16_t* copy = nullptr;
    if (units != nullptr && count > 0)
    {
        copy = AllocateUnits(2 * size_t(count));
        std::memcpy(copy, units, 2 * size_t(count));
    }
    // Releasing before the copy would free the source when a string is assigned to itself.
    Release();
    if (copy == nullptr)
        return;
    text = copy;
    length = count;
    owns = true;
}

// Code units are compared as they are, without normalisation: a composed "é" differs from "e" plus
// a combining accent.
bool UTF16String::operator==(const UTF16String& other) const
{
    if (length != other.length)
        return false;
    return other.text == nullptr || length == 0 || std::memcmp(text, other.text, 2 * size_t(length)) == 0;
}
} // namespace Tarne
