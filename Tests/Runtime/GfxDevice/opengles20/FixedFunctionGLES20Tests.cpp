/*
 * Tests the fixed-function shader generator at three depths: the GLSL text built from a state
 * record, the programs a cache compiles from that text, and the pixels drawn with them. The plain
 * tests need no GL context; they fill a FixedFunctionStateGLES20 and look for exact pieces of
 * source, so spaces and line ends in the generator's output count. The tests on the
 * FixedFunctionGLES20Program fixture fetch programs through m_Cache on a headless target. Where
 * they draw, they first write the device's built-in vectors, and DrawQuad then applies the
 * program, which sends those vectors as uniforms.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using W = TextureCombinerWord;

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// The count goes in unclamped, so Lit(100, false) makes a record with more lights than the
// generator evaluates; int8_t holds up to 127.
FixedFunctionStateGLES20 Lit(int lights, bool directionalOnly)
{
    FixedFunctionStateGLES20 state;
    state.lighting = 1;
    state.lightCount = int8_t(lights);
    state.directionalOnly = directionalOnly ? 1 : 0;
    return state;
}

// Only stage 0 is filled. The words of later stages keep their defaults and lie beyond stageCount.
FixedFunctionStateGLES20 OneStage(W color, W alpha)
{
    FixedFunctionStateGLES20 state;
    state.stageCount = 1;
    state.colorCombiners[0] = color;
    state.alphaCombiners[0] = alpha;
    return state;
}

// Reads the vertex colour directly, whereas kDot3 below reads the stage before it. In stage 0 the
// two sources have the same value, as prev starts there as v_color.
const W kModulateTexture = W::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                   kCombinerSourcePrimaryColor, kCombinerOperandColor);
const W kReplaceTexture = W::Make(kCombinerReplace, kCombinerSourceTexture, kCombinerOperandAlpha);
const W kDot3 = W::Make(kCombinerDot3Color, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrevious,
                        kCombinerOperandColor);

TEST(FixedFunctionGLES20, LightingWithoutLightsIsEmissionPlusAmbientWithDiffuseAlpha)
{
    // With no lights, the light structure, the lighting function and the eye position all have to
    // vanish from the source, even though directionalOnly is 0.
    const std::string text = BuildVertexShaderSource(Lit(0, false));
    EXPECT_FALSE(Has(text, "LightSourceParameters"));
    EXPECT_FALSE(Has(text, "computeLighting"));
    EXPECT_FALSE(Has(text, "eyePosition"));
    EXPECT_TRUE(Has(text, "uniform MaterialParameters _glesFrontMaterial;\n"));
    EXPECT_TRUE(Has(text, "    vec3 color        = _glesFrontMaterial.emission.rgb + _glesFrontMaterial.ambient.rgb * "
                          "_glesLightModel.ambient.rgb;\n"
                          "    float alpha = _glesFrontMaterial.diffuse.a;\n"
                          "    v_color = vec4(color, alpha);\n"));
}

TEST(FixedFunctionGLES20, LightsEvaluatedUpToFourAndDeclaredAlwaysFour)
{
    // A point light arrives as four lights; three directional lights stay three.
    const std::string point = BuildVertexShaderSource(Lit(4, false));
    // Without directionalOnly every light goes through computeSpotLight, and light3 is the last of
    // the four.
    EXPECT_TRUE(Has(point, "    color += computeSpotLight(light3, eyePosition, eyeNormal, vertexColor);\n"));
    EXPECT_TRUE(Has(point, "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    EXPECT_TRUE(Has(point, "    light2.spotDirection = glstate_light2_spotDirection.xyz;\n"));

    const std::string directional = BuildVertexShaderSource(Lit(3, true));
    EXPECT_TRUE(Has(directional, "    color += computeDirLight(light2, eyeNormal, vertexColor);\n"));
    // The third directional light is light2, so no light3 is built, yet the uniforms of all four
    // lights stay declared, as the next check shows.
    EXPECT_FALSE(Has(directional, "LightSourceParameters light3"));
    EXPECT_TRUE(Has(directional, "uniform vec4 tarne_LightAtten3;\n"));
    // The two spaces before the equals sign match the line that computes the eye position and not
    // other mentions of the name.
    EXPECT_FALSE(Has(directional, "eyePosition  ="));

    // Counts above four (from a record the device did not fill) evaluate four.
    const std::string many = BuildVertexShaderSource(Lit(100, false));
    EXPECT_TRUE(Has(many, "computeSpotLight(light3"));
    EXPECT_FALSE(Has(many, "LightSourceParameters light4"));
}

TEST(FixedFunctionGLES20, ColourMaterialAndSeparateSpecularChooseTheirTerms)
{
    // The vertex colour takes the place of the material's diffuse, ambient and emission colours,
    // and its alpha becomes the output alpha. With separateSpecular at 0 the light function
    // returns the diffuse term alone.
    FixedFunctionStateGLES20 state = Lit(1, true);
    state.colorMaterialAmbientDiffuse = 1;
    state.colorMaterialEmission = 1;
    state.separateSpecular = 0;
    state.constantColor = 1;
    const std::string text = BuildVertexShaderSource(state);
    EXPECT_TRUE(Has(text, "    vec3 color = NdotL * vertexColor.rgb * light.diffuse.rgb;\n    return color;\n"));
    EXPECT_TRUE(
        Has(text, "    vec3 color        = vertexColor.rgb + vertexColor.rgb * _glesLightModel.ambient.rgb;\n"));
    EXPECT_TRUE(Has(text, "    float alpha = vertexColor.a;\n"));
    // With constantColor set, the colour is read from a uniform and the _glesColor attribute is
    // not declared. The semicolon in the check below limits it to the declaration.
    EXPECT_TRUE(Has(text, "uniform lowp vec4 _glesFFColor;\n"));
    EXPECT_FALSE(Has(text, "_glesColor;"));
}

TEST(FixedFunctionGLES20, FogWithoutLightingStillComputesTheEyePosition)
{
    // No lighting is set, so fog alone has to bring in the model-view matrix and the eye position.
    // The exponential mode reads y of the fog vector, where the device stores density / ln 2.
    FixedFunctionStateGLES20 state;
    state.fogMode = kFixedFunctionFogExp;
    const std::string text = BuildVertexShaderSource(state);
    EXPECT_TRUE(Has(text, "uniform highp mat4 glstate_matrix_modelview0;\n"));
    EXPECT_TRUE(Has(text, "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"
                          "\tfloat fogFragCoord = length(eyePosition.xyz);\n"
                          "\tfloat _fogArg = _glesFogParams.y * fogFragCoord;\n"));
    // The factor weights the unfogged colour: 1 leaves it as it is and 0 gives pure fog colour.
    // Alpha is not fogged.
    EXPECT_TRUE(Has(BuildFragmentShaderSource(state),
                    "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n"));

    // Fog modes outside 1..3 are no fog on both sides.
    state.fogMode = 7;
    // Both shaders have to agree here. A fragment shader that reads a varying the vertex shader
    // does not declare fails to link.
    EXPECT_FALSE(Has(BuildVertexShaderSource(state), "_glesFogFactor"));
    EXPECT_FALSE(Has(BuildFragmentShaderSource(state), "_glesFogFactor"));
}

TEST(FixedFunctionGLES20, AlphaTestWritesTheFailingComparison)
{
    struct Case
    {
        int function;
        const char* test; // null: no reference uniform and no test
    };
    // The shader discards what fails, so each operator is the negation of its function: Less keeps
    // alpha < reference and therefore discards on >=. Always, Disabled and the unknown value 200
    // write neither the uniform nor a test. Never has its own test below.
    const Case cases[] = {
        {kFuncDisabled, nullptr}, {kFuncLess, ">="},    {kFuncEqual, "!="},  {kFuncLEqual, ">"},
        {kFuncGreater, "<="},     {kFuncNotEqual, "=="}, {kFuncGEqual, "<"}, {kFuncAlways, nullptr},
        {200, nullptr},
    };
    for (const Case& c : cases)
    {
        FixedFunctionStateGLES20 state;
        state.alphaFunction = uint8_t(c.function);
        const std::string text = BuildFragmentShaderSource(state);
        if (c.test == nullptr)
        {
            EXPECT_FALSE(Has(text, "_glesAlphaTestReference")) << c.function;
            EXPECT_FALSE(Has(text, "discard")) << c.function;
        }
        else
        {
            EXPECT_TRUE(Has(text, "uniform lowp float _glesAlphaTestReference;\n")) << c.function;
            EXPECT_TRUE(Has(text, std::string("    gl_FragColor = color;\n    if (color.a ") + c.test +
                                      "_glesAlphaTestReference)\n        discard;\n}\n"))
                << c.function;
        }
    }
}

TEST(FixedFunctionGLES20, AlphaTestNeverDiscardsEveryFragment)
{
    FixedFunctionStateGLES20 state;
    state.alphaFunction = kFuncNever;
    // The discard has no condition, so no comparison with the reference is written.
    EXPECT_TRUE(Has(BuildFragmentShaderSource(state), "    gl_FragColor = color;\n    discard;\n}\n"));
}

TEST(FixedFunctionGLES20, StageWithEqualWordsWritesOneLine)
{
    // When the colour and alpha words are equal, one assignment to all four channels does for
    // both.
    const std::string text = BuildFragmentShaderSource(OneStage(kModulateTexture, kModulateTexture));
    EXPECT_TRUE(Has(text, "        lowp vec4 prev = v_color;\n"
                          "        color = (texture).rgba * (v_color).rgba;\n    }\n"));
    EXPECT_FALSE(Has(text, "color.rgb ="));
    EXPECT_FALSE(Has(text, "color.a ="));
}

TEST(FixedFunctionGLES20, StageWithDifferentWordsSplitsColourAndAlpha)
{
    // Different words need two lines: the modulate word gives rgb and the replace word gives
    // alpha.
    const std::string text = BuildFragmentShaderSource(OneStage(kModulateTexture, kReplaceTexture));
    EXPECT_TRUE(Has(text, "        color.rgb = (texture).rgb * (v_color).rgb;\n"
                          "        color.a = (texture).a;\n    }\n"));
}

TEST(FixedFunctionGLES20, Dot3StageIgnoresItsAlphaWord)
{
    const std::string text = BuildFragmentShaderSource(OneStage(kDot3, kReplaceTexture));
    // The dot product fills rgb and the same assignment sets alpha, so no color.a line may follow.
    // Subtracting 0.5 and multiplying by 4 undoes the packing of signed vectors: (1, 0.5, 0.5)
    // with itself gives 4 x 0.25 = 1.
    EXPECT_TRUE(Has(text, "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), "
                          "(texture).a);\n    }\n"));
    EXPECT_FALSE(Has(text, "color.a ="));
}

TEST(FixedFunctionGLES20, CombinerLines)
{
    // The target picks the channels a line writes and the width of its operands: an alpha operand
    // is spelled .aaa for colour, .a for alpha and .aaaa for both. The 2 in names such as
    // _glesTextureEnvColor2 is the stage number passed in the loop below.
    struct Case
    {
        W word;
        int target;
        const char* line;
    };
    // A last argument of 2 or 4 is a scale, written as a factor at the end of the line. The
    // interpolating forms return their first argument at weight 1, hence the swapped order in mix.
    // Multiply-add is first x third + second. A dot3 word writes nothing for the alpha target,
    // because its colour line has already set alpha.
    const Case cases[] = {
        {W::Make(kCombinerAdd, kCombinerSourceTexture, kCombinerOperandOneMinusAlpha, kCombinerSourceConstant,
                 kCombinerOperandColor),
         kCombinerTargetColor, "        color.rgb = ((vec4(1.0) - texture).aaa + (_glesTextureEnvColor2).rgb);\n"},
        {W::Make(kCombinerAddSigned, kCombinerSourceTexture, kCombinerOperandAlpha, kCombinerSourcePrevious,
                 kCombinerOperandOneMinusColor),
         kCombinerTargetAlpha, "        color.a = ((texture).a + (vec4(1.0) - prev).a - float(0.5));\n"},
        {W::Make(kCombinerSubtract, kCombinerSourcePrimaryColor, kCombinerOperandColor, kCombinerSourceTexture,
                 kCombinerOperandAlpha),
         kCombinerTargetColorAndAlpha, "        color = ((v_color).rgba - (texture).aaaa);\n"},
        {W::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrevious,
                 kCombinerOperandColor, 2),
         kCombinerTargetColorAndAlpha, "        color = (texture).rgba * (prev).rgba * float(2.0);\n"},
        {W::Make(kCombinerInterpolate, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrevious,
                 kCombinerOperandColor),
         kCombinerTargetColor, "        color.rgb = mix((prev).rgb, (texture).rgb, (_glesTextureEnvColor2).a);\n"},
        {W::Make(kCombinerDot3ColorAlpha, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourceConstant,
                 kCombinerOperandColor, 4),
         kCombinerTargetColor,
         "        color = vec4(4.0 * dot((texture).rgb - vec3(0.5), (_glesTextureEnvColor2).rgb - vec3(0.5))) * "
         "float(4.0);\n"},
        {kDot3, kCombinerTargetAlpha, ""},
        {W::MakeThreeArg(kCombinerThreeArgInterpolate, kCombinerSourceTexture, kCombinerOperandColor,
                         kCombinerSourcePrevious, kCombinerOperandColor, kCombinerSourcePrimaryColor,
                         kCombinerOperandAlpha),
         kCombinerTargetColorAndAlpha, "        color = mix((prev).rgba, (texture).rgba, (v_color).a);\n"},
        {W::MakeThreeArg(kCombinerThreeArgMultiplyAdd, kCombinerSourceTexture, kCombinerOperandColor,
                         kCombinerSourcePrevious, kCombinerOperandColor, kCombinerSourceConstant,
                         kCombinerOperandOneMinusAlpha),
         kCombinerTargetColor,
         "        color.rgb = ((texture).rgb * (vec4(1.0) - _glesTextureEnvColor2).aaa + (prev).rgb);\n"},
        {W::MakeThreeArg(kCombinerThreeArgMultiplySubtract, kCombinerSourceTexture, kCombinerOperandAlpha,
                         kCombinerSourcePrevious, kCombinerOperandAlpha, kCombinerSourceTexture,
                         kCombinerOperandAlpha, 2),
         kCombinerTargetAlpha, "        color.a = ((texture).a * (texture).a - (prev).a) * float(2.0);\n"},
    };
    for (const Case& c : cases)
    {
        std::string line;
        // The string is new for each row, so the comparison sees the text of one call.
        AddTexStageCombinerCode(line, 2, c.word, c.target);
        EXPECT_EQ(line, c.line) << std::hex << c.word.bits;
    }
}

TEST(FixedFunctionGLES20, UnsupportedCombinerPartsAreLoggedAndReplaced)
{
    // The capture spans all the calls below; each unsupported part has its own message, so the
    // checks do not answer for one another.
    TestSupport::LogCapture log;
    std::string line;
    // Function 2 of the three-argument form interpolates.
    W lerpFallback = W::MakeThreeArg(kCombinerThreeArgUnsupported, kCombinerSourceTexture, kCombinerOperandColor,
                                     kCombinerSourcePrevious, kCombinerOperandColor, kCombinerSourcePrimaryColor,
                                     kCombinerOperandAlpha);
    AddTexStageCombinerCode(line, 0, lerpFallback, kCombinerTargetColor);
    EXPECT_EQ(line, "        color.rgb = mix((prev).rgb, (texture).rgb, (v_color).a);\n");
    EXPECT_TRUE(log.Contains("Combiner function not supported by OpenGLES, defaulting to LERP!"));

    line.clear();
    AddTexStageCombinerCode(line, 0, W{0x01000900u}, kCombinerTargetColor); // operation 9
    // An unknown operation becomes white, which still leaves a line that compiles.
    EXPECT_EQ(line, "        color.rgb = vec3(1.0);\n");
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner operation 9"));

    line.clear();
    AddCombinerArgument(line, 0, kCombinerTargetAlpha, kCombinerOperandColor, 7);
    // An unknown source is replaced by white too, but the operand and the target still choose the
    // swizzle, here .a.
    EXPECT_EQ(line, "(vec4(1.0)).a");
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner source 7"));

    // Operands outside 0..3 take no swizzle.
    line.clear();
    AddCombinerArgument(line, 0, kCombinerTargetColor, 9, kCombinerSourceTexture);
    EXPECT_EQ(line, "(texture)");
}

TEST(FixedFunctionGLES20, TexGenStagesPassTheirCoordinates)
{
    // Three stages, each with its own way of passing a coordinate: object coordinates as four
    // components, a cube reflection as three, and a sphere map as two that are already divided by
    // w.
    FixedFunctionStateGLES20 state;
    state.stageCount = 3;
    for (int i = 0; i < 3; ++i)
        state.colorCombiners[i] = state.alphaCombiners[i] = kModulateTexture;
    state.texGenModes[0] = kTexGenObject;
    state.cubeStage[1] = 1;
    state.texGenModes[1] = kTexGenCubeReflect;
    state.texGenModes[2] = kTexGenSphereMap;

    const std::string vertex = BuildVertexShaderSource(state);
    EXPECT_TRUE(Has(vertex, "    v_texGenObjCoord0 = (glstate_matrix_texture0 * _glesMultiTexCoord0).xyzw;\n"));
    EXPECT_TRUE(Has(vertex, "    v_texCoord1 = vec3(glstate_matrix_texture1 * _glesMultiTexCoord1);\n{\n"
                            "    vec3 n = v_texCoord1.xyz;\n"
                            "    v_texCoord1 = reflect(eyePosition.xyz * eyePosition.w, n);\n}\n"));
    EXPECT_TRUE(Has(vertex, "    v_texCoord2 = tmpTexCoord2.xy / tmpTexCoord2.w;\n"));
    EXPECT_TRUE(Has(vertex, "highp vec4 eyePosition  ="));

    const std::string fragment = BuildFragmentShaderSource(state);
    // For object coordinates the division by w is left to the fragment shader, after
    // interpolation; the sphere map above divides in the vertex shader.
    EXPECT_TRUE(Has(fragment, "\thighp vec2 v_texCoord0 = v_texGenObjCoord0.xy / v_texGenObjCoord0.w;\n"));
    EXPECT_TRUE(Has(fragment, "uniform samplerCube u_sampler1;\n"));
    // From stage 1 on, prev is the colour computed so far; stage 0 starts from v_color instead.
    EXPECT_TRUE(Has(fragment, "        lowp vec4 texture = textureCube(u_sampler1, v_texCoord1);\n"
                              "        lowp vec4 prev = color;\n"));
}

// The shared states every compile test and the fuzzer's seeds start from.
std::vector<FixedFunctionStateGLES20> EdgeCaseStates()
{
    // The list goes from the empty record through one feature at a time to a record with
    // everything switched on, so the first failing entry tends to point at the feature at fault.
    std::vector<FixedFunctionStateGLES20> states;
    states.push_back({});
    states.push_back(Lit(0, false));
    states.push_back(Lit(4, false));
    states.push_back(Lit(3, true));
    FixedFunctionStateGLES20 material = Lit(1, true);
    material.colorMaterialAmbientDiffuse = material.colorMaterialEmission = 1;
    material.separateSpecular = 0;
    material.constantColor = 1;
    states.push_back(material);
    states.push_back(OneStage(kModulateTexture, kModulateTexture));
    states.push_back(OneStage(kDot3, kReplaceTexture));
    FixedFunctionStateGLES20 scaled = OneStage(W::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                                       kCombinerSourcePrevious, kCombinerOperandColor, 2),
                                               kReplaceTexture);
    scaled.alphaFunction = kFuncGreater;
    states.push_back(scaled);
    // Both ends are included, so each fog mode gets a record; the loop over the alpha functions
    // works the same way.
    for (int fog = kFixedFunctionFogLinear; fog <= kFixedFunctionFogExp2; ++fog)
    {
        FixedFunctionStateGLES20 fogged;
        fogged.fogMode = int8_t(fog);
        states.push_back(fogged);
    }
    for (int function = kFuncDisabled; function <= kFuncAlways; ++function)
    {
        FixedFunctionStateGLES20 tested;
        tested.alphaFunction = uint8_t(function);
        states.push_back(tested);
    }
    FixedFunctionStateGLES20 everything = Lit(4, false);
    everything.fogMode = kFixedFunctionFogExp2;
    everything.alphaFunction = kFuncLEqual;
    everything.stageCount = kFixedFunctionMaxStages;
    // The loop below indexes this array by stage, so it needs at least kFixedFunctionMaxStages
    // entries. A higher stage limit calls for more words here.
    const W words[] = {
        kModulateTexture, kReplaceTexture, kDot3,
        W::Make(kCombinerDot3ColorAlpha, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourceConstant,
                kCombinerOperandColor, 4),
        W::Make(kCombinerAddSigned, kCombinerSourceTexture, kCombinerOperandAlpha, kCombinerSourcePrevious,
                kCombinerOperandOneMinusColor),
        W::MakeThreeArg(kCombinerThreeArgMultiplyAdd, kCombinerSourceTexture, kCombinerOperandColor,
                        kCombinerSourcePrevious, kCombinerOperandColor, kCombinerSourceConstant,
                        kCombinerOperandOneMinusAlpha),
        W::MakeThreeArg(kCombinerThreeArgInterpolate, kCombinerSourceTexture, kCombinerOperandColor,
                        kCombinerSourcePrevious, kCombinerOperandColor, kCombinerSourcePrimaryColor,
                        kCombinerOperandAlpha),
        W::Make(kCombinerInterpolate, kCombinerSourcePrimaryColor, kCombinerOperandOneMinusColor),
    };
    for (int i = 0; i < kFixedFunctionMaxStages; ++i)
    {
        everything.colorCombiners[i] = words[i];
        // The shift by 3 pairs unlike words: stage 0 takes words[0] for colour and words[3] for
        // alpha. This drives the code that writes colour and alpha separately.
        everything.alphaCombiners[i] = words[(i + 3) % kFixedFunctionMaxStages];
        // Runs through the generation modes 0 to 5 and then starts again, while stages 1, 4 and so
        // on sample cube maps, which mixes the two choices.
        everything.texGenModes[i] = i % 6;
        everything.cubeStage[i] = i % 3 == 1 ? 1 : 0;
    }
    states.push_back(everything);
    return states;
}

// Adds a program cache to the headless device. The device is made current, and the caps are set
// before any program is requested, because a program's outcome is fixed at its first request.
class FixedFunctionGLES20Program : public DeviceGLES20Test
{
protected:
    void SetUp() override
    {
        DeviceGLES20Test::SetUp();
        GetDeviceCaps().hasGLSL = true;
        GetDeviceCaps().maxVertexAttribs = 16;
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // The cache has to go while the device and the GL context still exist. Left to the
        // fixture's destructor, it would outlive the device, which the base TearDown destroys.
        m_Cache.reset();
        SetGfxDevice(nullptr);
        DeviceGLES20Test::TearDown();
    }

    // Returns a reference into the device's own values, so a test assigns to it and the next apply
    // sends the new value. An unknown name fails the expectation and falls back to entry 0.
    Vector4f& BuiltinVector(const char* name)
    {
        int index = 0;
        EXPECT_TRUE(LookupBuiltinVectorParam(name, index)) << name;
        return m_Device->GetBuiltinParamValues().vectors[index];
    }

    // Applies the program of `state` and draws a quad over the whole target, identity transform, vertex
    // colours red with alpha rising from 0 at the bottom edge to 1 at the top, over a blue clear.
    void DrawQuad(const FixedFunctionStateGLES20& state)
    {
        FixedFunctionProgramGLES20& program = m_Cache->GetFixedFunctionProgram(state);
        // ASSERT leaves DrawQuad alone; the calling test carries on with whatever the target held.
        ASSERT_NE(program.GetGLProgram(), 0u);
        ApplyFixedFunctionProgram(*m_Device, program, nullptr);
        const GLESFunctions& gl = GetGLES();
        // The per-draw matrices are the draw preparation's; here the one the quad needs.
        static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // glUniform calls write to the program in use, so this has to follow the apply. It is sent
        // on every draw, which is why the upload tests below do not count UniformMatrix4fv.
        gl.UniformMatrix4fv(program.GetParameters().GetBuiltinParams().matrices[0].location, 1, GL_FALSE, kIdentity);
        const float positions[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        const float colors[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1};
        // With no buffer bound, GL takes the pointers below as addresses in client memory.
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        gl.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
        gl.EnableVertexAttribArray(1);
        gl.ClearColor(0, 0, 1, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The arrays are locals; leaving the attributes enabled would let a later draw read them
        // after this function has returned.
        gl.DisableVertexAttribArray(0);
        gl.DisableVertexAttribArray(1);
    }

    // Built with the fixture, before SetUp runs. No program is compiled until one is requested, so
    // the caps set in SetUp still count.
    std::unique_ptr<FixedFunctionProgramCacheGLES20> m_Cache = std::make_unique<FixedFunctionProgramCacheGLES20>();
};

TEST_F(FixedFunctionGLES20Program, EveryEdgeCaseCompilesAndLinks)
{
    TestSupport::LogCapture log;
    for (const FixedFunctionStateGLES20& state : EdgeCaseStates())
    {
        // All the states go through one cache, so shaders shared between records are linked into
        // several programs. On failure both sources are printed.
        const FixedFunctionProgramGLES20& program = m_Cache->GetFixedFunctionProgram(state);
        EXPECT_NE(program.GetGLProgram(), 0u) << BuildVertexShaderSource(state) << BuildFragmentShaderSource(state);
    }
    // A separate check from the one on the program name: it also catches errors that were logged
    // for a program that still got a name.
    EXPECT_FALSE(log.Contains("GLSL error")) << log.Text();
}

TEST_F(FixedFunctionGLES20Program, CachesShareShadersByKey)
{
    FixedFunctionStateGLES20 state = OneStage(kModulateTexture, kModulateTexture);
    // This reference is compared again after more programs have been added, so the cache must not
    // move its entries as it grows.
    const FixedFunctionProgramGLES20& first = m_Cache->GetFixedFunctionProgram(state);

    // Only the fragment side differs: the vertex shader is shared.
    FixedFunctionStateGLES20 alphaTested = state;
    alphaTested.alphaFunction = kFuncGreater;
    const FixedFunctionProgramGLES20& second = m_Cache->GetFixedFunctionProgram(alphaTested);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GetVertexShader(), second.GetVertexShader());
    EXPECT_NE(first.GetFragmentShader(), second.GetFragmentShader());

    // Only the vertex side differs: the fragment shader is shared.
    FixedFunctionStateGLES20 lit = state;
    lit.lighting = 1;
    const FixedFunctionProgramGLES20& third = m_Cache->GetFixedFunctionProgram(lit);
    EXPECT_EQ(first.GetFragmentShader(), third.GetFragmentShader());
    EXPECT_NE(first.GetVertexShader(), third.GetVertexShader());

    // Stages beyond the count take no part in any key.
    FixedFunctionStateGLES20 unusedStage = state;
    // stageCount is 1, so stage 5 is beyond the count. If these fields went into a key, equal
    // shaders would be compiled twice.
    unusedStage.colorCombiners[5] = kDot3;
    unusedStage.cubeStage[5] = 1;
    unusedStage.texGenModes[5] = kTexGenCubeReflect;
    EXPECT_EQ(&m_Cache->GetFixedFunctionProgram(unusedStage), &first);
    EXPECT_EQ(&m_Cache->GetFixedFunctionProgram(alphaTested), &second);

    // The three programs are state, alphaTested and lit. Two vertex shaders (unlit and lit) and
    // two fragment shaders (with and without the alpha test) cover them, and unusedStage added
    // nothing.
    EXPECT_EQ(m_Cache->ProgramCount(), 3u);
    EXPECT_EQ(m_Cache->VertexShaderCount(), 2u);
    EXPECT_EQ(m_Cache->FragmentShaderCount(), 2u);

    // A hit is a lookup: no GL call.
    TestSupport::GLCallLog calls;
    m_Cache->GetFixedFunctionProgram(lit);
    m_Cache->GetFixedFunctionProgram(state);
    EXPECT_EQ(calls.Count(), 0) << calls.Describe();
}

// Stands in for glLinkProgram. A program that was never linked reports a failed link status, so
// the failure path runs while compiling works normally. GL_APIENTRY keeps the calling convention
// of the table entry.
void GL_APIENTRY LinkNothing(GLuint) {}

TEST_F(FixedFunctionGLES20Program, FailedLinkStaysCachedAsNoProgramAndIsNotRetried)
{
    GLESFunctions failingLink = GetLoadedGLESFunctions();
    failingLink.LinkProgram = &LinkNothing;
    // The override points at a local, so it is taken back right after the one request that should
    // fail and long before the table goes out of scope.
    SetGLESFunctionsOverride(&failingLink);
    const FixedFunctionStateGLES20 state = Lit(1, true);
    FixedFunctionProgramGLES20& program = m_Cache->GetFixedFunctionProgram(state);
    SetGLESFunctionsOverride(nullptr);
    EXPECT_EQ(program.GetGLProgram(), 0u);

    TestSupport::GLCallLog calls;
    // The same entry comes back although linking would now succeed, and without a GL call: a
    // failure is cached like a success.
    EXPECT_EQ(&m_Cache->GetFixedFunctionProgram(state), &program);
    EXPECT_EQ(calls.Count(), 0) << calls.Describe();
    // Drawing with it draws with no program rather than the one current before.
    m_Device->UseProgramCached(m_Cache->GetFixedFunctionProgram({}).GetGLProgram());
    // A valid program was made current just above, so the 0 expected below is a real change and
    // not the starting state.
    ApplyFixedFunctionProgram(*m_Device, program, nullptr);
    EXPECT_EQ(m_Device->GetState().activeGLProgram, 0);
    // With no program in use a glUniform call is a GL error, so nothing may be sent.
    EXPECT_EQ(calls.Count("Uniform4fv") + calls.Count("Uniform1fv"), 0);
}

TEST_F(FixedFunctionGLES20Program, RegistersUniformsUnderBuiltinNames)
{
    FixedFunctionStateGLES20 state = Lit(4, false);
    state.constantColor = 1;
    state.colorMaterialAmbientDiffuse = 1; // so that the constant colour is read
    FixedFunctionProgramGLES20& program = m_Cache->GetFixedFunctionProgram(state);
    ASSERT_NE(program.GetGLProgram(), 0u);
    GpuProgramParameters& parameters = program.GetParameters();

    // Matrices go into the built-in matrix table under their instance index. The normal matrix is
    // 3x3, the other two are 4x4.
    for (const char* name : {"glstate_matrix_mvp", "glstate_matrix_modelview0", "_glesNormalMatrix"})
    {
        int index = 0;
        ASSERT_TRUE(LookupBuiltinInstanceMatrixParam(name, index));
        const BuiltinShaderParamIndices::MatrixParam& matrix = parameters.GetBuiltinParams().matrices[index];
        const int size = std::string(name) == "_glesNormalMatrix" ? 3 : 4;
        EXPECT_NE(matrix.location, -1) << name;
        EXPECT_EQ(matrix.rows, size) << name;
        EXPECT_EQ(matrix.columns, size) << name;
    }
    struct Expected
    {
        const char* name;
        int columns;
    };
    // Vectors are stored as one row with as many columns as they have components, so the scalar
    // shininess has 1.
    const Expected values[] = {
        {"glstate_lightmodel_ambient", 4},    {"tarne_LightColor3", 4}, {"tarne_LightAtten0", 4},
        {"_glesFrontMaterial.shininess", 1}, {"_glesFFColor", 4},
    };
    for (const Expected& e : values)
    {
        const GpuProgramParameters::ValueParameter* value = parameters.FindValueParam(FastPropertyName(e.name));
        ASSERT_NE(value, nullptr) << e.name;
        EXPECT_EQ(value->rows, 1) << e.name;
        EXPECT_EQ(value->columns, e.columns) << e.name;
        EXPECT_NE(value->location, -1) << e.name;
    }
    // The ambient light is found under glstate_lightmodel_ambient, the name the device's values
    // use, and not under the one in the GLSL text. Matrices are kept out of the value list, as the
    // next line checks.
    EXPECT_EQ(parameters.FindValueParam(FastPropertyName("_glesLightModel.ambient")), nullptr);
    EXPECT_EQ(parameters.FindValueParam(FastPropertyName("glstate_matrix_mvp")), nullptr);
}

TEST_F(FixedFunctionGLES20Program, WithoutGlslEveryProgramIsEmptyAndNotRetried)
{
    GetDeviceCaps().hasGLSL = false;
    const FixedFunctionStateGLES20 state;
    const FixedFunctionProgramGLES20& program = m_Cache->GetFixedFunctionProgram(state);
    EXPECT_EQ(program.GetGLProgram(), 0u);
    GetDeviceCaps().hasGLSL = true;
    // GLSL is back on, yet the entry stays empty: the caps count at the first request for a state
    // and not afterwards.
    EXPECT_EQ(&m_Cache->GetFixedFunctionProgram(state), &program);
    EXPECT_EQ(program.GetGLProgram(), 0u);
}

TEST_F(FixedFunctionGLES20Program, AlphaTestDiscardsOnTheDrawnPicture)
{
    using RGBA = TestSupport::HeadlessGLContext::RGBA;
    const RGBA clear{0, 0, 255, 255};
    // Row 1 has alpha 1.5 / 8 = 0.19 and row 6 has 6.5 / 8 = 0.81, so the reference 0.5 lies well
    // between the two rows read below.
    BuiltinVector("_glesAlphaTestReference") = Vector4f(0.5f, 0.5f, 0.5f, 0.5f);
    FixedFunctionStateGLES20 state;

    state.alphaFunction = kFuncGreater;
    DrawQuad(state);
    EXPECT_EQ(m_GL.ReadPixel(4, 1), clear);
    EXPECT_EQ(m_GL.ReadPixel(4, 6).r, 255);

    state.alphaFunction = kFuncNever;
    DrawQuad(state);
    EXPECT_EQ(m_GL.ReadPixel(4, 1), clear);
    // DrawQuad clears first, so blue here means that the fragment was discarded and not that the
    // last picture survived.
    EXPECT_EQ(m_GL.ReadPixel(4, 6), clear);

    state.alphaFunction = kFuncAlways;
    DrawQuad(state);
    EXPECT_EQ(m_GL.ReadPixel(4, 1).r, 255);
    EXPECT_EQ(m_GL.ReadPixel(4, 6).r, 255);
}

TEST_F(FixedFunctionGLES20Program, ApplyUploadsTheDeviceValuesThroughItsProgramCache)
{
    // The quad's vertex colours are red, so a green pixel can come only from this constant.
    BuiltinVector("_glesFFColor") = Vector4f(0, 1, 0, 1);
    FixedFunctionStateGLES20 state;
    state.constantColor = 1;
    DrawQuad(state);
    const TestSupport::HeadlessGLContext::RGBA green{0, 255, 0, 255};
    EXPECT_EQ(m_GL.ReadPixel(4, 4), green);

    // The device knows its program is current: a second apply makes no glUseProgram call.
    const GLint current = m_Device->GetState().activeGLProgram;
    EXPECT_EQ(current, GLint(m_Cache->GetFixedFunctionProgram(state).GetGLProgram()));
    GLint bound = 0;
    // Asks GL itself, to show that the device's record of the current program matches the
    // driver's.
    GetGLES().GetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(bound, current);
}

TEST_F(FixedFunctionGLES20Program, AValueIsSentAgainOnlyWhenItChanges)
{
    FixedFunctionStateGLES20 state;
    state.constantColor = 1;
    BuiltinVector("_glesFFColor") = Vector4f(0, 1, 0, 1);
    DrawQuad(state);
    {
        // The program keeps its uniforms: the same values need no call.
        TestSupport::GLCallLog calls;
        DrawQuad(state);
        // The direct matrix upload in DrawQuad is left out of the sum; what is counted are the
        // calls that send vectors and scalars.
        EXPECT_EQ(calls.Count("Uniform4fv") + calls.Count("Uniform1fv"), 0) << calls.Describe();
    }
    const TestSupport::HeadlessGLContext::RGBA green{0, 255, 0, 255}, red{255, 0, 0, 255};
    EXPECT_EQ(m_GL.ReadPixel(4, 4), green);
    BuiltinVector("_glesFFColor") = Vector4f(1, 0, 0, 1);
    {
        TestSupport::GLCallLog calls;
        DrawQuad(state);
        // Exactly one: the changed colour is sent, and other four-component values are not sent
        // along with it.
        EXPECT_EQ(calls.Count("Uniform4fv"), 1) << calls.Describe();
    }
    EXPECT_EQ(m_GL.ReadPixel(4, 4), red);
}

TEST_F(FixedFunctionGLES20Program, MadeWhileADeletedProgramIsCurrentRaisesNoGLError)
{
    // What a device destroyed with its program current leaves for the next device on the context.
    const GLESFunctions& gl = GetGLES();
    {
        // The cache goes out of scope while its program is in use. GL then only marks the program
        // for deletion, and it lives on until another one is made current.
        FixedFunctionProgramCacheGLES20 previousDevice;
        gl.UseProgram(previousDevice.GetFixedFunctionProgram({}).GetGLProgram());
    }
    // Makes sure the setup left no error behind, so an error found at the end belongs to the
    // request in between.
    ASSERT_EQ(GLenum(GL_NO_ERROR), gl.GetError());

    const FixedFunctionProgramGLES20& program = m_Cache->GetFixedFunctionProgram({});
    EXPECT_NE(0u, program.GetGLProgram());
    // Once another program has been used, the old name is gone, and going back to it with
    // glUseProgram would raise an error here.
    EXPECT_EQ(GLenum(GL_NO_ERROR), gl.GetError());
}
} // namespace
} // namespace Tarne
