/*
 * Stores and serializes an asset's text and converts managed string arguments to UTF-8.
 * SetScriptText assigns first, then tests the text through the runtime or, on an unattached
 * thread, by its byte pattern, and falls back to a filtered copy when the test fails.
 */
#include "Runtime/Scripting/TextAsset.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/object.h>

#include <cstring>

namespace Tarne
{
namespace
{
// Whether the runtime would make a managed string of the text. Without a runtime on this thread
// the same question is answered by a strict UTF-8 check.
bool IsAcceptedAsManagedString(const std::string& text)
{
    if (Scripting::IsCurrentThreadAttached())
        return mono_string_new_wrapper(text.c_str()) != nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    // Measured to the first zero byte, as the runtime's call above also sees the text; bytes after
    // it are not tested.
    const size_t size = std::strlen(text.c_str());
    for (size_t i = 0; i < size;)
    {
        const unsigned char lead = bytes[i];
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >>
        // 4 is 0xE, so 3. A stray continuation byte such as 0x80 matches none and gives 0.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > size)
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}
} // namespace

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these two calls is the stored order; swapping them would misread existing data.
    transfer.Transfer(m_Script, "m_Script", kMetaFlagInternalField);
    transfer.Transfer(m_PathName, "m_PathName", kMetaFlagInternalField);
}
TARNE_IMPLEMENT_TRANSFERS(TextAsset)

bool TextAsset::SetScriptText(const std::string& text, bool keep)
{
    m_Script = text;
    if (keep)
        return true;
    if (IsAcceptedAsManagedString(m_Script))
        return true;
    std::string kept;
    kept.reserve(text.size());
    // Filters byte by byte, so a multi-byte character disappears whole. "caf" followed by a lone
    // 0xE9 becomes "caf".
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 126)
            kept.push_back(c);
    m_Script = std::move(kept);
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return empty;
}

std::string ManagedStringArg::ToUtf8() const
{
    if (string == nullptr)
        return std::string();
    std::string utf8 = MonoStringToStdString(string);
    // Cuts the string at its first zero byte: "ab", a zero and "cd" shrink from 5 bytes to 2.
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}

int ManagedStringArg::Length() const
{
    return string != nullptr ? static_cast<int>(mono_string_length(string)) : 0;
}
} // namespace Tarne
