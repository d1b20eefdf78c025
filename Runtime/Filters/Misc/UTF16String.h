#pragma once
// Counted UTF-16 text, the text type of layout, rich text and the text mesh generator's cache
// key. It owns its code units or borrows them (from a managed string, which must outlive it).

#include "Runtime/BaseClasses/ScriptingBridge.h"

#include <cstdint>

namespace Tarne
{
class UTF16String
{
public:
    UTF16String() = default;
    // From zero-terminated UTF-8. Invalid UTF-8 gives length 0 (the storage is still owned).
    explicit UTF16String(const char* utf8);
    // Borrowed strings become owned copies.
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    ~UTF16String() { Release(); }

    void Assign(const UTF16String& other);
    // Points at units the caller keeps alive; null or length 0 gives the empty string.
    void Borrow(const uint16_t* units, int length);
    // An owned copy of length units.
    void CopyFrom(const uint16_t* units, int length);
    // Borrows the managed string's code units as they are (unpaired surrogates included); the
    // managed string must outlive this string. Null or "" gives the empty string.
    void BorrowManagedString(ScriptingObjectPtr managedString);
    // A new managed string of the code units; null when this string is empty.
    ScriptingObjectPtr ToManagedString() const;
    // Back to {null, 0, false}.
    void Release();

    // Equal lengths and, unless other's text is null, the same code units.
    bool operator==(const UTF16String& other) const;

    const uint16_t* text = nullptr; // null when empty
    int32_t length = 0;             // code units; no terminator is kept
    bool owns = false;
};
} // namespace Tarne
