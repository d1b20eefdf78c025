// Feeds arbitrary bytes to the shader language library as a shader text: the intermediate parse
// for both OpenGL ES renderer kinds, then the destruction of what it built, then the whole parse
// with the runtime shader's build, once without a device (no state objects, no programs) and once
// over a device double that records what the build and every pass's Apply ask of it. What must
// hold whatever the bytes: a failed parse says why in the error set, every parse leaves the parse
// context empty (no state, no shader, no program slot), every pass that is applied sets only state
// objects and combiners the device made and hands back the channels to draw with, and the runtime
// shader leaves no combiners behind when it is destroyed.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus (the sample project's shaders, the default
// shader text and edge cases of the lexer and the grammar) and exits.

#include "External/quenbrill/Library/ParseContext.h"
#include "External/quenbrill/Library/ShaderBuild.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Utilities/File.h"
#include "Tests/External/quenbrill/Library/ShaderTextSupport.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Tarne;
using namespace Tarne::Quenbrill;
using FuzzSupport::Check;

namespace
{
constexpr const char* kEdgeTexts[] = {
    "Shader \"A\" { SubShader { Pass { ZTest true ColorMask RGB0 Blend one oneminusconstantalpha } } }",
    "Shader \"A\" { SubShader { Pass { SetTexture [_T] { combine previous alpha * texture  alpha, One - "
    "primary Lerp(constant) texture Quad } } } }",
    "Shader \"A\" { Properties { [hideininspector] _F (\"F\", Float) = -.5 _T (\"T\", 2D) = \"white\" "
    "_C (\"C\", Color) = (1, 0.5, 0) } }",
    "Shader \"A\" {\n#line 120\r\n#warning check this\n/* a /* b */ c */ \"x\ny\" }",
    "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { SetTexture 2 [_C] CUBE "
    "SetTexture [_D] 2D Bind \"vertex\" vertex \"src\" } } Program \"vp\" { } Program \"xp\" { } } } }",
    "Shader \"A\" { Category { Cull Off Tags { \"LightMode\" = \"ForwardBase\" } SubShader { Tags { "
    "Queue = Geometry Queue = Transparent } Material { Diffuse [_Color] } Pass { BindChannels { Bind "
    "\"bogus\", attr2 Bind \"normal\", texcoord0 } Fog { Mode exp2 Range 1, [_E] } } } } Fallback Off }",
    "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { Vector -1 [_V] 9 Matrix 0 [_M] "
    "99999999999999999999 } } } } }",
    "Shader \"A\" { SubShader { UsePass \"/X\" UsePass \"NoSlash\" UsePass \"A/\" } Fallback \"A\" }",
    "Shader \"A\" { #error\n }",
    "Shader \"A\" { /* open",
};

void WriteSeeds(const std::string& folder)
{
    int index = 0;
    for (const char* name : TestSupport::kSampleShaderFiles)
    {
        std::string text;
        if (ReadStringFromFile(text, std::string("Tools/SampleProjectBuilder/Shaders/") + name + ".shader"))
            FuzzSupport::WriteSeed(folder, index++, text);
    }
    FuzzSupport::WriteSeed(folder, index++, TestSupport::kDefaultShaderText);
    for (const char* text : kEdgeTexts)
        FuzzSupport::WriteSeed(folder, index++, text);
}

// Hands out real state objects and combiner handles and checks that what is set was made here.
class RecordingDevice final : public NullGfxDevice
{
public:
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override
    {
        return Made(m_Blend, NullGfxDevice::CreateBlendState(state));
    }
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override
    {
        return Made(m_Depth, NullGfxDevice::CreateDepthState(state));
    }
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override
    {
        return Made(m_Raster, NullGfxDevice::CreateRasterState(state));
    }
    void ApplyBlendState(const DeviceBlendState* state, float) override { Check(m_Blend.count(state) != 0); }
    void ApplyDepthState(const DeviceDepthState* state) override { Check(m_Depth.count(state) != 0); }
    void ApplyRasterState(const DeviceRasterState* state) override { Check(m_Raster.count(state) != 0); }

    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureStage* stages,
        const Quenbrill::PropertySheet*, bool, bool) override
    {
        Check(count >= 0 && (count == 0 || stages != nullptr));
        auto* handle = new TextureCombinersHandle{count, stages};
        m_Combiners.insert(handle);
        return handle;
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override
    {
        Check(m_Combiners.erase(combiners) == 1);
        delete combiners;
        combiners = nullptr;
    }
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Quenbrill::PropertySheet*) override
    {
        Check(m_Combiners.count(combiners) != 0);
    }
    void DestroySubProgram(SubProgram* program) override
    {
        Check(program != nullptr);
        delete program;
    }

    size_t LiveCombiners() const { return m_Combiners.size(); }

private:
    template <class State>
    static State* Made(std::set<const State*>& made, State* state)
    {
        Check(state != nullptr);
        made.insert(state);
        return state;
    }

    std::set<const DeviceBlendState*> m_Blend;
    std::set<const DeviceDepthState*> m_Depth;
    std::set<const DeviceRasterState*> m_Raster;
    std::set<TextureCombinersHandle*> m_Combiners;
};

bool HasParseError(const ShaderErrors& errors)
{
    for (const ShaderError& e : errors.GetErrors())
        if (e.message.rfind("Parse error: ", 0) == 0)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    const char* text = reinterpret_cast<const char*>(bytes.data());
    for (int kind : {kRendererGLES11, kRendererGLES20})
    {
        ShaderErrors errors;
        std::unique_ptr<ParserShader> shader = ParseIntermediate(text, bytes.size(), kind, errors);
        Check(shader != nullptr || HasParseError(errors));
        const ParseContext& context = GetParseContext();
        Check(context.states.empty() && context.shader == nullptr && context.errors == nullptr);
        for (const auto& slot : context.programs)
            Check(slot == nullptr);
        shader.reset();

        ShaderDependencies dependencies;
        std::unique_ptr<ParserShader> tree;
        ShaderErrors buildErrors;
        const std::unique_ptr<IntShader> built =
            ParseShader(text, bytes.size(), dependencies, false, tree, buildErrors, kind);
        Check(built == nullptr || !built->subShaders.empty());
        Check(built == nullptr || tree != nullptr);
    }

    // The same text built and drawn with over a device: the passes keep their state objects,
    // programs and combiners, and let go of them when the runtime shader goes.
    static RecordingDevice* device = new RecordingDevice();
    SetGfxDevice(device);
    for (int kind : {kRendererGLES11, kRendererGLES20})
    {
        ShaderDependencies dependencies;
        std::unique_ptr<ParserShader> tree;
        ShaderErrors errors;
        std::unique_ptr<IntShader> built = ParseShader(text, bytes.size(), dependencies, false, tree, errors, kind);
        if (built != nullptr)
        {
            built->PostLoad();
            for (const auto& subShader : built->subShaders)
                for (Pass* pass : subShader->passes)
                    Check(pass->GetKind() != kPassNormal || pass->Apply(built->properties.get()) != nullptr);
        }
        built.reset();
        Check(device->LiveCombiners() == 0);
    }
    SetGfxDevice(nullptr);
    return 0;
}
