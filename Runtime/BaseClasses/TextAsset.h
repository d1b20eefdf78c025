#pragma once
// An asset carrying a block of text or raw bytes (the string keeps its length, so zero bytes are
// allowed); also the base of scripts and shaders, which reuse its script field.
#include "Runtime/BaseClasses/NamedObject.h"

#include <string>

namespace Tarne
{
class TextAsset : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "TextAsset";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    TextAsset(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // After the name: m_Script, then m_PathName.
    TARNE_DECLARE_TRANSFERS();

    // Assigns the text. Text the runtime refuses to make a managed string of (not valid UTF-8;
    // asked through the scripting bridge) keeps only its bytes 0 to 126 unless keep is set. Always
    // true here; a shader answers whether its text gave it a runtime shader of its own.
    virtual bool SetScriptText(const std::string& text, bool keep);
    bool SetScript(const std::string& text) { return SetScriptText(text, false); }
    // Without any test: for callers that parse the text themselves.
    void AssignScriptRaw(const std::string& text) { m_Script = text; }
    // Empty for a plain text asset; the class name for a script.
    virtual const std::string& GetScriptClassName() const;
    // The name the text declares: empty for a plain text asset; a shader's parsed name.
    virtual const std::string& GetDeclaredName() const;

    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

protected:
    std::string m_PathName;
    std::string m_Script;
};
} // namespace Tarne
