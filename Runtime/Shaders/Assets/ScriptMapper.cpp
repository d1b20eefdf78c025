/*
 * Answers which shader asset a name stands for, and serves the shader language's look-ups while it
 * parses. The stored map runs from shader to name; an index from name to shader is derived from it
 * after a read and after AddShader, and FindShader searches that index. A name that finds nothing
 * is tried once more through the table of old names. FindShaderForQuenbrill picks a shader from
 * the name table or from a baked dependency list, has it parsed when it waits for that, and hands
 * back its runtime shader.
 */
#include "Runtime/Shaders/Assets/ScriptMapper.h"

#include "External/quenbrill/Library/ShaderParser.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Shaders/Assets/Shader.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr uint32_t kHiddenBuiltinFlags = 13;

struct OldShaderName
{
    const char* oldName;
    const char* currentName;
};
// Searched in this order; several old names begin with a space.
constexpr OldShaderName kOldShaderNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};
// Adding or removing a pair stops the build until this count is changed with it.
static_assert(std::size(kOldShaderNames) == 37);

// The parser's currentShaderName is one process-wide string that a nested parse overwrites.
class SavedShaderName
{
public:
    // The name is copied into the object, so a nested parse can overwrite the parser's string
    // without touching the saved one.
    SavedShaderName() : m_Name(Quenbrill::CurrentShaderName()) {}
    ~SavedShaderName() { Quenbrill::SetCurrentShaderName(m_Name); }
    SavedShaderName(const SavedShaderName&) = delete;
    SavedShaderName& operator=(const SavedShaderName&) = delete;

private:
    std::string m_Name;
};

// Works one way only: a request for " Glossy" accepts a shader that declares "Specular", but a
// request for "Specular" does not accept one that declares " Glossy".
bool MatchesBakedName(const std::string& parsedName, const std::string& name)
{
    if (parsedName == name)
        return true;
    const char* current = ScriptMapper::GetCurrentShaderName(name);
    return current != nullptr && parsedName == current;
}
} // namespace

template <class TransferFunction>
void ScriptMapper::NameToObjectMap::Transfer(TransferFunction& transfer)
{
    // Starting from an empty map, a second read into the same object cannot leave pairs of the
    // first one behind.
    if constexpr (TransferFunction::IsReading())
        objectToName.clear();
    transfer.Transfer(objectToName, "m_ObjectToName");
}

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
    // The index is not stored, so it has to be derived again once m_Shaders holds the new pairs.
    if constexpr (TransferFunction::IsReading())
        RebuildNameIndex();
}
TARNE_IMPLEMENT_TRANSFERS(ScriptMapper)

void ScriptMapper::RebuildNameIndex()
{
    m_NameIndex.clear();
    // The map is walked in key order and a multimap keeps equal keys in insertion order;
    // FindShaderExact relies on this to meet equal names by ascending instance id.
    for (const auto& [shader, name] : m_Shaders.objectToName)
        m_NameIndex.emplace(name, shader);
}

void ScriptMapper::AddShader(Shader* shader, const std::string& name)
{
    // A shader that is already registered gets its name replaced. The full rebuild then also drops
    // the old name from the index.
    m_Shaders.objectToName[PPtr<Shader>(shader)] = name;
    RebuildNameIndex();
}

Shader* ScriptMapper::FindShaderExact(const std::string& name) const
{
    Shader* taken = nullptr;
    const auto [first, last] = m_NameIndex.equal_range(name);
    for (auto it = first; it != last; ++it)
    {
        Shader* shader = it->second.Deref();
        if (shader == nullptr)
            continue;
        // All bits of 13 must be set: flags 15 count as hidden, flags 12 do not. A visible shader
        // replaces whatever was taken before, a hidden one only fills an empty result. With ids 5
        // (hidden), 8 (visible) and 9 (hidden) the answer is 8.
        const bool hidden = (shader->GetHideFlags() & kHiddenBuiltinFlags) == kHiddenBuiltinFlags;
        if (!hidden || taken == nullptr)
            taken = shader;
    }
    return taken;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    // The name as given goes first, so a shader registered under an old name such as
    // "Alpha/Diffuse" is found before the renamed "Transparent/Diffuse".
    if (Shader* shader = FindShaderExact(name))
        return shader;
    if (const char* current = GetCurrentShaderName(name))
        return FindShaderExact(current);
    return nullptr;
}

// Compares whole names, leading space included: " Diffuse" gives "Diffuse", while "Diffuse" itself
// gives null. One step is enough, as no current name in the table is also listed as an old one.
const char* ScriptMapper::GetCurrentShaderName(const std::string& name)
{
    for (const OldShaderName& entry : kOldShaderNames)
        if (name == entry.oldName)
            return entry.currentName;
    return nullptr;
}

ScriptMapper* GetScriptMapper()
{
    return dynamic_pptr_cast<ScriptMapper>(GetManagerContext().FindManager(ManagerContext::kScriptMapper));
}

Quenbrill::IntShader* FindShaderForQuenbrill(const std::string& name, Quenbrill::ShaderDependencies& dependencies,
    bool baked)
{
    Shader* found = nullptr;
    {
        // The destructor puts the name back on every way out of this block, the early return
        // included.
        SavedShaderName saved;
        if (baked)
        {
            for (const PPtr<Shader>& dependency : dependencies)
            {
                Shader* shader = dependency.Deref();
                if (shader == nullptr)
                    continue;
                // The declared name is empty before the first parse, so a waiting dependency must
                // be parsed before its name can be compared.
                shader->ParseIfNeeded();
                if (MatchesBakedName(shader->GetDeclaredName(), name))
                {
                    found = shader;
                    break;
                }
            }
            if (found == nullptr)
                return nullptr;
        }
        else if (const ScriptMapper* mapper = GetScriptMapper())
        {
            found = mapper->FindShader(name);
        }
    }
    if (found == nullptr)
        return nullptr;
    found->ParseIfNeeded();
    // Recorded once, and before the check for a running parse, so a shader in a cycle is listed
    // even though null is returned for it. In the baked case the list is input and stays as it is.
    if (!baked && std::find(dependencies.begin(), dependencies.end(), PPtr<Shader>(found)) == dependencies.end())
        dependencies.push_back(PPtr<Shader>(found));
    // A shader whose own parse is under way has no runtime shader to offer yet.
    return found->IsParsing() ? nullptr : found->GetQuenbrillShader();
}
} // namespace Tarne
