#pragma once
// An asset carrying a block of text or raw bytes (the string keeps its length, so zero bytes are
// allowed); also the base of scripts and shaders, which reuse its script field. With it, the
// conversion nearly every binding uses for a managed string argument.
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Scripting/ScriptingTypes.h"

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

    // Assigns the text. Text the runtime refuses to make a managed string of (not valid UTF-8)
    // keeps only its bytes 0 to 126 unless keep is set. Always true.
    virtual bool SetScriptText(const std::string& text, bool keep);
    bool SetScript(const std::string& text) { return SetScriptText(text, false); }
    // Without any test: for callers that parse the text themselves.
    void AssignScriptRaw(const std::string& text) { m_Script = text; }
    // Empty for a plain text asset; the class name for a script.
    virtual const std::string& GetScriptClassName() const;

    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

protected:
    std::string m_PathName;
    std::string m_Script;
};

// A managed string argument of an internal call as the binding receives it; may be null.
struct ManagedStringArg
{
    ScriptingStringPtr string;

    // UTF-8, up to the first zero byte; empty for null.
    std::string ToUtf8() const;
    // In UTF-16 units; 0 for null.
    int Length() const;
};
} // namespace Tarne
