/*
 * Converts between managed UTF-16 strings and native UTF-8. Reading tries a plain copy for short
 * ASCII, then the runtime's converter, then a conversion that replaces what the runtime refuses.
 * The makers send their results through OrEmpty, which turns null into the empty managed string.
 */
#include "Runtime/Scripting/ScriptingStrings.h"

#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/UnicodeConversion.h"

#include <mono/metadata/object.h>

#include <cstring>

namespace Tarne
{
namespace
{
ScriptingStringPtr OrEmpty(ScriptingStringPtr string)
{
    return string != nullptr ? string : mono_string_empty(mono_domain_get());
}

// All units are tested before out is touched, so a refusal leaves it unchanged: "Tag" is copied as
// three bytes, while a single unit of 128 or more returns false.
bool CopyShortAscii(const mono_unichar2* units, int length, std::string& out)
{
    if (length > kShortAsciiStringLength)
        return false;
    for (int i = 0; i < length; ++i)
        if (units[i] >= 128)
            return false;
    out.resize(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>(units[i]);
    return true;
}
} // namespace

std::string MonoStringToStdString(ScriptingStringPtr string)
{
    if (string == nullptr)
        return std::string();
    std::string result;
    if (CopyShortAscii(mono_string_chars(string), mono_string_length(string), result))
        return result;
    char* utf8 = mono_string_to_utf8(string);
    if (utf8 != nullptr)
    {
        result = utf8;
        // The buffer comes from the runtime's allocator and must go back through mono_free.
        mono_free(utf8);
        return result;
    }
    // The runtime refuses a text with an unpaired surrogate whole; only those units are replaced.
    return ConvertUTF16toUTF8Replacing(reinterpret_cast<const uint16_t*>(mono_string_chars(string)),
                                       mono_string_length(string));
}

ScriptingStringPtr MonoStringNew(const char* utf8)
{
    return OrEmpty(utf8 != nullptr ? mono_string_new_wrapper(utf8) : nullptr);
}

ScriptingStringPtr MonoStringNew(const std::string& utf8)
{
    return MonoStringNewLength(utf8.data(), utf8.size());
}

// Either level of the pointer may be null.
ScriptingStringPtr MonoStringNewFromPointer(const char* const* utf8)
{
    return MonoStringNew(utf8 != nullptr ? *utf8 : nullptr);
}

ScriptingStringPtr MonoStringNewUTF16(const uint16_t* text, int length)
{
    if (text == nullptr || length < 0)
        return OrEmpty(nullptr);
    Scripting::RuntimeCallScope running;
    return OrEmpty(mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(text), length));
}

ScriptingStringPtr MonoStringNewLength(const char* utf8, size_t byteLength)
{
    // Checked before the narrowing cast below, where a length of 4294967297 would wrap to 1.
    if (utf8 == nullptr || byteLength > static_cast<size_t>(INT32_MAX))
        return OrEmpty(nullptr);
    return OrEmpty(mono_string_new_len(mono_domain_get(), utf8, static_cast<unsigned int>(byteLength)));
}

std::string ManagedStringArg::ToUtf8() const
{
    if (string == nullptr)
        return std::string();
    std::string utf8 = MonoStringToStdString(string);
    // The short ASCII copy keeps zero units: "a", zero, "b" arrives with size 3 and is cut to "a".
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}

// A character outside the basic plane counts as 2, and units after a zero count too, unlike in
// ToUtf8.
int ManagedStringArg::Length() const
{
    return string != nullptr ? static_cast<int>(mono_string_length(string)) : 0;
}
} // namespace Tarne
