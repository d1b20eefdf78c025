/*
 * Turns shader text into a runtime shader and keeps the two in step through loading, text changes,
 * device reloads and changes of the maximum level of detail. Parse replaces the runtime shader,
 * and PostLoad must follow it to prepare the result and find the shadow passes. All assets whose
 * text gives nothing usable share one default runtime shader, which no asset may delete. Parsing
 * can re-enter this code, because the shader language looks up other shaders by name and those may
 * have to be parsed first. Users are told to drop cached passes before a runtime shader goes away.
 */
#include "Runtime/Shaders/Assets/Shader.h"

#include "External/quenbrill/Library/ShaderBuild.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

namespace Tarne
{
const char Shader::kDefaultShaderText[] =
    "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off SetTexture[_Dummy] { "
    "constantColor (1,0,1,1) combine constant }}}\t \n}";
static_assert(sizeof(Shader::kDefaultShaderText) - 1 == 150, "the default shader text is 150 characters");

namespace
{
constexpr uint32_t kHiddenBuiltinFlags = 13;

// Lives from the first construction to ShutdownQuenbrill; never owned by an asset.
Quenbrill::IntShader* s_DefaultRuntimeShader = nullptr;
Shader* s_DefaultShader = nullptr;

// Parsing may happen before a graphics device exists; the device is asked for its renderer only
// when there is one.
int DeviceRendererKind()
{
    return IsGfxDevice() ? static_cast<int>(GetRealGfxDevice().GetRenderer()) : Quenbrill::kRendererNone;
}

void CreateDefaultRuntimeShader()
{
    Quenbrill::InitQuenbrill();
    Quenbrill::SetShaderLookup(&FindShaderForQuenbrill);
    Quenbrill::ShaderDependencies dependencies;
    std::unique_ptr<Quenbrill::ParserShader> parsed;
    ShaderErrors errors;
    // ParseShader overwrites the process-wide name, so it is kept here and put back after the
    // parse.
    const std::string parsing = Quenbrill::CurrentShaderName();
    std::unique_ptr<Quenbrill::IntShader> shader =
        Quenbrill::ParseShader(Shader::kDefaultShaderText, std::strlen(Shader::kDefaultShaderText), dependencies, false,
            parsed, errors, DeviceRendererKind());
    Quenbrill::SetCurrentShaderName(parsing);
    if (errors.HasErrors())
        ErrorAtLine("Default Shader has errors! Something is wrong.", __LINE__);
    // Drawing needs a runtime shader even when the device refuses the built-in text.
    s_DefaultRuntimeShader = shader != nullptr ? shader.release() : new Quenbrill::IntShader();
    // Guarantees at least one subshader, so code that asks the default runtime shader for its
    // active subshader has one to get.
    if (s_DefaultRuntimeShader->subShaders.empty())
        s_DefaultRuntimeShader->subShaders.push_back(std::make_unique<Quenbrill::SubShader>());
}

// The first pass over all subshaders (each up to its passCount) whose LIGHTMODE is mode.
Quenbrill::Pass* FindPassWithLightMode(const Quenbrill::IntShader& shader, const char* mode)
{
    // The search covers inactive subshaders too, and tag values are compared without regard to
    // case: "ShadowCaster" matches "SHADOWCASTER".
    static const int lightModeTag = Quenbrill::GetShaderTagID("LIGHTMODE");
    for (const auto& subShader : shader.subShaders)
        for (int32_t i = 0; i < subShader->passCount && i < static_cast<int32_t>(subShader->passes.size()); ++i)
        {
            Quenbrill::Pass* pass = subShader->passes[static_cast<size_t>(i)];
            const auto tag = pass->tags.find(lightModeTag);
            if (tag != pass->tags.end() && strcasecmp(Quenbrill::GetShaderTagName(tag->second), mode) == 0)
                return pass;
        }
    return nullptr;
}

template <class Function>
void ForEachLoadedShader(Function&& function)
{
    // The list is complete before the first call, so a shader created by the function is not
    // visited.
    std::vector<Object*> shaders;
    Object::FindAllDerivedObjects(Shader::kClassID, &shaders, true);
    for (Object* object : shaders)
        function(*static_cast<Shader*>(object));
}

template <class Function>
void ForEachUser(const List<ShaderUser>& users, Function&& function)
{
    // The walk starts after the end marker and stops on reaching it again. The next link is read
    // after the call, so the function must not take the current user out of the list.
    for (const ShaderUserLink* link = static_cast<const ShaderUserLink*>(users.end())->GetNext(); link != users.end();
         link = link->GetNext())
        function(*link->GetOwner());
}
} // namespace

Shader::Shader(MemLabelId memLabel, ObjectCreationMode mode) : TextAsset(memLabel, mode)
{
    // The first shader constructed sets up the shader library as well; after ShutdownQuenbrill the
    // next construction does so again.
    if (s_DefaultRuntimeShader == nullptr)
        CreateDefaultRuntimeShader();
    m_RuntimeShader = s_DefaultRuntimeShader;
    // PostLoad works on the runtime shader that assets share, so construction on the loading
    // thread leaves it out; AwakeFromLoad runs it later.
    if (mode != CreateFromLoadingThread)
        PostLoad();
}

Shader::~Shader()
{
    // Must come before the list is cleared, because it walks the users to empty their pass caches.
    DestroyRuntimeShader();
    m_Users.clear();
    // Lets GetDefault make a new object instead of returning a destroyed one.
    if (s_DefaultShader == this)
        s_DefaultShader = nullptr;
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    transfer.Align();
}
TARNE_IMPLEMENT_TRANSFERS(Shader)

bool Shader::OwnsRuntimeShader() const
{
    return m_RuntimeShader != nullptr && m_RuntimeShader != s_DefaultRuntimeShader;
}

void Shader::DestroyRuntimeShader()
{
    // Users may hold the passes that go with it.
    if (m_RuntimeShader != nullptr)
        ForEachUser(m_Users, [](ShaderUser& user) { user.ClearPassCaches(); });
    if (OwnsRuntimeShader())
        delete m_RuntimeShader;
    // Cleared at once: a shader met again during the next parse must not reach the old one.
    m_RuntimeShader = nullptr;
    ClearShadowPasses();
}

void Shader::ClearShadowPasses()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

bool Shader::MainThreadCleanup()
{
    // The default runtime shader is left alone, as other assets may still draw with it.
    if (OwnsRuntimeShader())
        m_RuntimeShader->ReleasePassResources();
    return true;
}

void Shader::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    Parse();
    PostLoad();
}

void Shader::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    // Gives up the default so that this shader counts as waiting. If another shader names it
    // before its own AwakeFromLoad, ParseIfNeeded can then parse it on demand.
    if (m_RuntimeShader == s_DefaultRuntimeShader)
    {
        m_RuntimeShader = nullptr;
        ClearShadowPasses();
        m_NeedsParse = true;
    }
}

bool Shader::SetScriptText(const std::string& text, bool keep)
{
    Super::SetScriptText(text, keep);
    ClearShadowPasses();
    Parse();
    PostLoad();
    return IsSupported();
}

void Shader::Parse()
{
    // Cleared before the parse starts: a look-up that comes back to this shader must not start a
    // second parse of it. Example: A falls back to B and B to A. While A is parsed, B is parsed on
    // demand, its look-up of A gets null, B finishes, and A receives B's runtime shader.
    m_NeedsParse = false;
    // The old runtime shader goes first, so a text that fails leaves the shader on the default,
    // not on its previous result.
    DestroyRuntimeShader();
    m_Parsing = true;
    std::unique_ptr<Quenbrill::ParserShader> parsed;
    ShaderErrors errors;
    std::unique_ptr<Quenbrill::IntShader> shader = Quenbrill::ParseShader(
        m_Script.c_str(), m_Script.size(), m_Dependencies, m_ShaderIsBaked, parsed, errors, DeviceRendererKind());
    m_Parsing = false;
    ClearShadowPasses();
    // Look-ups during the parse put the process-wide name back, so this is the name from this
    // shader's own text and not that of a fallback.
    m_ParsedName = Quenbrill::CurrentShaderName();
    if (shader == nullptr)
    {
        ConsolePrintf("Unsupported: %s\n", m_ParsedName.c_str());
        m_RuntimeShader = s_DefaultRuntimeShader;
    }
    else if (shader->subShaders.empty())
    {
        char message[255];
        // Long names are cut: the buffer holds 254 characters and the terminator.
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ParsedName.c_str());
        ErrorAtLine(message, __LINE__, GetInstanceID());
        m_RuntimeShader = s_DefaultRuntimeShader;
    }
    else
    {
        m_RuntimeShader = shader.release();
    }
}

void Shader::ParseIfNeeded()
{
    if (!m_NeedsParse)
        return;
    // Runs in the middle of another shader's parse, whose name would otherwise be lost to this
    // one's.
    const std::string parsing = Quenbrill::CurrentShaderName();
    Parse();
    PostLoad();
    Quenbrill::SetCurrentShaderName(parsing);
}

// Does nothing without a runtime shader; the places that set it to null clear the shadow passes
// themselves. Both passes point into the runtime shader, so this has to run again after each
// Parse.
void Shader::PostLoad()
{
    if (m_RuntimeShader == nullptr)
        return;
    m_RuntimeShader->PostLoad();
    m_ShadowCasterPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCOLLECTOR");
}

// The object gets no text and simply stays on the default runtime shader its constructor assigned.
Shader* Shader::GetDefault()
{
    if (s_DefaultShader == nullptr)
    {
        // The constructor ran the post-load step on the default runtime shader already.
        s_DefaultShader = CreateObject<Shader>();
        s_DefaultShader->SetHideFlags(kHiddenBuiltinFlags);
    }
    return s_DefaultShader;
}

void Shader::UnloadAllShaders()
{
    ForEachLoadedShader([](Shader& shader) {
        // Also true for a shader with no runtime shader at all, which is then marked as waiting
        // like the rest.
        if (shader.m_RuntimeShader != s_DefaultRuntimeShader)
        {
            shader.DestroyRuntimeShader(); // empties the users' pass caches
            shader.m_NeedsParse = true;
        }
        else
        {
            // The runtime shader stays, but the pass state its users cached is dropped all the
            // same.
            ForEachUser(shader.m_Users, [](ShaderUser& user) { user.ClearPassCaches(); });
        }
    });
}

void Shader::ParseAllShaders()
{
    ForEachLoadedShader([](Shader& shader) {
        if (&shader == s_DefaultShader)
            return;
        shader.Parse();
        shader.PostLoad();
    });
}

void Shader::ReloadAllShaders()
{
    // All shaders are unloaded before the first one is parsed, so a fallback look-up meets waiting
    // shaders and parses them anew instead of handing out runtime shaders from before the reload.
    UnloadAllShaders();
    ParseAllShaders();
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    if (lod == Quenbrill::GetGlobalMaximumLOD())
        return;
    Quenbrill::SetGlobalMaximumLOD(lod);
    ForEachLoadedShader([](Shader& shader) {
        if (shader.m_RuntimeShader == nullptr)
            return;
        // Only the runtime shader's own step is repeated; the search for shadow passes does not
        // depend on the active subshader. The queue is read afterwards so that users get the value
        // that holds under the new level.
        shader.m_RuntimeShader->PostLoad();
        const int queue = shader.m_RuntimeShader->queue;
        ForEachUser(shader.m_Users, [queue](ShaderUser& user) { user.OnShaderQueueChanged(queue); });
    });
}

int Shader::GetGlobalMaximumLOD()
{
    return Quenbrill::GetGlobalMaximumLOD();
}

void Shader::ShutdownQuenbrill()
{
    // Shaders still on the default runtime shader must not keep its address.
    ForEachLoadedShader([](Shader& shader) {
        if (shader.m_RuntimeShader == s_DefaultRuntimeShader)
        {
            ForEachUser(shader.m_Users, [](ShaderUser& user) { user.ClearPassCaches(); });
            shader.m_RuntimeShader = nullptr;
            shader.ClearShadowPasses();
        }
    });
    delete s_DefaultRuntimeShader;
    s_DefaultRuntimeShader = nullptr;
    // The look-up is taken away before the library is shut down, so the library no longer holds a
    // pointer into this code.
    Quenbrill::SetShaderLookup(nullptr);
    Quenbrill::CleanupQuenbrill();
}

// Also false while the shader waits to be parsed, since it has no runtime shader then.
bool Shader::IsSupported() const
{
    return m_RuntimeShader != nullptr && m_RuntimeShader != s_DefaultRuntimeShader;
}

// Between an unload and the next parse there is no runtime shader. This and the next getters then
// answer with fixed values: index 0, queue 2000, an empty property sheet and no passes.
int Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->activeSubShader : 0;
}

int Shader::GetRenderQueue() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->queue : 2000;
}

std::unique_ptr<Quenbrill::PropertySheet> Shader::CreatePropertySheetCopy() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->CreatePropertySheetCopy()
                                      : std::make_unique<Quenbrill::PropertySheet>();
}

int Shader::GetPassCount() const
{
    if (m_RuntimeShader == nullptr || m_RuntimeShader->subShaders.empty())
        return 0;
    return m_RuntimeShader->GetActiveSubShader().passCount;
}

// Needs a runtime shader, so it must not be called between an unload and the next parse.
// GetPassCount bounds passIndex only for the active subshader.
const ChannelAssigns* Shader::SetPass(int subShaderIndex, int passIndex, const Quenbrill::PropertySheet* properties)
{
    Quenbrill::SubShader& subShader = *m_RuntimeShader->subShaders[static_cast<size_t>(subShaderIndex)];
    return subShader.passes[static_cast<size_t>(passIndex)]->Apply(properties);
}

namespace
{
const Quenbrill::SubShader* SubShaderAt(const Quenbrill::IntShader* shader, int index)
{
    if (shader == nullptr || index < 0 || static_cast<size_t>(index) >= shader->subShaders.size())
        return nullptr;
    return shader->subShaders[static_cast<size_t>(index)].get();
}
} // namespace

// The subshader's own caster pass comes first, then the one found anywhere in the shader: if only
// subshader 0 has a caster, drawing with subshader 1 uses that one. One of the two must exist.
const ChannelAssigns* Shader::SetShadowCasterPass(int subShaderIndex, const Quenbrill::PropertySheet* properties)
{
    const Quenbrill::SubShader* subShader = SubShaderAt(m_RuntimeShader, subShaderIndex);
    Quenbrill::Pass* pass = subShader != nullptr && subShader->shadowCasterPass != nullptr
        ? subShader->shadowCasterPass
        : m_ShadowCasterPass;
    return pass->Apply(properties);
}

// Same choice as for the caster. A non-null GetShadowCollectorPass is enough to make the call
// valid.
const ChannelAssigns* Shader::SetShadowCollectorPass(int subShaderIndex, const Quenbrill::PropertySheet* properties)
{
    const Quenbrill::SubShader* subShader = SubShaderAt(m_RuntimeShader, subShaderIndex);
    Quenbrill::Pass* pass = subShader != nullptr && subShader->shadowCollectorPass != nullptr
        ? subShader->shadowCollectorPass
        : m_ShadowCollectorPass;
    return pass->Apply(properties);
}

bool Shader::HasShadowCasterPass(int subShaderIndex) const
{
    const Quenbrill::SubShader* subShader = SubShaderAt(m_RuntimeShader, subShaderIndex);
    // With an index outside the list only the shader-wide pass counts.
    if (subShader == nullptr)
        return m_ShadowCasterPass != nullptr;
    // A subshader that casts no shadows answers false even when the shader has a caster pass
    // elsewhere.
    if (!subShader->castsShadows)
        return false;
    return subShader->shadowCasterPass != nullptr || m_ShadowCasterPass != nullptr;
}

int Shader::GetSubShaderWithTagValue(int tagName, int tagValue) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (size_t i = 0; i < m_RuntimeShader->subShaders.size(); ++i)
    {
        const Quenbrill::ShaderTagMap& tags = m_RuntimeShader->subShaders[i]->tags;
        const auto it = tags.find(tagName);
        // Name and value are compared as tag ids, not as text, and the lowest matching index is
        // returned.
        if (it != tags.end() && it->second == tagValue)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace Tarne
