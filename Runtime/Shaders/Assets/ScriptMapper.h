#pragma once
// The table of shader names: which shader asset answers to the name its text declares. A global
// manager stored in the first data file; nothing adds entries at run time. Also the look-up the
// shader language uses for fallbacks, UsePass and dependencies. Main thread only.

#include "External/quenbrill/Library/IntShader.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <map>
#include <string>

namespace Tarne
{
class Shader;

class ScriptMapper : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "ScriptMapper";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    ScriptMapper(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // Asset-like: kept with the assets it names.
    bool ClassFlagQuery() const override { return true; }
    // m_Shaders: a "NameToObjectMap" holding m_ObjectToName. Reading keeps the first pair of a
    // repeated shader and rebuilds the name index.
    TARNE_DECLARE_TRANSFERS();

    // The shader registered under name, else under its current name when name is an old one; null.
    // Among equal names the entry with the highest instance id wins, built-in hidden shaders (hide
    // flags 13) only when nothing else resolves.
    Shader* FindShader(const std::string& name) const;
    // The current name of an old shader name; null when name is not an old one.
    static const char* GetCurrentShaderName(const std::string& name);

    // Registers (or renames) a shader; the name index follows.
    void AddShader(Shader* shader, const std::string& name);
    const std::map<PPtr<Shader>, std::string>& GetShaders() const { return m_Shaders.objectToName; }

private:
    struct NameToObjectMap
    {
        static constexpr std::string_view kTypeName = "NameToObjectMap";
        std::map<PPtr<Shader>, std::string> objectToName; // by instance id; what is stored
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    Shader* FindShaderExact(const std::string& name) const;
    void RebuildNameIndex();

    NameToObjectMap m_Shaders;
    std::multimap<std::string, PPtr<Shader>> m_NameIndex; // equal names by ascending instance id
};

// The manager in slot 4; null when none is loaded.
ScriptMapper* GetScriptMapper();

// The shader language's look-up. Not baked: the name table's answer, recorded in dependencies.
// Baked: only the shaders of dependencies. The found shader is parsed first when it waits to be;
// a shader whose parse is under way answers as not found, so a cycle ends. The parser's
// currentShaderName is left as it was.
Quenbrill::IntShader* FindShaderForQuenbrill(const std::string& name, Quenbrill::ShaderDependencies& dependencies,
    bool baked);
} // namespace Tarne
