/*
 * Serializes a text asset and stores its text, cutting it down to bytes 0 to 126 when it fails the
 * managed-string test. The two name getters hand out one shared empty string for derived classes
 * to override.
 */
#include "Runtime/BaseClasses/TextAsset.h"

#include "Runtime/BaseClasses/ScriptingBridge.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kMetaFlagInternalField);
    transfer.Transfer(m_PathName, "m_PathName", kMetaFlagInternalField);
}
TARNE_IMPLEMENT_TRANSFERS(TextAsset)

bool TextAsset::SetScriptText(const std::string& text, bool keep)
{
    m_Script = text;
    if (keep)
        return true;
    const ScriptingBridge* bridge = GetScriptingBridge();
    if (bridge != nullptr ? bridge->AcceptsAsManagedString(m_Script) : IsValidUtf8(m_Script.c_str()))
        return true;
    std::string kept;
    kept.reserve(text.size());
    // Drops every byte above 126, including those of well-formed multi-byte characters: the bytes
    // 61 FF C3 A9 come out as just 61.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 126)
            kept.push_back(c);
    m_Script = std::move(kept);
    return true;
}

namespace
{
const std::string& EmptyName()
{
    // A static, because the getters return a reference that has to outlive the call.
    static const std::string empty;
    return empty;
}
} // namespace

const std::string& TextAsset::GetScriptClassName() const
{
    return EmptyName();
}

const std::string& TextAsset::GetDeclaredName() const
{
    return EmptyName();
}
} // namespace Tarne
