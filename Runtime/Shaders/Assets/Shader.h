#pragma once
// The shader asset: shader language text (the text asset's script) and the runtime shader parsed
// from it. A shader whose text does not run here draws with the process-wide default shader (one
// magenta pass). Materials that use a shader are listed in its users, so that a device reload or a
// change of the maximum level of detail reaches them. Main thread only, except the transfers and
// the loading-thread hook, which touch only this asset's own fields.

#include "External/quenbrill/Library/IntShader.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class ChannelAssigns;

namespace Quenbrill
{
class Pass;
}

// What a shader asks of a material that uses it.
class ShaderUser
{
public:
    // The shader's device resources went (or the shader is re-parsed): cached pass state is stale.
    virtual void ClearPassCaches() = 0;
    // The shader's queue after a change of the maximum level of detail; a material whose queue a
    // script set keeps its own.
    virtual void OnShaderQueueChanged(int queue) = 0;

protected:
    ~ShaderUser() = default;
};
using ShaderUserLink = ListNode<ShaderUser>;

class Shader : public TextAsset
{
public:
    static constexpr std::string_view kClassName = "Shader";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = TextAsset;

    // The default shader's text: exactly 150 characters.
    static const char kDefaultShaderText[];

    Shader(MemLabelId memLabel, ObjectCreationMode mode);
    ~Shader() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // After the text asset's fields: m_Dependencies, m_ShaderIsBaked (then aligned to 4).
    TARNE_DECLARE_TRANSFERS();

    // Releases the GPU programs and combiners of every pass (not the shared default's).
    bool MainThreadCleanup() override;
    void AwakeFromLoad(int awakeMode) override;
    void AwakeFromLoadThreaded() override;
    // The name the text declared; empty before the first parse.
    const char* GetName() const override { return m_ParsedName.c_str(); }
    const std::string& GetDeclaredName() const override { return m_ParsedName; }
    // Stores the text and parses it; true when the shader now has a runtime shader of its own.
    bool SetScriptText(const std::string& text, bool keep) override;

    // The default shader object, made on first use (hide flags 13); never null.
    static Shader* GetDefault();
    // Every loaded shader drops its runtime shader (materials' pass caches emptied) and waits to be
    // parsed again; shaders on the default runtime shader keep it.
    static void UnloadAllShaders();
    // Every loaded shader but the default object is parsed again.
    static void ParseAllShaders();
    // After the graphics device was made again.
    static void ReloadAllShaders();
    static void SetGlobalMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();
    // Destroys the default runtime shader and shuts the shader library down.
    static void ShutdownQuenbrill();

    bool IsSupported() const;
    Quenbrill::IntShader* GetQuenbrillShader() const { return m_RuntimeShader; }
    int GetActiveSubShaderIndex() const;
    int GetRenderQueue() const;
    std::unique_ptr<Quenbrill::PropertySheet> CreatePropertySheetCopy() const;
    // The pass count of the active subshader.
    int GetPassCount() const;
    // Indices are the caller's to keep valid. The channels to draw with, null when nothing was set.
    const ChannelAssigns* SetPass(int subShaderIndex, int passIndex, const Quenbrill::PropertySheet* properties);
    const ChannelAssigns* SetShadowCasterPass(int subShaderIndex, const Quenbrill::PropertySheet* properties);
    const ChannelAssigns* SetShadowCollectorPass(int subShaderIndex, const Quenbrill::PropertySheet* properties);
    // Callers ask before setting the caster pass; there is one to apply when this is true.
    bool HasShadowCasterPass(int subShaderIndex) const;
    Quenbrill::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Quenbrill::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // The first subshader whose tag name maps to value; -1 when none.
    int GetSubShaderWithTagValue(int tagName, int tagValue) const;

    // Appends the material's link (taking it out of any list it is in).
    void AddMaterialUser(ShaderUserLink& link) { m_Users.push_back(link); }
    const List<ShaderUser>& GetUsers() const { return m_Users; }

    // Parses now when the shader waits to be parsed (its text named by another shader).
    void ParseIfNeeded();
    bool NeedsParse() const { return m_NeedsParse; }
    // A parse of this shader is running: look-ups answer not found, so a cycle ends.
    bool IsParsing() const { return m_Parsing; }

    Quenbrill::ShaderDependencies& GetDependencies() { return m_Dependencies; }
    void SetShaderIsBaked(bool baked) { m_ShaderIsBaked = baked; }
    bool GetShaderIsBaked() const { return m_ShaderIsBaked; }

private:
    bool OwnsRuntimeShader() const;
    void DestroyRuntimeShader();
    void Parse();
    void PostLoad();
    void ClearShadowPasses();

    // Owned unless it is the shared default runtime shader; null between an unload and the next
    // parse.
    Quenbrill::IntShader* m_RuntimeShader = nullptr;
    // Not owned; null when absent.
    Quenbrill::Pass* m_ShadowCasterPass = nullptr;
    Quenbrill::Pass* m_ShadowCollectorPass = nullptr;
    List<ShaderUser> m_Users;
    std::string m_ParsedName;
    Quenbrill::ShaderDependencies m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParse = false;
    bool m_Parsing = false;
};
} // namespace Tarne
