/*
 * Checks GLSL ES program handling at two levels: functions that split, patch and classify shader
 * text, and whole programs compiled, linked and drawn on a headless ES 2.0 context. Make builds a
 * program, Program fetches its GL name for a variant index, and results are read back from GL and
 * compared with the program's own tables. Building depends on the device caps and applying depends
 * on the device's fog, so a test sets that shared state before the call that reads it. Index 0 is
 * the program without fog, and ApplyGpuProgram returns the index of the variant it used, or 0 when
 * there was nothing to bind.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Runtime/GfxDevice/opengles20/DrawTestGLES20.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Tarne
{
namespace
{
// The tint reaches the fragment stage unchanged, so without fog a covered pixel shows exactly
// u_Tint. The position is passed straight through, which makes DrawQuad's vertices clip
// coordinates, and the "gl_Position" statement gives the fog patch its place to hook onto.
constexpr const char* kColorProgram = "varying lowp vec4 v_color;\n"
                                      "#ifdef VERTEX\n"
                                      "attribute vec4 _glesVertex;\n"
                                      "uniform vec4 u_Tint;\n"
                                      "void main() {\n"
                                      "  gl_Position = _glesVertex;\n"
                                      "  v_color = u_Tint;\n"
                                      "}\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "void main() {\n"
                                      "  gl_FragColor = v_color;\n"
                                      "}\n"
                                      "#endif\n";

// Builds a text whose fragment stage is constant white, so the active attributes and uniforms can
// only come from the given vertex code. The declarations sit inside the vertex section and are not
// shared with the fragment stage. The compiler may drop a declaration that the body never reads.
std::string VertexOnly(const std::string& declarations, const std::string& body)
{
    return "#ifdef VERTEX\n" + declarations + "void main() {\n" + body +
           "}\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
}

// Adds program building and uniform read-back to the draw fixture, which supplies the device and
// the GL context used below.
class GlslProgramGLES20 : public DrawTestGLES20
{
protected:
    // A program inside the variant that owns it, used through -> like the program.
    struct OwnedProgram
    {
        // Held by pointer so that its address, which the program receives at construction, stays
        // the same when an OwnedProgram is moved.
        std::unique_ptr<SubProgram> owner = std::make_unique<SubProgram>();
        // The cast is unchecked. It holds because Make puts a GlslGpuProgramGLES20 here and no
        // other kind.
        GlslGpuProgramGLES20* operator->() const { return static_cast<GlslGpuProgramGLES20*>(owner->GetGpuProgram()); }
        GlslGpuProgramGLES20& operator*() const { return *operator->(); }
    };
    static OwnedProgram Make(const std::string& text)
    {
        OwnedProgram made;
        // The SubProgram has to exist first because the program's constructor takes it; the new
        // program then belongs to that SubProgram.
        made.owner->SetGpuProgram(new GlslGpuProgramGLES20(text, made.owner.get()));
        return made;
    }
    // A result of 0 means the variant has no linked GL program, which is how the tests below
    // detect a failed or absent build.
    static GLuint Program(const GlslGpuProgramGLES20& program, int variant = 0)
    {
        return GLuint(program.GetGLProgram(variant));
    }
    static Vector4f UniformVector(GLuint program, const char* name)
    {
        // If the name is not an active uniform, its location is -1 and GL reports an error without
        // writing, so -7 survives and the caller's comparison fails. A zero start value could pass
        // by accident. Meant for vec4 uniforms, which fill all four components.
        Vector4f value(-7, -7, -7, -7);
        GetGLES().GetUniformfv(program, GetGLES().GetUniformLocation(program, name), &value.x);
        return value;
    }

    // A quad over the whole target at clip depth z, vertices from client memory at location 0.
    void DrawQuad(float z)
    {
        // Strip order: bottom left, bottom right, top left, top right. With w = 1 the perspective
        // division leaves z as it is.
        const float quad[] = {-1, -1, z, 1, 1, -1, z, 1, -1, 1, z, 1, 1, 1, z, 1};
        const GLESFunctions& gl = GetGLES();
        // With a buffer bound, GL would read the pointer below as an offset into that buffer, not
        // as an address.
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, quad);
        // GL reads client arrays during this call, so the local array only has to live until it
        // returns.
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The attribute still points at this function's stack, so leaving it enabled would let a
        // later draw read memory that is gone.
        gl.DisableVertexAttribArray(0);
    }
};

// ---- Text handling, without GL ----

TEST_F(GlslProgramGLES20, SectionsAreCutWithTheirNestedBlocks)
{
    struct Case
    {
        const char* text;
        const char* vertex;
        const char* fragment;
    };
    // Each stage gets the shared text first and its own section after it. The section starts with
    // the newline that ended its "#ifdef" line, hence the blank line in "varying vec4 c;\n\nvs\n".
    // The newline after the closing "#endif" goes with the cut, so the third case keeps "rest\n"
    // with no empty line before it, and "rest" comes ahead of the section although it followed it
    // in the source.
    const Case cases[] = {
        {"varying vec4 c;\n#ifdef VERTEX\nvs\n#endif\n#ifdef FRAGMENT\nfs\n#endif\n", "varying vec4 c;\n\nvs\n",
         "varying vec4 c;\n\nfs\n"},
        // No vertex section: the vertex shader is the shared part alone.
        {"shared\n#ifdef FRAGMENT\nfs\n#endif\n", "shared\n", "shared\n\nfs\n"},
        // Nested blocks ("#ifndef" and "#if" alike) stay inside the section.
        {"#ifdef VERTEX\n#if A\na\n#endif\n#ifndef B\nb\n#endif\nv\n#endif\nrest\n", "rest\n\n#if A\na\n#endif\n#ifndef B\nb\n#endif\nv\n",
         "rest\n"},
        // The last "#endif" with nothing after it.
        {"#ifdef FRAGMENT\nfs\n#endif", "", "\nfs\n"},
    };
    for (const Case& c : cases)
    {
        const GlslProgramTexts texts = SplitGlslProgramText(c.text);
        EXPECT_EQ(c.vertex, texts.vertex) << c.text;
        EXPECT_EQ(c.fragment, texts.fragment) << c.text;
    }
}

TEST_F(GlslProgramGLES20, SectionWithoutItsEndifIsEmptyAndLeavesTheTextAlone)
{
    // In the second text the only "#endif" closes "#if A", so the vertex section itself is still
    // open and counts as unterminated.
    for (const char* text : {"#ifdef VERTEX\nv\n", "#ifdef VERTEX\n#if A\nv\n#endif\n", "no sections at all"})
    {
        // A fresh copy each time, because ExtractShaderSection cuts the section out of the string
        // it is given.
        std::string remainder = text;
        EXPECT_EQ("", ExtractShaderSection(remainder, "VERTEX")) << text;
        EXPECT_EQ(text, remainder);
    }
}

// ES fragment shaders have no default float precision, so one has to be added. It cannot simply go
// on top: "#version" must come first, and "#extension" lines must precede ordinary statements,
// which a precision statement is.
TEST_F(GlslProgramGLES20, PrecisionGoesAfterTheLeadingVersionAndExtensionLines)
{
    struct Case
    {
        const char* fragment;
        bool high;
        const char* expected;
    };
    // Blank lines, comments and spaces around "#" do not end the leading run. Where the last
    // directive lacks a newline, one is added, since the precision statement would otherwise
    // become part of that directive's line.
    const Case cases[] = {
        {"void main() {}\n", false, "precision mediump float;\nvoid main() {}\n"},
        {"void main() {}\n", true, "precision highp float;\nvoid main() {}\n"},
        {"#extension GL_OES_standard_derivatives : enable\nvoid main() {}\n", false,
         "#extension GL_OES_standard_derivatives : enable\nprecision mediump float;\nvoid main() {}\n"},
        // A fragment section begins with the rest of its "#ifdef" line; comments may sit between.
        {"\n#version 100\n// derivatives\n  # extension GL_OES_standard_derivatives : enable\nvarying vec4 c;\n", false,
         "\n#version 100\n// derivatives\n  # extension GL_OES_standard_derivatives : enable\n"
         "precision mediump float;\nvarying vec4 c;\n"},
        {"#extension GL_EXT_shadow_samplers : require", false,
         "#extension GL_EXT_shadow_samplers : require\nprecision mediump float;\n"},
        // Other directives end the leading run.
        {"#define X 1\n#extension GL_EXT_a : enable\n", false,
         "precision mediump float;\n#define X 1\n#extension GL_EXT_a : enable\n"},
        {"", false, "precision mediump float;\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AddFragmentPrecision(c.fragment, c.high)) << c.fragment;
}

TEST_F(GlslProgramGLES20, UniformNamesAreMappedSkippedOrSplitIntoElements)
{
    struct Case
    {
        const char* name;
        // The array size as GL reports it for an active uniform; 1 for a plain one.
        int size;
        bool skip;
        const char* glName;
        const char* registered;
        bool isArray;
        int elements;
        // Set when the element count was lowered to the limit of 99.
        bool cut;
    };
    // Either sign is enough to make an array: "base" is one by its size of 3, "one[0]" by its
    // suffix despite a size of 1. Both spellings of base register under the same name. big has 150
    // elements, of which 99 are kept and the cut is reported.
    const Case cases[] = {
        {"_tarne_FogParams", 1, true, "", "", false, 1, false},
        {"_tarne_FogColor", 1, true, "", "", false, 1, false},
        {"gl_DepthRange.near", 1, true, "", "", false, 1, false},
        {"_glesLightSource[2].position", 1, false, "_glesLightSource[2].position", "tarne_LightPosition2", false, 1, false},
        {"_glesLightSource[3].spotDirection", 1, false, "", "glstate_light3_spotDirection", false, 1, false},
        {"_glesLightModel.ambient", 1, false, "", "glstate_lightmodel_ambient", false, 1, false},
        {"_Color", 1, false, "_Color", "_Color", false, 1, false},
        {"base[0]", 3, false, "base", "base", true, 3, false},
        {"base", 3, false, "base", "base", true, 3, false},
        {"one[0]", 1, false, "one", "one", true, 1, false},
        {"big[0]", 150, false, "big", "big", true, 99, true},
        {"[0]", 2, false, "[0]", "[0]", true, 2, false}, // too short to carry an index suffix
    };
    for (const Case& c : cases)
    {
        const GlslUniformRegistration r = ClassifyGlslUniform(c.name, int(std::strlen(c.name)), c.size);
        EXPECT_EQ(c.skip, r.skip) << c.name;
        // The remaining fields are not compared for a skipped uniform.
        if (c.skip)
            continue;
        if (*c.glName != '\0')
        {
            EXPECT_EQ(c.glName, r.glName) << c.name;
        }
        EXPECT_EQ(c.registered, r.name) << c.name;
        EXPECT_EQ(c.isArray, r.isArray) << c.name;
        EXPECT_EQ(c.elements, r.elementCount) << c.name;
        EXPECT_EQ(c.cut, r.cut) << c.name;
    }
}

TEST_F(GlslProgramGLES20, FogVectorScalesDensityAndLinearRangeOnlyForLinearFog)
{
    const float d = 0.5f;
    struct Case
    {
        FogMode mode;
        float start, end;
        float z, w;
    };
    // For linear fog z = -1 / (end - start) and w = end / (end - start): 2 to 12 gives -0.1 and
    // 1.2, so z * distance + w is 1 at the start and 0 at the end. A range of zero, or as tiny as
    // 0.00005, yields zeros in place of a division that would blow up.
    const Case cases[] = {
        {kFogExp, 0.0f, 10.0f, 0.0f, 0.0f},  {kFogExp2, 0.0f, 10.0f, 0.0f, 0.0f},
        {kFogLinear, 2.0f, 12.0f, -0.1f, 1.2f}, {kFogLinear, 5.0f, 5.0f, 0.0f, 0.0f},
        {kFogLinear, 5.0f, 5.00005f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        GfxFogParams fog;
        fog.mode = c.mode;
        fog.density = d;
        fog.start = c.start;
        fog.end = c.end;
        const Vector4f v = MakeFogParamsVector(fog);
        // The density terms are filled in for every mode, linear included: 0.5 gives about 0.6006
        // in x and 0.7213 in y.
        EXPECT_FLOAT_EQ(d * 1.2011224f, v.x);
        EXPECT_FLOAT_EQ(d * 1.442695f, v.y);
        EXPECT_FLOAT_EQ(c.z, v.z) << c.mode << " " << c.start << ".." << c.end;
        EXPECT_FLOAT_EQ(c.w, v.w) << c.mode << " " << c.start << ".." << c.end;
    }
}

// ---- Programs on the headless ES 2.0 context ----

TEST_F(GlslProgramGLES20, LinksWithAttributesBoundFromTheTextAndTheirChannels)
{
    struct Case
    {
        const char* declarations;
        const char* body;
        // Vertex input -> channel; inputs not named are unfed.
        std::vector<std::pair<VertexComponent, ShaderChannel>> channels;
        GLint tangentLocation; // -1: not bound
    };
    // A tangent has no channel target of its own name here; its input index is its location plus
    // 2, so location 5 pairs with input 7 and location 6 with input 8. The bodies read each
    // attribute that should stay active.
    const Case cases[] = {
        {"attribute vec4 _glesVertex;\nattribute vec3 _glesNormal;\nattribute vec4 _glesMultiTexCoord0;\n"
         "attribute vec4 _glesTANGENT;\n",
         "gl_Position = _glesVertex + _glesTANGENT + vec4(_glesNormal, 0.0) + _glesMultiTexCoord0;\n",
         {{kVertexCompVertex, kShaderChannelVertex},
          {kVertexCompNormal, kShaderChannelNormal},
          {kVertexCompTexCoord0, kShaderChannelTexCoord0},
          {VertexComponent(7), kShaderChannelTangent}},
         5},
        // Declared once and never used: no tangent input.
        {"attribute vec4 _glesVertex;\nattribute vec4 _glesTANGENT;\n", "gl_Position = _glesVertex;\n",
         {{kVertexCompVertex, kShaderChannelVertex}},
         -1},
        // The text's third coordinates hold location 5: the tangent moves on rather than alias them.
        {"attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\nattribute vec4 _glesMultiTexCoord1;\n"
         "attribute vec4 _glesMultiTexCoord2;\nattribute vec4 _glesTANGENT;\n",
         "gl_Position = _glesVertex + _glesColor + _glesMultiTexCoord1 + _glesMultiTexCoord2 + _glesTANGENT;\n",
         {{kVertexCompVertex, kShaderChannelVertex},
          {kVertexCompColor, kShaderChannelColor},
          {kVertexCompTexCoord1, kShaderChannelTexCoord1},
          {VertexComponent(8), kShaderChannelTangent}},
         6},
    };
    for (const Case& c : cases)
    {
        TestSupport::LogCapture log;
        auto program = Make(VertexOnly(c.declarations, c.body));
        // Stops the test on failure, since the locations queried below need a linked program.
        ASSERT_TRUE(program->IsSupported()) << log.Text();
        EXPECT_EQ(kGpuProgramGLSLES, program->GetKind());
        const ChannelAssigns& channels = program->GetChannels();
        uint32_t expectedTargets = 0;
        for (const auto& [input, channel] : c.channels)
        {
            EXPECT_EQ(channel, channels.GetSourceForTarget(input)) << c.declarations << " input " << int(input);
            // Collects one bit per expected input. Comparing the whole map afterwards also catches
            // a channel that was assigned but not listed, such as one for the unused tangent of
            // the second case.
            expectedTargets |= 1u << input;
        }
        EXPECT_EQ(expectedTargets, channels.GetTargetMap()) << c.declarations;
        const GLuint linked = Program(*program);
        // DrawQuad relies on this: it feeds the position through location 0.
        EXPECT_EQ(0, GetGLES().GetAttribLocation(linked, "_glesVertex"));
        // GL answers -1 for an attribute the linker dropped, which matches the table's value for
        // an unbound tangent.
        EXPECT_EQ(c.tangentLocation, GetGLES().GetAttribLocation(linked, "_glesTANGENT")) << c.declarations;
    }
}

TEST_F(GlslProgramGLES20, UniformArraysRegisterEachElementUpToNinetyNine)
{
    TestSupport::LogCapture log;
    // Reading big[149] keeps the whole array active; GL may report a shorter array when the high
    // elements are unused, and then nothing would be cut. The declarations take 3 + 150 + 4 = 157
    // uniform vectors, so the context has to offer more than the 128 that ES 2.0 guarantees.
    auto program = Make(VertexOnly("uniform vec4 base[3];\nuniform vec4 big[150];\nuniform mat4 _glesM;\n",
                                   "gl_Position = base[0] + base[1] + base[2] + big[149] + _glesM[0];\n"));
    ASSERT_TRUE(program->IsSupported()) << log.Text();
    const GLuint linked = Program(*program);
    GpuProgramParameters& params = program->GetParams(0);
    for (int i = 0; i < 3; ++i)
    {
        const std::string element = "base[" + std::to_string(i) + "]";
        // Elements are registered without brackets, as "base0", while GL knows the same element as
        // "base[0]". Both must lead to one location.
        const auto* found = params.FindValueParam(FastPropertyName(("base" + std::to_string(i)).c_str()));
        ASSERT_NE(nullptr, found) << i;
        EXPECT_EQ(GetGLES().GetUniformLocation(linked, element.c_str()), found->location);
        EXPECT_EQ(4, found->columns);
    }
    // With 99 elements kept, the indices run from 0 to 98.
    EXPECT_NE(nullptr, params.FindValueParam(FastPropertyName("big98")));
    EXPECT_EQ(nullptr, params.FindValueParam(FastPropertyName("big99")));
    EXPECT_EQ(3u + 99u + 1u, params.GetValueParams().size()) << "the elements and the matrix";
    const std::string text = log.Text();
    const std::string message = "GLSL: array sizes larger than 99 not supported";
    ASSERT_NE(std::string::npos, text.find(message));
    // Searches again from one character past the first hit, so a second copy of the message would
    // be found.
    EXPECT_EQ(std::string::npos, text.find(message, text.find(message) + 1)) << "logged once per array";
}

TEST_F(GlslProgramGLES20, SamplersTakeUnitsInListedOrderAndTooManyAreUnsupported)
{
    const std::string text = "varying mediump vec2 uv;\n"
                             "#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                             "void main() { gl_Position = _glesVertex; uv = _glesVertex.xy; }\n#endif\n"
                             "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nuniform samplerCube _Cube;\n"
                             "void main() { gl_FragColor = texture2D(_MainTex, uv) + textureCube(_Cube, vec3(uv, 1.0)); }\n"
                             "#endif\n";
    auto program = Make(text);
    ASSERT_TRUE(program->IsSupported());
    const GLuint linked = Program(*program);
    const auto& textures = program->GetParams(0).GetTextureParams();
    ASSERT_EQ(2u, textures.size());
    // The order in which GL lists the two samplers is up to the driver, so the expected type and
    // name are derived from each entry, and only the numbering 0, 1 is fixed.
    for (size_t unit = 0; unit < textures.size(); ++unit)
    {
        const bool cube = textures[unit].name == FastPropertyName("_Cube");
        EXPECT_EQ(cube ? kTexDimCUBE : kTexDim2D, textures[unit].dimension);
        EXPECT_EQ(int(unit), textures[unit].samplerUnit);
        GLint value = -1;
        const char* name = cube ? "_Cube" : "_MainTex";
        // A sampler uniform's value is its texture unit, so this proves the unit was sent to GL as
        // well as recorded.
        GetGLES().GetUniformiv(linked, GetGLES().GetUniformLocation(linked, name), &value);
        EXPECT_EQ(GLint(unit), value) << name;
    }
    // Setting a uniform in ES 2.0 acts on the current program, so the build has to bind the new
    // program for a while. Nothing has been applied yet, which makes 0 the value to return to.
    EXPECT_EQ(0, GetInt(GL_CURRENT_PROGRAM)) << "the device's current program is put back";

    // Lowered only now, because the first build needs two units. The same text with its two
    // samplers then exceeds the limit.
    GetDeviceCaps().maxTexImageUnits = 1;
    EXPECT_FALSE(Make(text)->IsSupported());
}

TEST_F(GlslProgramGLES20, FragmentStartingWithExtensionCompilesOnMesa)
{
    TestSupport::LogCapture log;
    // The compiler's side of the precision placement tested above: a precision statement ahead of
    // this "#extension" line can make the compile fail.
    auto program = Make("#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n"
                        "#endif\n#ifdef FRAGMENT\n#extension GL_OES_standard_derivatives : enable\n"
                        "void main() { gl_FragColor = vec4(1.0); }\n#endif\n");
    EXPECT_TRUE(program->IsSupported()) << log.Text();
    EXPECT_NE(0u, Program(*program));
}

TEST_F(GlslProgramGLES20, FailuresMarkTheProgramUnsupportedWithTheirLogs)
{
    const std::string attribute = "attribute vec4 _glesVertex;\n";
    struct Case
    {
        const char* what;
        std::string text;
        // Each entry must occur somewhere in the log; their order is not checked.
        std::vector<std::string> messages;
        int maxVertexAttribs;
        bool glsl;
    };
    // Each text fails at one stage only. In the link case both shaders compile, but the fragment
    // stage reads a varying that the vertex stage never declares. The case with a limit of 4 has a
    // single attribute, so it is the attribute's location, not the number of attributes, that
    // breaks the limit.
    const Case cases[] = {
        {"vertex error", VertexOnly(attribute, "gl_Position = nonsense;\n"),
         {"-------- GLSL source: \n", "-------- GLSL error: ", "GLES20: failed to compile vertex shader:\n"},
         16,
         true},
        {"fragment error",
         "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
         "#ifdef FRAGMENT\nvoid main() { gl_FragColor = nonsense; }\n#endif\n",
         {"-------- GLSL error: ", "GLES20: failed to compile fragment shader:\nprecision mediump float;\n",
          "Vertex Shader:\n"},
         16,
         true},
        {"link error",
         "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
         "#ifdef FRAGMENT\nvarying lowp vec4 onlyHere;\nvoid main() { gl_FragColor = onlyHere; }\n#endif\n",
         {"-------- GLSL error: ", "Vertex Shader:\n", "Fragment Shader:\n"},
         16,
         true},
        {"attribute above the limit", VertexOnly("attribute vec4 _glesMultiTexCoord1;\n", "gl_Position = _glesMultiTexCoord1;\n"),
         {"Shader uses too many vertex attributes for this platform"},
         4,
         true},
        {"no GLSL", kColorProgram, {}, 16, false},
    };
    for (const Case& c : cases)
    {
        // Both caps are set for every case before Make, since the build reads them and the
        // previous case may have changed them.
        GetDeviceCaps().maxVertexAttribs = c.maxVertexAttribs;
        GetDeviceCaps().hasGLSL = c.glsl;
        TestSupport::LogCapture log;
        auto program = Make(c.text);
        EXPECT_FALSE(program->IsSupported()) << c.what;
        for (const std::string& message : c.messages)
            EXPECT_TRUE(log.Contains(message)) << c.what << ": " << message << "\n" << log.Text();
        EXPECT_EQ(0u, Program(*program)) << c.what << ": its GL objects are gone";
        // Also the result of a successful apply without fog, so it does not reveal the failure;
        // the device state checked next does.
        EXPECT_EQ(0, program->ApplyGpuProgram(nullptr)) << c.what;
        EXPECT_EQ(-1, m_Device->GetState().activeGLProgram) << c.what << ": nothing was made current";
    }
}

TEST_F(GlslProgramGLES20, EmptyTextBuildsNothingAndStaysSupported)
{
    // Being supported does not imply a GL program: an empty text has nothing that could fail, yet
    // its GL name is 0.
    auto program = Make("");
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(0u, Program(*program));
    EXPECT_EQ(0, program->ApplyGpuProgram(nullptr));
}

TEST_F(GlslProgramGLES20, ApplyUploadsPropertiesThroughTheCachedProgram)
{
    // The body reads every uniform, as an unused one could be dropped and would then have no
    // location to query.
    auto program = Make(VertexOnly("uniform float u_F;\nuniform vec2 u_V2;\nuniform vec4 u_V4;\nuniform mat3 u_M3;\n"
                                   "uniform mat4 u_M4;\n",
                                   "gl_Position = vec4(u_F, u_V2, 0.0) + u_V4 + vec4(u_M3[2], 0.0) + u_M4[3];\n"));
    ASSERT_TRUE(program->IsSupported());
    Quenbrill::PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("u_F"), 0.25f);
    // Four values for a vec2: only the first two reach the uniform.
    sheet.SetVector(FastPropertyName("u_V2"), 1, 2, 3, 4);
    sheet.SetVector(FastPropertyName("u_V4"), 5, 6, 7, 8);
    float matrix[16];
    // The values 1 to 16 are all different, so a transposed or shifted upload shows up.
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i + 1);
    sheet.SetArray(FastPropertyName("u_M3"), 16, matrix);
    sheet.SetArray(FastPropertyName("u_M4"), 16, matrix);

    EXPECT_EQ(0, program->ApplyGpuProgram(&sheet));
    const GLuint linked = Program(*program);
    // GL's binding and the device's record of it must agree, because the record stands in for
    // asking GL which program is current.
    EXPECT_EQ(GLint(linked), GetInt(GL_CURRENT_PROGRAM));
    EXPECT_EQ(GLint(linked), m_Device->GetState().activeGLProgram);
    const GLESFunctions& gl = GetGLES();
    float values[16] = {};
    gl.GetUniformfv(linked, gl.GetUniformLocation(linked, "u_F"), values);
    EXPECT_EQ(0.25f, values[0]);
    gl.GetUniformfv(linked, gl.GetUniformLocation(linked, "u_V2"), values);
    EXPECT_EQ(1.0f, values[0]);
    EXPECT_EQ(2.0f, values[1]);
    const Vector4f v4 = UniformVector(linked, "u_V4");
    EXPECT_EQ(8.0f, v4.w);
    gl.GetUniformfv(linked, gl.GetUniformLocation(linked, "u_M3"), values);
    // The sheet holds a 4x4 matrix in columns of four. A mat3 takes the first three of each of the
    // first three columns, so 4, 8 and 12 are left out and 13 to 16 are never reached.
    const float upperLeft[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(upperLeft[i], values[i]) << i;
    gl.GetUniformfv(linked, gl.GetUniformLocation(linked, "u_M4"), values);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], values[i]) << i;
}

using MatrixPropertyDefaults = GlslProgramGLES20;

// One program drawn with several sheets: a matrix the draw's sheet lacks, or holds as a run too
// short for a matrix, is the identity, not what the previous draw left in the uniform.
TEST_F(MatrixPropertyDefaults, MissingMatrixUploadsIdentityNotThePreviousDraws)
{
    auto program = Make(VertexOnly("uniform mat3 u_M3;\nuniform mat4 u_M4;\n",
                                   "gl_Position = vec4(u_M3[2], 0.0) + u_M4[3];\n"));
    ASSERT_TRUE(program->IsSupported());
    float matrix[16];
    // Starts at 2 so that no element equals the identity's 1 and leftovers cannot pass for it.
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i + 2);
    Quenbrill::PropertySheet full, empty, shortRun;
    full.SetArray(FastPropertyName("u_M3"), 16, matrix);
    full.SetArray(FastPropertyName("u_M4"), 16, matrix);
    // Nine floats would fill a mat3, but they are still too few: a mat3 is cut from a 16-float
    // matrix.
    shortRun.SetArray(FastPropertyName("u_M3"), 9, matrix);
    shortRun.SetArray(FastPropertyName("u_M4"), 4, matrix);
    const GLuint linked = Program(*program);
    const GLESFunctions& gl = GetGLES();
    // The cast gives the list a single element type; a bare nullptr would keep it from being
    // deduced. A null sheet must behave like an empty one.
    for (const Quenbrill::PropertySheet* sheet : {&empty, &shortRun, static_cast<Quenbrill::PropertySheet*>(nullptr)})
    {
        // Applied again in every round so that the uniforms hold real values first; otherwise the
        // second round would start from the identity left by the first.
        program->ApplyGpuProgram(&full);
        program->ApplyGpuProgram(sheet);
        float m4[16] = {}, m3[9] = {};
        gl.GetUniformfv(linked, gl.GetUniformLocation(linked, "u_M4"), m4);
        gl.GetUniformfv(linked, gl.GetUniformLocation(linked, "u_M3"), m3);
        // The diagonal of a 4x4 matrix lies at 0, 5, 10 and 15, that of a 3x3 at 0, 4 and 8.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m4[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(m3[i], i % 4 == 0 ? 1.0f : 0.0f) << i;
    }
}

TEST_F(GlslProgramGLES20, FogVariantsAreBuiltOnceAndFogTheDrawnColour)
{
    auto program = Make(kColorProgram);
    ASSERT_TRUE(program->IsSupported());
    Quenbrill::PropertySheet sheet;
    sheet.SetVector(FastPropertyName("u_Tint"), 1, 0, 0, 1);

    // The quads share one depth, and the default depth comparison would reject the second one as
    // not nearer.
    GetGLES().Disable(GL_DEPTH_TEST);
    EXPECT_EQ(0, program->ApplyGpuProgram(&sheet));
    DrawQuad(0.5f);
    EXPECT_EQ((TestSupport::HeadlessGLContext::RGBA{255, 0, 0, 255}), m_GL.ReadPixel(4, 4));

    // Dense exponential fog at depth 0.5 leaves only the fog colour.
    GfxFogParams fog;
    fog.mode = kFogExp;
    fog.color = Vector4f(0, 1, 0, 1);
    fog.density = 100.0f;
    // ApplyGpuProgram picks the variant from the device's fog, so this has to come before it.
    m_Device->EnableFog(fog);
    // The result is the fog mode's variant index: 2 for exponential here, 1 for linear further
    // down.
    EXPECT_EQ(2, program->ApplyGpuProgram(&sheet));
    const GLuint fogged = Program(*program, 2);
    ASSERT_NE(0u, fogged);
    // A variant is a GL program of its own, with its own uniform storage, so the tint has to be
    // uploaded to it again.
    EXPECT_NE(Program(*program), fogged);
    EXPECT_EQ(GLint(fogged), GetInt(GL_CURRENT_PROGRAM));
    const Vector4f uploaded = UniformVector(fogged, "_tarne_FogParams");
    EXPECT_FLOAT_EQ(100.0f * 1.2011224f, uploaded.x);
    EXPECT_FLOAT_EQ(100.0f * 1.442695f, uploaded.y);
    EXPECT_EQ(0.0f, uploaded.z);
    EXPECT_EQ(0.0f, uploaded.w);
    // Draws with whatever program the last apply left current, here the fogged one.
    DrawQuad(0.5f);
    EXPECT_EQ((TestSupport::HeadlessGLContext::RGBA{0, 255, 0, 255}), m_GL.ReadPixel(4, 4));
    // The fog uniforms are the variant's own, never the material's.
    for (int variant : {0, 2})
        EXPECT_EQ(nullptr, program->GetParams(variant).FindValueParam(FastPropertyName("_tarne_FogParams")));
    // The material's own uniforms are still registered for the variant, otherwise the sheet's tint
    // could not reach it.
    EXPECT_NE(nullptr, program->GetParams(2).FindValueParam(FastPropertyName("u_Tint")));

    // The same mode again reuses the variant; linear fog with start = end sends no range.
    EXPECT_EQ(2, program->ApplyGpuProgram(&sheet));
    // An unchanged GL name shows that the second apply did not link another program.
    EXPECT_EQ(fogged, Program(*program, 2));
    fog.mode = kFogLinear;
    // Equal ends would divide by zero in the range terms, so z and w are expected to be 0.
    fog.start = fog.end = 3.0f;
    m_Device->EnableFog(fog);
    EXPECT_EQ(1, program->ApplyGpuProgram(&sheet));
    const Vector4f linear = UniformVector(Program(*program, 1), "_tarne_FogParams");
    EXPECT_EQ(0.0f, linear.z);
    EXPECT_EQ(0.0f, linear.w);
    // The colour was not changed along with the mode, and the new variant still has to receive it
    // because it shares no uniforms with the exponential one.
    EXPECT_EQ(Vector4f(0, 1, 0, 1).y, UniformVector(Program(*program, 1), "_tarne_FogColor").y);
}

TEST_F(GlslProgramGLES20, FogVariantThatCannotBePatchedFallsBackForGood)
{
    // A vertex stage without a "gl_Position" statement gives the fog patch nothing to hook onto.
    auto program = Make(VertexOnly("attribute vec4 _glesVertex;\nvarying vec4 p;\n", "p = _glesVertex;\n"));
    ASSERT_TRUE(program->IsSupported());
    GfxFogParams fog;
    fog.mode = kFogExp2;
    m_Device->EnableFog(fog);
    // The second round shows that the failure is remembered and the fallback still works.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(0, program->ApplyGpuProgram(nullptr));
        EXPECT_TRUE(program->HasFogVariantFailed(kFogExp2));
        // The fog mode doubles as the variant index, and a failed variant leaves no GL program
        // behind.
        EXPECT_EQ(0u, Program(*program, kFogExp2));
        // Unlike a program that failed to build, this one still draws, just without fog.
        EXPECT_EQ(GLint(Program(*program)), GetInt(GL_CURRENT_PROGRAM));
    }
}

TEST_F(GlslProgramGLES20, DeviceCreationInstallsTheProgramFactory)
{
    // Cleared first, so that a factory found afterwards can only have been installed by creating
    // the device.
    SetGLESGpuProgramFactory(nullptr);
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES20());
    ShaderErrors errors;
    std::unique_ptr<GpuProgram> program(
        CreateGpuProgramFromString(std::string("!!GLES") + kColorProgram, errors, kGfxRendererOpenGLES20));
    ASSERT_NE(nullptr, program);
    EXPECT_EQ(kGpuProgramGLSLES, program->GetKind());
    EXPECT_TRUE(program->IsSupported());
    EXPECT_NE(0, static_cast<GpuProgramGL&>(*program).GetGLProgram(0));
    // Released explicitly so that the program is gone before the factory is cleared and while its
    // device still exists.
    program.reset();
    // The factory is global state, so it is not left set beyond this test.
    SetGLESGpuProgramFactory(nullptr);
}
} // namespace
} // namespace Tarne
