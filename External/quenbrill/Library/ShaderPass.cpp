/*
 * Decides whether a pass can be drawn on the current device, works out which vertex channels it
 * needs, and sets the device up for it. IsSupported also creates the texture combiner object that
 * Apply later uses, and ComputeChannels fills the channel table that Apply hands back when no
 * vertex variant is selected, so both belong before Apply. Programs are held by reference count in
 * the state's slots, while the combiner object belongs to the pass. The scene's fog mode is one
 * value shared by all passes and read at each Apply.
 */
#include "External/quenbrill/Library/ShaderPass.h"

#include "External/quenbrill/Library/GrabTextures.h"
#include "External/quenbrill/Library/ShaderProgram.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace Tarne::Quenbrill
{
namespace
{
// Indexed by LightMode and searched by GetLightMode, so the order must follow the enum's numbers.
constexpr const char* kLightModeNames[kLightModeCount] = {"ALWAYS", "VERTEX", "VERTEXLM", "VERTEXLMRGBM",
    "FORWARDBASE", "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR"};

int s_CurrentFogMode = kFogDisabled;

FastPropertyName NameFromID(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

// Texture generation of a stage's or parameter's texture property: the sheet's, then the global one.
int TexGenOf(const RuntimePropertySheet* properties, int32_t name)
{
    const TexEnv* env = properties != nullptr ? properties->GetTexEnv(NameFromID(name)) : nullptr;
    if (env == nullptr && Quenbrill::GetGlobalPropertySheet() != nullptr)
        env = Quenbrill::GetGlobalPropertySheet()->GetTexEnv(NameFromID(name));
    return env != nullptr ? env->GetTexGen() : kTexGenDisabled;
}

// Tags are stored as ids for both key and value, so the name is turned into an id for the search
// and the value found back into text. Null when the pass lacks the tag.
const char* FindTag(const ShaderTagMap& tags, const char* tagName)
{
    const auto it = tags.find(GetShaderTagID(tagName));
    return it != tags.end() ? GetShaderTagName(it->second) : nullptr;
}
} // namespace

const char* GetLightModeName(int mode)
{
    // A number outside the table gives an empty string, not null.
    return mode >= 0 && mode < kLightModeCount ? kLightModeNames[mode] : "";
}

void SetCurrentFogMode(int mode)
{
    s_CurrentFogMode = mode;
}

int GetCurrentFogMode()
{
    return s_CurrentFogMode;
}

ShaderState::~ShaderState()
{
    for (Program*& program : programs)
        if (program != nullptr)
        {
            program->Release();
            program = nullptr;
        }
}

uint32_t ShaderState::SetProgram(int kind, Program* program)
{
    if (program == nullptr || kind < 0 || kind >= kProgramKindCount)
        return 0;
    // An unusable program leaves the slot as it was, but the mark stays set and makes
    // IsBlendSupported refuse the whole state.
    if (!program->IsUsable())
    {
        programUnsupported = true;
        return 0;
    }
    // Retained before the old program is released, so offering the program already in the slot
    // cannot drop its last reference.
    program->Retain();
    if (programs[kind] != nullptr)
        programs[kind]->Release();
    programs[kind] = program;
    // One past the highest kind ever set: a program of kind 3 alone gives 4, and Apply then still
    // meets empty slots below it.
    programKindEnd = std::max(programKindEnd, kind + 1);
    return program->GetSourceMask();
}

bool ShaderState::IsBlendSupported() const
{
    if (programUnsupported)
        return false;
    const DeviceCaps& caps = GetDeviceCaps();
    const GfxBlendState& b = blendDescription;
    // Only a colour factor applied to its own side needs the capability: source colour as source
    // factor, or destination colour as destination factor.
    const bool colorFactorSource = b.srcBlend == kBlendSrcColor || b.srcBlend == kBlendOneMinusSrcColor;
    const bool colorFactorDestination = b.dstBlend == kBlendDstColor || b.dstBlend == kBlendOneMinusDstColor;
    if ((colorFactorSource || colorFactorDestination) && !caps.hasBlendColorFactorsEverywhere)
        return false;
    // Without separate alpha blending the device has one set of factors and one operation, so
    // alpha must ask for the same as colour.
    if (!caps.hasSeparateAlphaBlend &&
        (b.srcBlendAlpha != b.srcBlend || b.dstBlendAlpha != b.dstBlend || b.blendOpAlpha != b.blendOp))
        return false;
    for (const BlendOp op : {b.blendOp, b.blendOpAlpha})
    {
        if ((op == kBlendOpSub || op == kBlendOpRevSub) && !caps.hasBlendSub)
            return false;
        if ((op == kBlendOpMin || op == kBlendOpMax) && !caps.hasBlendMinMax)
            return false;
    }
    return true;
}

Pass::~Pass()
{
    ReleaseResources();
}

void Pass::Release()
{
    // The count starts at 1 for the creator, so a Release without a matching Retain gives up that
    // first reference.
    if (--m_RefCount == 0)
        delete this;
}

void Pass::ReleaseResources()
{
    // Slots are emptied as they are released, because the state's own destructor runs after this
    // one and would otherwise release the programs again.
    for (Program*& program : m_State.programs)
        if (program != nullptr)
        {
            program->Release();
            program = nullptr;
        }
    if (m_Combiners != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
    m_Combiners = nullptr;
}

int Pass::GetLightMode()
{
    // The default used when there is no LIGHTMODE tag; a tag replaces it whatever the lighting.
    int mode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
    if (const char* value = FindTag(tags, "LIGHTMODE"))
    {
        // -1 means no match yet; it also ends the search at the first name that fits, ignoring
        // case.
        mode = -1;
        for (int i = 0; i < kLightModeCount && mode < 0; ++i)
            if (strcasecmp(value, kLightModeNames[i]) == 0)
                mode = i;
        if (mode < 0)
        {
            ErrorAtLine(std::string("Invalid lightMode: ") + value, __LINE__);
            mode = kLightModeAlways;
        }
    }
    // The mode sits in the upper 16 bits and options in the lower ones: PREPASSBASE, mode 6, gives
    // 0x60000, and 0x60001 with SOFTVEGETATION. The assignment drops flags from an earlier call.
    m_LightModeFlags = static_cast<uint32_t>(mode) << 16;
    if (const char* options = FindTag(tags, "REQUIREOPTIONS"))
    {
        std::string upper(options);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (upper.find("SOFTVEGETATION") != std::string::npos)
            m_LightModeFlags |= 1u;
    }
    return mode;
}

bool Pass::IsSupported(const RuntimePropertySheet* properties)
{
    const DeviceCaps& caps = GetDeviceCaps();
    // A grab pass has no state or stages to test; it only needs a render texture to copy into.
    if (m_Kind == kPassGrab)
        return caps.hasRenderToTexture && caps.maxRenderTextureSize > 0;
    if (!m_State.IsBlendSupported())
        return false;
    // Once the combiner object exists the answer is kept, and later calls do not look at their
    // properties again.
    if (m_Combiners != nullptr)
        return true;
    if (!IsGfxDevice())
        return false;
    // A stage whose generation the device lacks makes the subshader fall back.
    for (int i = 0; i < textureStageCount; ++i)
    {
        const int texGen = TexGenOf(properties, textureStages[i].textureName.index);
        if (!TexEnv::IsTexGenSupported(static_cast<TexGenMode>(texGen)))
            return false;
    }
    // Tells the device whether the combiners can expect a vertex colour or lighting result: from
    // lighting, a vertex program, a bound colour channel or colour material.
    const bool vertexColorOrLighting = m_State.lighting || m_State.programs[kShaderVertex] != nullptr ||
        m_Channels.GetSourceForTarget(kVertexCompColor) != kShaderChannelNone || m_State.colorMaterial != 0;
    m_Combiners = GetGfxDevice().CreateTextureCombiners(textureStageCount, textureStages.get(), properties,
        vertexColorOrLighting, m_State.separateSpecular);
    return m_Combiners != nullptr;
}

// Binds what one texture unit needs. Object generation adds nothing, reflection and normal modes
// take the normal instead of a coordinate, and the rest read the first coordinate set: stage 2
// binds it to the third texture coordinate target.
void Pass::AddTextureCoordinate(ChannelAssigns& channels, int stage, int texGen, bool withNormal)
{
    if (texGen == kTexGenObject)
        return;
    if (texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal)
    {
        if (withNormal)
            channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        return;
    }
    // Units past the eighth have no coordinate input of their own.
    const int target = kVertexCompTexCoord0 + stage;
    if (stage >= 0 && target <= kVertexCompTexCoord7)
        channels.Bind(kShaderChannelTexCoord0, static_cast<VertexComponent>(target));
}

uint32_t Pass::ComputeChannels(const RuntimePropertySheet* properties)
{
    // The table is built once, from the properties of the first call; later calls reuse it even
    // with another sheet.
    if (!m_ChannelsComputed)
    {
        m_ChannelsComputed = true;
        constexpr auto kUnusedTarget = static_cast<VertexComponent>(4);
        // A non-empty map means channels were bound beforehand, and these are completed rather
        // than replaced.
        if (m_Channels.GetTargetMap() != 0)
        {
            if (m_State.programs[kShaderVertex] == nullptr)
            {
                // The source parked under this target stands for every texture unit: it is copied
                // to each of the first eight stages without texture generation, then the
                // placeholder is removed so that it never reaches the device.
                const ShaderChannel coordinates = m_Channels.GetSourceForTarget(kUnusedTarget);
                if (coordinates != kShaderChannelNone)
                    for (int i = 0; i < textureStageCount; ++i)
                        if (kVertexCompTexCoord0 + i <= kVertexCompTexCoord7 &&
                            TexGenOf(properties, textureStages[i].textureName.index) == kTexGenDisabled)
                            m_Channels.Bind(coordinates, static_cast<VertexComponent>(kVertexCompTexCoord0 + i));
                m_Channels.Unbind(kUnusedTarget);
                m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
            }
            else
                m_Channels.Unbind(kUnusedTarget);
        }
        else
        {
            m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
            if (m_State.lighting)
                m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
            if (m_State.colorMaterial != 0)
                m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
            for (int i = 0; i < textureStageCount; ++i)
                AddTextureCoordinate(m_Channels, i, TexGenOf(properties, textureStages[i].textureName.index), true);
            Program* fragment = m_State.programs[kShaderFragment];
            // With a fragment program but no vertex program, coordinates still come from fixed
            // function. Every variant is walked because the one to draw with is chosen later; a
            // parameter's position in its list serves as its unit.
            if (fragment != nullptr && m_State.programs[kShaderVertex] == nullptr)
                for (int v = 0; v < fragment->GetVariantCount(); ++v)
                {
                    const GpuProgramParameters& params = fragment->GetVariant(v)->GetParams();
                    for (int i = 0; i < static_cast<int>(params.GetTextureParams().size()); ++i)
                        AddTextureCoordinate(m_Channels, i,
                            TexGenOf(properties, params.GetTextureParams()[i].name.index), true);
                }
        }
    }
    // The extra mask is joined on each call, so a change to it after the first call still counts.
    return m_Channels.GetSourceMap() | extraSourceMask;
}

const ChannelAssigns* Pass::Apply(const RuntimePropertySheet* properties)
{
    if (m_Kind == kPassGrab)
    {
        ApplyGrabPass(grabTextureName);
        return nullptr;
    }
    if (m_Kind != kPassNormal || !IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    // -1 is no mode a device knows: it stands for the scene's.
    const int fogMode = m_State.fogMode == kFogUnknown ? s_CurrentFogMode : m_State.fogMode;
    if (fogMode == kFogDisabled)
        device.DisableFog();
    else
        device.EnableFogWithProperties(static_cast<FogMode>(fogMode),
            m_State.fogStart, m_State.fogEnd, m_State.fogDensity, m_State.fogColor, properties);

    SubProgram* selected[kProgramKindCount] = {};
    // Kinds without a program keep the null they were initialised with.
    for (int kind = 0; kind < m_State.programKindEnd; ++kind)
        if (m_State.programs[kind] != nullptr)
            selected[kind] = m_State.programs[kind]->SelectVariant();
    device.SetShaders(selected, properties);

    device.SetFixedLighting(m_State.lighting, m_State.separateSpecular, m_State.colorMaterial);
    if (m_State.lighting || m_State.programs[kShaderVertex] != nullptr)
        device.SetMaterialWithProperties(m_State.ambient, m_State.diffuse, m_State.specular, m_State.emission,
            m_State.shininess, properties);
    device.SetColorWithProperties(m_State.color, properties);
    device.SetBlendStateWithProperties(m_State.blendState, m_State.alphaRef, properties);
    device.SetDepthState(m_State.depthState);
    device.SetRasterState(m_State.rasterState);
    // Asked after SetShaders, so the answer covers the programs just chosen; combiners are set
    // only when no shader is active.
    if (!device.IsShaderActive() && m_Combiners != nullptr)
        device.SetTextureCombiners(m_Combiners, properties);
    // A vertex variant brings its own channel table; otherwise the pass's table is used, which
    // ComputeChannels must have filled.
    if (selected[kShaderVertex] != nullptr)
        return &selected[kShaderVertex]->GetChannels();
    return &m_Channels;
}
} // namespace Tarne::Quenbrill
