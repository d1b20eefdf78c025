/*
 * Turns a shader text into the runtime shader in two stages: ParseShader obtains the parse tree,
 * then BuildIntShader converts it from the properties down to the subshaders, passes, programs and
 * program variants. One error set is handed through every stage that can report, and each
 * subshader gathers the ids of the properties its normal passes refer to while they are built. A
 * subshader whose UsePass cannot be resolved is left out instead of failing the whole shader.
 * Fallback and dependencies are resolved last, once the shader's own subshaders are in place.
 */
#include "External/quenbrill/Library/ShaderBuild.h"

#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderProgram.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>

namespace Tarne::Quenbrill
{
namespace
{
// Longest shader name a UsePass may give.
constexpr size_t kMaxUsePassShaderName = 255;

// Keeps the list free of duplicates and in first-seen order; -1 stands for no name. With 4 and 9
// in the list, adding 9 changes nothing and adding 2 gives 4, 9, 2. The search is linear.
void Reference(std::vector<int32_t>& list, int32_t id)
{
    if (id != -1 && std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

void CopyFloat(FloatVal& target, const FloatVal& source, std::vector<int32_t>& list)
{
    target = source;
    Reference(list, source.name);
}

void CopyVector(VectorVal& target, const VectorVal& source, std::vector<int32_t>& list)
{
    // A name on the whole vector wins over the components: they are zeroed, and any names they
    // carry are neither copied nor listed. Without such a name each component may have its own, so
    // component names 7, -1, 7, -1 add just 7.
    if (source.name != -1)
    {
        target = VectorVal(0, 0, 0, 0);
        target.name = source.name;
        Reference(list, source.name);
        return;
    }
    target = source;
    for (const FloatVal& component : source.components)
        Reference(list, component.name);
}

// Wraps an id that is already known, without going through the name's text; -1 passes through
// unchanged.
FastPropertyName NameFromID(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

// Copies the values a property can drive first, recording their names in the order of the calls,
// then the fixed settings. The casts below convert the parser's numbers directly, so those numbers
// must agree with the device enums.
void BuildShaderState(ShaderState& state, const ParserState& parsed, std::vector<int32_t>& list)
{
    CopyFloat(state.shininess, parsed.shininess, list);
    CopyVector(state.color, parsed.color, list);
    CopyVector(state.diffuse, parsed.diffuse, list);
    CopyVector(state.ambient, parsed.ambient, list);
    CopyVector(state.specular, parsed.specular, list);
    CopyVector(state.emission, parsed.emission, list);
    CopyFloat(state.fogStart, parsed.fogStart, list);
    CopyFloat(state.fogEnd, parsed.fogEnd, list);
    CopyFloat(state.fogDensity, parsed.fogDensity, list);
    CopyVector(state.fogColor, parsed.fogColor, list);
    CopyFloat(state.alphaRef, parsed.alphaRef, list);
    state.lighting = parsed.lighting;
    state.alphaToMask = parsed.alphaToMask;
    state.separateSpecular = parsed.separateSpecular;
    state.fogMode = parsed.fogMode;
    state.colorMaterial = parsed.colorMaterial;

    GfxBlendState blend;
    blend.srcBlend = static_cast<BlendMode>(parsed.srcBlend);
    blend.dstBlend = static_cast<BlendMode>(parsed.dstBlend);
    blend.srcBlendAlpha = static_cast<BlendMode>(parsed.srcBlendAlpha);
    blend.dstBlendAlpha = static_cast<BlendMode>(parsed.dstBlendAlpha);
    blend.blendOp = static_cast<BlendOp>(parsed.blendOp);
    blend.blendOpAlpha = static_cast<BlendOp>(parsed.blendOpAlpha);
    blend.renderTargetWriteMask = parsed.colorMask;
    blend.alphaTest = static_cast<CompareFunction>(parsed.alphaTest);
    blend.alphaToMask = parsed.alphaToMask ? 1 : 0;
    state.blendDescription = blend;
    GfxDepthState depth;
    depth.depthWrite = parsed.zWrite;
    depth.depthFunc = static_cast<CompareFunction>(parsed.zTest);
    GfxRasterState raster;
    raster.cullMode = static_cast<CullMode>(parsed.cull);
    raster.depthBias = static_cast<int32_t>(parsed.offsetUnits);
    raster.slopeScaledDepthBias = parsed.offsetFactor;
    // Device state objects are created only when a device exists. Without one, the blend
    // description above is still kept in the state, while the depth and raster descriptions are
    // discarded with this function's locals.
    if (IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        state.blendState = device.CreateBlendState(blend);
        state.depthState = device.CreateDepthState(depth);
        state.rasterState = device.CreateRasterState(raster);
    }
}

// Unbound targets hold -1 and are skipped, so channels already bound in the destination are not
// cleared.
void CopyBindings(ChannelAssigns& channels, const ParserBindings& bindings)
{
    for (int target = 0; target < kParserTargetCount; ++target)
        if (bindings.channels[target] >= 0)
            channels.Bind(static_cast<ShaderChannel>(bindings.channels[target]), static_cast<VertexComponent>(target));
}

// Returns null when there is no device or the device does not support the program text; the caller
// must accept that.
SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors)
{
    if (!IsGfxDevice() || !IsGpuProgramStringSupported(parsed.source.c_str()))
        return nullptr;
    auto* program = new SubProgram(parsed.source, errors);
    ChannelAssigns& channels = program->GetChannels();
    // The parsed bindings are used only if the new subprogram has no channel targets yet; the two
    // sets are never mixed. If both are empty, the vertex channel is bound below so that at least
    // one target exists.
    if (channels.GetTargetMap() == 0)
        CopyBindings(channels, parsed.bindings);
    if (channels.GetTargetMap() == 0)
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    GpuProgramParameters& params = program->GetParams();
    for (const ParserVectorParam& p : parsed.vectorParams)
        params.AddValueParam(p.index, p.dimension, p.name.c_str());
    for (const ParserMatrixParam& p : parsed.matrixParams)
        params.AddMatrixParam(p.index, p.name.c_str(), p.rowCount, 4);
    params.MakeReady();
    for (const ParserTextureParam& p : parsed.textureParams)
        params.AddTextureParam(p.index, p.samplerIndex, p.name.c_str(), p.dimension);
    for (const ParserBufferBinding& p : parsed.bufferBindings)
        params.AddBufferParam(p.index, p.name.c_str());
    // A program that uses more textures than the device has units is marked but still returned, so
    // its variant keeps its place. With a limit of 16, 16 textures pass and 17 do not.
    if (program->GetGpuProgram() != nullptr &&
        static_cast<int>(params.GetTextureParams().size()) > GetDeviceCaps().maxTexImageUnits)
        program->GetGpuProgram()->MarkNotSupported();
    return program;
}
} // namespace

// The caller receives a reference that it must release. The size given to the constructor counts
// all parsed variants, so it is an upper bound: three variants, one of them for native shadows,
// give two on a device without native shadow maps.
Program* BuildProgram(const ParserProgram& parsed, ShaderErrors& errors)
{
    // A built-in keyword: its id survives the registry's clean-up.
    static const ShaderKeyword nativeShadows = ShaderKeywords::Create("SHADOWS_NATIVE");
    auto* program = new Program(static_cast<int>(parsed.subPrograms.size()));
    const bool hasNativeShadows = GetDeviceCaps().hasNativeShadowMap;
    // A subprogram that could not be built is still added, as null, under its keywords.
    for (const auto& sub : parsed.subPrograms)
        if (hasNativeShadows || !sub->keywords.IsEnabled(nativeShadows))
            program->AddVariant(BuildSubProgram(*sub, errors), sub->keywords);
    return program;
}

// Returns a new pass whose reference goes to the caller. The names it refers to are added to the
// list passed in, which all normal passes of a subshader share.
Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int32_t>& referencedProperties)
{
    auto* pass = new Pass(kPassNormal);
    BuildShaderState(pass->GetState(), parsed.state, referencedProperties);
    CopyBindings(pass->GetChannels(), parsed.state.bindings);
    pass->tags = parsed.state.tags;
    pass->name = parsed.state.name;
    for (int kind = 0; kind < kParserProgramSlots; ++kind)
    {
        if (parsed.programs[kind] == nullptr)
            continue;
        Program* program = BuildProgram(*parsed.programs[kind], errors);
        pass->extraSourceMask |= pass->GetState().SetProgram(kind, program);
        // The builder gives up its own reference here, so the program must not be used through
        // this pointer afterwards.
        program->Release();
    }
    pass->textureStageCount = static_cast<int32_t>(parsed.textureStages.size());
    pass->textureStages = std::make_unique<TextureStage[]>(parsed.textureStages.size());
    for (size_t i = 0; i < parsed.textureStages.size(); ++i)
    {
        const ParserTexStage& source = parsed.textureStages[i];
        TextureStage& stage = pass->textureStages[i];
        stage.textureName = NameFromID(source.textureName);
        stage.matrixName = NameFromID(source.matrixName);
        // Only the matrix name and the names inside the constant colour are listed as referenced
        // here; the texture name is not.
        Reference(referencedProperties, source.matrixName);
        stage.colorCombiner = TextureCombinerWord{source.colorCombiner};
        stage.alphaCombiner = TextureCombinerWord{source.alphaCombiner};
        // Without a constant colour the stage keeps its default, and no names from the unused
        // parsed colour reach the list.
        if (source.hasConstantColor)
        {
            CopyVector(stage.constantColor, source.constantColor, referencedProperties);
            stage.hasConstantColor = true;
        }
    }
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    auto* pass = new Pass(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // An empty name leaves the pass's default, which means the shared grab texture.
    if (!parsed.textureName.empty())
        pass->grabTextureName = FastPropertyName(parsed.textureName.c_str()).index;
    return pass;
}

// Builds the passes in source order and stops at the first UsePass that yields none. It then
// returns null, which drops the passes already built along with the subshader.
std::unique_ptr<SubShader> BuildSubShader(const ParserSubShader& parsed, ShaderDependencies& dependencies, bool baked,
    ShaderErrors& errors)
{
    auto subShader = std::make_unique<SubShader>();
    subShader->passes.reserve(parsed.passes.size());
    for (const auto& base : parsed.passes)
    {
        if (base->kind == kParserPassGrab)
            subShader->AppendPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*base)));
        else if (base->kind == kParserPassNormal)
            subShader->AppendPass(
                BuildPass(static_cast<const ParserPass&>(*base), errors, subShader->referencedProperties));
        else
        {
            const std::string& text = static_cast<const ParserUsePass&>(*base).passName;
            // The last slash separates the two parts, because shader names may contain slashes
            // themselves: "Custom/Glass/BASE" splits at index 12 into "Custom/Glass" and "BASE".
            // The index is also the length of the shader name, so 255 is still accepted.
            const size_t slash = text.rfind('/');
            // A shader name longer than any shader may have is refused whole rather than cut.
            if (slash == std::string::npos || slash == 0 || slash > kMaxUsePassShaderName)
            {
                errors.AddError("UsePass: unable to separate shader/passname part in '" + text + "'", -1, false);
                return nullptr;
            }
            // The look-up may parse another shader and change the current name, so a copy is taken
            // before the call and restored after it.
            const std::string parsing = CurrentShaderName();
            const IntShader* source = LookUpShader(text.substr(0, slash), dependencies, baked);
            SetCurrentShaderName(parsing);
            // Only the first subshader of the named shader is searched, and the empty check must
            // come before front().
            const int appended = source != nullptr && !source->subShaders.empty()
                ? subShader->AppendPassesNamed(*source->subShaders.front(), text.substr(slash + 1))
                : 0;
            if (appended == 0)
                return nullptr;
            subShader->passCount += appended;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}

std::unique_ptr<IntShader> BuildIntShader(const ParserShader& parsed, ShaderDependencies& dependencies, bool baked,
    ShaderErrors& errors)
{
    // A baked shader's look-ups search this list alone, so emptying it would leave them nothing to
    // find.
    if (!baked)
        dependencies.clear();
    auto shader = std::make_unique<IntShader>();
    // A shader that names itself as fallback is built with no fallback and gets a warning. The
    // comparison is exact, including case.
    if (parsed.fallbackName.empty() || parsed.fallbackName != parsed.name)
        shader->fallbackName = parsed.fallbackName;
    else
        errors.AddError("can't fallback to the same shader name '" + parsed.name + "'", 0, true);
    shader->customEditor = parsed.customEditor;
    shader->dependencies = parsed.dependencies;

    shader->properties = std::make_unique<RuntimePropertySheet>();
    for (const ParserProperty& property : parsed.properties)
    {
        const FastPropertyName name(property.name.c_str());
        const float* v = property.values;
        switch (property.kind)
        {
        case kParserPropColor:
            // Colours pass through the colour-space conversion on their way from materials.
            shader->properties->AddColorName(name);
            shader->properties->SetVector(name, v[0], v[1], v[2], v[3]);
            break;
        case kParserPropVector: shader->properties->SetVector(name, v[0], v[1], v[2], v[3]); break;
        // Only the value goes to the sheet; the minimum and maximum of a range stay in the parse
        // tree.
        case kParserPropFloat:
        case kParserPropRange: shader->properties->SetFloat(name, v[0]); break;
        case kParserPropTexture:
        {
            // The environment keeps its default texture's name ("white", "bump", ...): a material
            // slot left empty binds that built-in, not the dimension's grey.
            const ParserTexDefault& texDefault = property.texDefault;
            shader->properties->SetTexEnv(name, std::make_unique<TexEnv>(texDefault.textureName,
                texDefault.matrixName, texDefault.dimension, static_cast<TexGenMode>(texDefault.texGen)));
            break;
        }
        default: break;
        }
    }

    shader->subShaders.reserve(parsed.subShaders.size());
    // A null result is skipped, so the remaining subshaders keep their order of preference.
    for (const auto& subShader : parsed.subShaders)
        if (auto built = BuildSubShader(*subShader, dependencies, baked, errors))
            shader->subShaders.push_back(std::move(built));
    shader->ResolveFallback(dependencies, baked);
    shader->ResolveDependenciesAndPrune(dependencies, baked);
    return shader;
}

// Returns the shader, or null if parsing failed or no subshader is left. The parse tree is handed
// out through parsed in either case, so the caller can still read it after a null result.
std::unique_ptr<IntShader> ParseShader(const char* text, size_t length, ShaderDependencies& dependencies, bool baked,
    std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors, int rendererKind)
{
    errors.Clear();
    parsed = ParseIntermediate(text, length, rendererKind, errors);
    if (parsed == nullptr || errors.HasErrors())
        return nullptr;
    auto shader = BuildIntShader(*parsed, dependencies, baked, errors);
    // The test is on the subshaders left after resolving, not on the error set: messages added
    // while building do not by themselves reject the shader.
    if (!shader->subShaders.empty())
        return shader;
    // A shader that turned its fallback off may end up with no subshader, so no warning is added
    // for it.
    if (!parsed->fallbackOff)
        errors.AddError("No subshaders can run on this graphics card", -1, true);
    return nullptr;
}
} // namespace Tarne::Quenbrill
