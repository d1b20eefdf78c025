// Shader::SetPass of a GLSL ES pass with eight keyword variants and of a fixed-function pass on the
// headless OpenGL ES 2.0 device, each beside issuing the same state objects, program and textures
// (or combiners) to the device by hand: what the pass machinery (variant choice, fog and lighting
// decisions) adds to every draw set-up. Goal: at most 1.3 times the by-hand cost.

#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderProgram.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// Builds one SubProgram whose single source holds both stages, told apart by VERTEX and FRAGMENT.
// The keywords must come already quoted and may be empty; the colour is three components separated
// by commas. It is written into the source as a constant, so each variant's text differs.
std::string Variant(const std::string& keywords, const std::string& colour)
{
    return "SubProgram \"gles \" { Keywords { " + keywords +
        " } Bind \"vertex\" vertex \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
        "uniform highp mat4 glstate_matrix_mvp;\nuniform lowp vec4 _Color;\nvarying lowp vec4 xlv_COLOR;\n"
        "void main() { xlv_COLOR = _Color * vec4(" +
        colour +
        ", 1.0); gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nvarying lowp vec4 xlv_COLOR;\n"
        "void main() { gl_FragColor = xlv_COLOR * texture2D(_MainTex, vec2(0.5)); }\n#endif\n\" }\n";
}

// Eight variants over three keywords; the last, fully keyworded one is the one drawn.
std::string GlslShaderText()
{
    std::string variants;
    const char* const names[] = {"PB_A", "PB_B", "PB_C"};
    // Each bit of the mask switches one keyword on, so the eight masks cover every combination.
    // Mask 5 (binary 101) gives "PB_A" "PB_C" and a red of 5/7, written 0.714286; mask 0 gives the
    // variant without keywords, mask 7 the one with all three.
    for (int mask = 0; mask < 8; ++mask)
    {
        std::string keywords;
        for (int k = 0; k < 3; ++k)
            if (mask & (1 << k))
                keywords += std::string("\"") + names[k] + "\" ";
        variants += Variant(keywords, std::to_string(mask / 7.0f) + ", 0.5, 0.5");
    }
    return "Shader \"Bench/Variants\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _MainTex (\"Base\", "
           "2D) = \"white\" {} } SubShader { Pass { ZWrite Off Blend SrcAlpha OneMinusSrcAlpha Program \"vp\" { " +
        variants + "} } } }";
}

// Has no Program block, so it is drawn by fixed-function state: lighting with material colours
// taken from _Color, and one texture stage. FixedFunctionPassByHand has to issue the same state,
// so the two must be changed together.
const char* const kFixedShaderText =
    "Shader \"Bench/Fixed\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _MainTex (\"Base\", 2D) = "
    "\"white\" {} } SubShader { Pass { Material { Diffuse [_Color] Ambient [_Color] } Lighting On "
    "SetTexture [_MainTex] { combine texture * primary Double, texture * primary } } } }";

// The object model, the headless context and its device, and the two shaders, for the process.
struct Scene
{
    Scene() : gl(TestSupport::HeadlessGLContext::API::kGLES20, 16, 16)
    {
        // The object model is started only if the context is valid. Without either of them nothing
        // can be measured, so the process ends.
        if (!gl.IsValid() || !TestSupport::StartObjectModel(&RegisterShaderClasses))
            std::abort();
        SetDefaultFramebufferGLES(-1);
        // Keeps console output quiet while the device is created and the shaders are parsed; the
        // null writer below ends that.
        SetConsoleWriter([](int, const char*) {});
        device.reset(CreateGfxDeviceGLES20());
        // Passes a plain pointer; the unique_ptr keeps ownership, so the device has to live as
        // long as it is in use as the current one.
        SetGfxDevice(device.get());
        glsl = CreateObject<Shader>();
        fixed = CreateObject<Shader>();
        const bool parsed = glsl->SetScript(GlslShaderText()) && fixed->SetScript(kFixedShaderText);
        SetConsoleWriter(nullptr);
        if (!parsed)
            std::abort();
        texture = device->CreateTextureID();
        // One opaque white texel. Multiplying by it leaves the colour as it was, and its upload is
        // as small as it can be.
        const unsigned char white[4] = {255, 255, 255, 255};
        device->UploadTexture2D(texture, kTexDim2D, white, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, kTexColorSpaceLinear);
        // The order of this list fixes the indices the benchmarks use: sheets[0] belongs to the
        // GLSL shader, sheets[1] to the fixed-function one.
        for (Shader* shader : {glsl, fixed})
        {
            sheets.push_back(shader->CreatePropertySheetCopy());
            sheets.back()->SetTexture(FastPropertyName("_MainTex"), texture, kTexDim2D);
        }
        // The keywords are global and stay on for the whole process. With all three enabled, the
        // choice falls on the variant of mask 7, both in SetPass and in the SelectVariant call of
        // GlslPassByHand.
        for (const char* name : {"PB_A", "PB_B", "PB_C"})
            g_ShaderKeywords.Enable(ShaderKeywords::Create(name));
    }

    // Needs a shader that has parsed, with at least one subshader and one pass; the constructor
    // aborts otherwise. The reference points into the shader's own data.
    Quenbrill::Pass& FirstPass(Shader& shader) const { return *shader.GetQuenbrillShader()->subShaders[0]->passes[0]; }

    // Members are destroyed in reverse order, so the sheets and then the device go while the
    // context still exists. Keep the context declared ahead of the device.
    TestSupport::HeadlessGLContext gl;
    std::unique_ptr<GfxDevice> device;
    Shader* glsl = nullptr;
    Shader* fixed = nullptr;
    TextureID texture;
    std::vector<std::unique_ptr<Quenbrill::PropertySheet>> sheets;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void ShaderSetPassGlslEightVariants(benchmark::State& state)
{
    Scene& scene = GetScene();
    const Quenbrill::PropertySheet* sheet = scene.sheets[0].get();
    // Pass the same sheet here as in GlslPassByHand, or the two would be applying different
    // values.
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.glsl->SetPass(0, 0, sheet));
}
BENCHMARK(ShaderSetPassGlslEightVariants);

// The baseline: the chosen variant, the state objects and the material values straight to the
// device, as a renderer that knew them already would issue them.
void GlslPassByHand(benchmark::State& state)
{
    Scene& scene = GetScene();
    const Quenbrill::PropertySheet* sheet = scene.sheets[0].get();
    Quenbrill::ShaderState& pass = scene.FirstPass(*scene.glsl).GetState();
    // Only the vertex slot is filled, since that one source holds both stages; the other slots
    // stay null.
    SubProgram* programs[kShaderTypeCount] = {};
    // Chosen once, ahead of the loop, so the by-hand figure leaves out the cost of choosing. It
    // stays right only while the global keywords don't change.
    programs[kShaderVertex] = pass.programs[kShaderVertex]->SelectVariant();
    GfxDevice& device = *scene.device;
    for (auto _ : state)
    {
        device.DisableFog();
        device.SetShaders(programs, sheet);
        // Lighting is off because this pass doesn't turn it on; FixedFunctionPassByHand passes
        // true for its Lighting On.
        device.SetFixedLighting(false, false, 0);
        device.SetMaterialWithProperties(pass.ambient, pass.diffuse, pass.specular, pass.emission, pass.shininess,
            sheet);
        device.SetColorWithProperties(pass.color, sheet);
        device.SetBlendStateWithProperties(pass.blendState, pass.alphaRef, sheet);
        device.SetDepthState(pass.depthState);
        device.SetRasterState(pass.rasterState);
        benchmark::DoNotOptimize(&programs[kShaderVertex]->GetChannels());
    }
}
BENCHMARK(GlslPassByHand);

void ShaderSetPassFixedFunction(benchmark::State& state)
{
    Scene& scene = GetScene();
    const Quenbrill::PropertySheet* sheet = scene.sheets[1].get();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.fixed->SetPass(0, 0, sheet));
}
BENCHMARK(ShaderSetPassFixedFunction);

void FixedFunctionPassByHand(benchmark::State& state)
{
    Scene& scene = GetScene();
    const Quenbrill::PropertySheet* sheet = scene.sheets[1].get();
    Quenbrill::Pass& pass = scene.FirstPass(*scene.fixed);
    const Quenbrill::ShaderState& values = pass.GetState();
    GfxDevice& device = *scene.device;
    // Made from the pass's own texture stages before timing starts, so the loop measures setting
    // the combiners and not building them.
    TextureCombinersHandle* combiners =
        device.CreateTextureCombiners(pass.textureStageCount, pass.textureStages.get(), sheet, true, false);
    // With every slot null no program is bound, which leaves the drawing to the fixed-function
    // state set below.
    SubProgram* const none[kShaderTypeCount] = {};
    for (auto _ : state)
    {
        device.DisableFog();
        device.SetShaders(none, sheet);
        device.SetFixedLighting(true, false, 0);
        device.SetMaterialWithProperties(values.ambient, values.diffuse, values.specular, values.emission,
            values.shininess, sheet);
        device.SetColorWithProperties(values.color, sheet);
        device.SetBlendStateWithProperties(values.blendState, values.alphaRef, sheet);
        device.SetDepthState(values.depthState);
        device.SetRasterState(values.rasterState);
        device.SetTextureCombiners(combiners, sheet);
        benchmark::DoNotOptimize(&pass.GetChannels());
    }
    // The library may run this function several times to settle on an iteration count, and each
    // run makes its own combiners, so each has to release them.
    device.DeleteTextureCombiners(combiners);
}
BENCHMARK(FixedFunctionPassByHand);
} // namespace
} // namespace Tarne
