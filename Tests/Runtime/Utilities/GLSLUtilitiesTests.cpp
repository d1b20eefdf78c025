/*
 * Runs PatchShaderForFog on small GLSL ES shader pairs and compares the rewritten sources,
 * character by character, with texts assembled from the constants here. The constants cut each
 * shader at the place where the patch goes in, so an expected result is a plain concatenation of
 * declarations, head, inserted fog and tail. Text equality alone does not show that a shader is
 * valid, so successful patches also go through a headless GL context, which links them or, in one
 * test, draws a pixel. The last two tests need no context: they check the varying budget for
 * premultiplied fog and the classification of uniform array names.
 */
#include "Runtime/Utilities/GLSLUtilities.h"

#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;

// The texts the device and its programs rely on, spelled out independently of the patcher.
const std::string kMixVertexDeclarations =
    "uniform highp vec4 _tarne_FogParams;\nvarying lowp float _tarne_FogVar;\n";
const std::string kMixFragmentDeclarations =
    "uniform lowp vec4 _tarne_FogColor;\nvarying lowp float _tarne_FogVar;\n";
// The premultiplied variant does the fog colour arithmetic per vertex. The colour uniform
// therefore moves to the vertex side, and the fragment side reads two varyings and no uniform.
const std::string kPremulVertexDeclarations =
    "uniform highp vec4 _tarne_FogParams;\nuniform lowp vec4 _tarne_FogColor;\n"
    "varying lowp vec4 _tarne_FogColorPreMul;\nvarying lowp vec4 _tarne_FogVar;\n";
const std::string kPremulFragmentDeclarations =
    "varying lowp vec4 _tarne_FogColorPreMul;\nvarying lowp vec4 _tarne_FogVar;\n";
// Only rgb is mixed, so alpha passes through untouched. A fog factor of 1 keeps the shader's
// colour and 0 gives pure fog colour.
const std::string kMixFog = "  _patchFragColor.rgb = mix (_tarne_FogColor.rgb, _patchFragColor.rgb, _tarne_FogVar); ";
const std::string kPremulFog = "  _patchFragColor = _patchFragColor * _tarne_FogVar + _tarne_FogColorPreMul; ";
// In this variant _tarne_FogVar is (f, f, f, 1). The alpha of 1 makes the fog term's alpha zero
// here, and in the fragment's multiply-add it leaves the output alpha as the shader wrote it.
const std::string kPremulColor = "  _tarne_FogColorPreMul = _tarne_FogColor * (vec4(1.0)-_tarne_FogVar);\n";

// Ends right after the gl_Position statement, because the fog code reads gl_Position.z and has to
// follow that write. Expected texts put the fog between this and kVertexTail.
const std::string kVertexHead = "attribute highp vec4 _glesVertex;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "varying lowp vec4 xlv_COLOR;\n"
                                "void main ()\n"
                                "{\n"
                                "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n";
const std::string kVertexTail = "  xlv_COLOR = vec4(1.0, 0.5, 0.25, 1.0);\n"
                                "}\n";
// Ends with the indentation of the output statement. The patch begins at the statement itself, so
// these two spaces stay in front of the inserted declaration.
const std::string kFragmentHead = "varying lowp vec4 xlv_COLOR;\n"
                                  "void main ()\n"
                                  "{\n"
                                  "  ";
const std::string kFragmentWrite = "gl_FragColor = xlv_COLOR;\n";
const std::string kFragmentTail = "}\n";

// Expected text for a fragment with a single write: the temporary is declared on the spot, takes
// the colour, is fogged and is then copied to the output. The output name is a parameter because
// gl_FragData[0] is patched the same way.
std::string PatchedWrite(const std::string& fog, const char* output = "gl_FragColor")
{
    return "lowp vec4 _patchFragColor;\n_patchFragColor = xlv_COLOR;\n" + fog + output + " = _patchFragColor;\n";
}

struct FogPatch
{
    std::string vertex;
    std::string fragment;
    bool ok;
};

// Takes the sources by value because PatchShaderForFog rewrites its string arguments in place. The
// caller's constants stay intact for the next case, and the result is read from the copies after
// the call.
FogPatch Patch(std::string vertex, std::string fragment, int mode, bool premultiplied)
{
    const bool ok = PatchShaderForFog(vertex, fragment, mode, premultiplied);
    return {vertex, fragment, ok};
}

// Links the patched pair, which also catches a varying declared differently in the two stages. A
// failure prints the log with both sources, since the generated text appears nowhere else.
void ExpectLinks(const HeadlessGLContext& gl, const FogPatch& patched)
{
    const HeadlessGLContext::Result linked = gl.Link(patched.vertex, patched.fragment);
    EXPECT_TRUE(linked.ok) << linked.log << "\n--- vertex\n" << patched.vertex << "--- fragment\n" << patched.fragment;
}
} // namespace

// Whole sources are compared, so a stray space or a statement inserted in the wrong place fails
// even if the shader would still link.
TEST(GLSLFogPatch, GoldenTextsOfEveryModeAndVariantCompileWithGLSLES)
{
    HeadlessGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << gl.Error();

    struct Case
    {
        int mode;
        bool premultiplied;
        // Text expected between kVertexHead and kVertexTail; empty when the mode adds no vertex
        // fog.
        std::string vertexFog;
    };
    // Mode 1 is linear in z, mode 2 is exp2(-d) and mode 3 is exp2(-d * d), each reading its own
    // component of _tarne_FogParams. With y = 0.5 and z = 2, mode 2 gives exp2(-1) = 0.5; with x =
    // 0.5 and z = 4, mode 3 squares 2 to 4 and gives exp2(-4) = 0.0625.
    const Case cases[] = {
        {1, false, "  _tarne_FogVar = clamp (_tarne_FogParams.z * gl_Position.z + _tarne_FogParams.w, 0.0, 1.0);\n"},
        {2, false,
         "  float _patchFog = _tarne_FogParams.y * gl_Position.z;\n"
         "  _tarne_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
        {3, false,
         "  float _patchFog = _tarne_FogParams.x * gl_Position.z;\n"
         "  _patchFog = _patchFog * _patchFog;\n"
         "  _tarne_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
        {1, true,
         "  _tarne_FogVar = vec4(clamp (_tarne_FogParams.z * gl_Position.z + _tarne_FogParams.w, 0.0, 1.0)); "
         "_tarne_FogVar.a = 1.0;\n" +
             kPremulColor},
        {2, true,
         "  float _patchFog = _tarne_FogParams.y * gl_Position.z;\n"
         "  _tarne_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _tarne_FogVar.a = 1.0;\n" +
             kPremulColor},
        {3, true,
         "  float _patchFog = _tarne_FogParams.x * gl_Position.z;\n"
         "  _patchFog = _patchFog * _patchFog;\n"
         "  _tarne_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _tarne_FogVar.a = 1.0;\n" +
             kPremulColor},
        // Outside 1 to 3: declarations and the fragment side only.
        {0, false, ""},
        {4, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.premultiplied ? " premultiplied" : " mix"));
        const FogPatch patched = Patch(kVertexHead + kVertexTail, kFragmentHead + kFragmentWrite + kFragmentTail,
                                       c.mode, c.premultiplied);
        ASSERT_TRUE(patched.ok);
        const std::string& vertexDeclarations = c.premultiplied ? kPremulVertexDeclarations : kMixVertexDeclarations;
        const std::string& fragmentDeclarations =
            c.premultiplied ? kPremulFragmentDeclarations : kMixFragmentDeclarations;
        EXPECT_EQ(patched.vertex, vertexDeclarations + kVertexHead + c.vertexFog + kVertexTail);
        EXPECT_EQ(patched.fragment, fragmentDeclarations + kFragmentHead +
                                        PatchedWrite(c.premultiplied ? kPremulFog : kMixFog) + kFragmentTail);
        ExpectLinks(gl, patched);
    }
}

// Success needs a gl_Position statement with more source after it and an output write with more
// source after it. Every case spoils one side and keeps the other patchable, so the false result
// can be pinned on that side.
TEST(GLSLFogPatch, FailsWhenASourceLacksWhatThePatchHooksOnto)
{
    const std::string vertex = kVertexHead + kVertexTail;
    const std::string fragment = kFragmentHead + kFragmentWrite + kFragmentTail;
    struct Case
    {
        const char* what;
        std::string vertex;
        std::string fragment;
    };
    // In the two "ends the source" cases only a line break follows the semicolon, once as \r\n and
    // once as \n. Neither form counts as a following statement.
    const Case cases[] = {
        {"vertex without gl_Position", "void main () { }\n", fragment},
        {"gl_Position statement ends the vertex source", "void main () { gl_Position = vec4(0.0);\r\n", fragment},
        {"fragment without an output", vertex, "void main () { }\n"},
        {"output statement ends the fragment source", vertex, "void main () { gl_FragColor = vec4(1.0);\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Patch(c.vertex, c.fragment, 1, false).ok);
    }
}

// The name gl_FragColor occurs only in a comment here. The patch must neither choose it as the
// output nor alter the comment, and the fogged colour must go back to gl_FragData[0].
TEST(GLSLFogPatch, PatchesFragDataZeroEvenWhenFragColorIsMentioned)
{
    HeadlessGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << gl.Error();

    const std::string fragment = "varying lowp vec4 xlv_COLOR;\n"
                                 "// not gl_FragColor\n"
                                 "void main ()\n"
                                 "{\n"
                                 "  gl_FragData[0] = xlv_COLOR;\n"
                                 "}\n";
    const FogPatch patched = Patch(kVertexHead + kVertexTail, fragment, 2, false);
    ASSERT_TRUE(patched.ok);
    EXPECT_EQ(patched.fragment, kMixFragmentDeclarations +
                                    "varying lowp vec4 xlv_COLOR;\n// not gl_FragColor\nvoid main ()\n{\n  " +
                                    PatchedWrite(kMixFog, "gl_FragData[0]") + "}\n");
    ExpectLinks(gl, patched);
}

// GLSL ES wants #version before anything but comments and white space, and #extension before any
// other non-preprocessor text. Declarations put at the very top would break both rules, so they go
// below the whole directive block, including its closing #endif.
TEST(GLSLFogPatch, DeclarationsFollowVersionAndExtensionDirectives)
{
    HeadlessGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << gl.Error();

    const std::string vertexHeader = "#version 100\n";
    const std::string fragmentHeader = "#version 100\n"
                                       "/* derivatives when there are any */\n"
                                       "#ifdef GL_OES_standard_derivatives\n"
                                       "#extension GL_OES_standard_derivatives : enable\n"
                                       "#endif\n";
    // The patch's declarations land above this precision statement. That works because they carry
    // their own lowp qualifiers; a fragment shader has no default precision for floats.
    const std::string fragmentBody = "precision mediump float;\n" + kFragmentHead + kFragmentWrite + kFragmentTail;
    const FogPatch patched = Patch(vertexHeader + kVertexHead + kVertexTail, fragmentHeader + fragmentBody, 3, true);
    ASSERT_TRUE(patched.ok);
    // Only the start of each source is compared, up to the end of the inserted declarations; the
    // link below covers the rest.
    EXPECT_EQ(patched.vertex.substr(0, vertexHeader.size() + kPremulVertexDeclarations.size()),
              vertexHeader + kPremulVertexDeclarations);
    EXPECT_EQ(patched.fragment.substr(0, fragmentHeader.size() + kPremulFragmentDeclarations.size()),
              fragmentHeader + kPremulFragmentDeclarations);
    ExpectLinks(gl, patched);
}

// With several writes the temporary can't be declared at the first one, so it moves to file scope.
// Each write then goes to the temporary, and the fog and the real output write come once on each
// way out of main: before a return and at the closing brace.
TEST(GLSLFogPatch, EveryWriteOfTheOutputReachesItFoggedOnce)
{
    HeadlessGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << gl.Error();

    struct Case
    {
        const char* what;
        std::string body;   // the fragment's main body
        std::string expect; // the patched body
    };
    // The return is replaced by a block holding the fog, the output write and the return, so it
    // remains a single statement wherever it stood. The word "return" in the trailing comment must
    // not be taken for another exit.
    const Case cases[] = {
        {"a second write modifies the first",
         "  gl_FragColor = xlv_COLOR;\n"
         "  gl_FragColor.a = 0.5;\n",
         "  _patchFragColor = xlv_COLOR;\n"
         "  _patchFragColor.a = 0.5;\n" +
             kMixFog + "gl_FragColor = _patchFragColor;\n"},
        {"writes in both branches, one returning early",
         "  if (xlv_COLOR.r > 0.5) { gl_FragColor = xlv_COLOR; return; }\n"
         "  gl_FragColor = vec4(1.0); // return here\n",
         "  if (xlv_COLOR.r > 0.5) { _patchFragColor = xlv_COLOR; {\n" + kMixFog +
             "gl_FragColor = _patchFragColor;\nreturn; } }\n"
             "  _patchFragColor = vec4(1.0); // return here\n" +
             kMixFog + "gl_FragColor = _patchFragColor;\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string head = "varying lowp vec4 xlv_COLOR;\nvoid main ()\n{\n";
        const FogPatch patched = Patch(kVertexHead + kVertexTail, head + c.body + "}\n", 1, false);
        ASSERT_TRUE(patched.ok);
        EXPECT_EQ(patched.fragment, kMixFragmentDeclarations + "lowp vec4 _patchFragColor;\n" + head + c.expect + "}\n");
        ExpectLinks(gl, patched);
    }
}

// Checks the arithmetic by drawing instead of comparing text, so both variants and the
// multiple-write forms must give the same pixel.
TEST(GLSLFogPatch, DrawnColourIsTheLastWrittenOneFoggedOnce)
{
    HeadlessGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << gl.Error();

    // Linear fog with scale 0 and offset 0.5: every vertex keeps half its colour. Fog colour blue.
    const std::string vertex = "attribute highp vec4 _glesVertex;\n"
                               "void main ()\n"
                               "{\n"
                               "  gl_Position = _glesVertex;\n"
                               "}\n";
    struct Case
    {
        const char* what;
        std::string body;
        bool premultiplied;
    };
    // Each body ends up with opaque yellow before fog. In the early-return case gl_FragCoord.x is
    // at least 0.5, as pixel centres lie at half coordinates, so the branch is taken and the zero
    // colour after it must not show.
    const Case cases[] = {
        {"one write", "  gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0);\n", false},
        {"one write, premultiplied", "  gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0);\n", true},
        {"a later write changes a channel",
         "  gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
         "  gl_FragColor.g = 1.0;\n",
         false},
        {"the early return writes the colour",
         "  if (gl_FragCoord.x > 0.0) { gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0); return; }\n"
         "  gl_FragColor = vec4(0.0);\n",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const FogPatch patched =
            Patch(vertex, "void main ()\n{\n" + c.body + "}\n", kFogPatchLinear, c.premultiplied);
        ASSERT_TRUE(patched.ok);
        const HeadlessGLContext::Pixel pixel =
            gl.DrawPixel(patched.vertex, patched.fragment, "_glesVertex", [](GLuint program) {
                // The factor is clamp(0 * z + 0.5) = 0.5 at any depth. Yellow (1, 1, 0) and blue
                // (0, 0, 1) then average to (0.5, 0.5, 0.5), about 128 per channel, while alpha
                // stays at 255.
                glUniform4f(glGetUniformLocation(program, "_tarne_FogParams"), 0.0f, 0.0f, 0.0f, 0.5f);
                glUniform4f(glGetUniformLocation(program, "_tarne_FogColor"), 0.0f, 0.0f, 1.0f, 1.0f);
            });
        ASSERT_TRUE(pixel.ok) << pixel.log << "\n" << patched.fragment;
        // Half yellow, half blue; fogging twice would leave a quarter of the yellow.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(pixel.rgba[channel], channel == 3 ? 255 : 128, 2) << "channel " << channel << "\n"
                                                                           << patched.fragment;
    }
}

// Premultiplied fog adds two varyings, so with a limit of 8 a shader that has six may use it and
// one that has seven may not.
TEST(GLSLFogPatch, PremultipliedFogNeedsTwoSpareVaryings)
{
    // The limit is a global that other code reads, so it is put back at the end. The checks are
    // EXPECT rather than ASSERT, which would return early and skip the restore.
    const int saved = GLES2MaxVaryingVectors;
    const std::string sixVaryings = "varying a; varying b; varying c; varying d; varying e; varying f;";
    GLES2MaxVaryingVectors = 8;
    EXPECT_TRUE(CanUsePremultipliedFog(sixVaryings));
    EXPECT_FALSE(CanUsePremultipliedFog(sixVaryings + " varying g;"));
    EXPECT_TRUE(CanUsePremultipliedFog("attribute varyingless;"));
    GLES2MaxVaryingVectors = saved;
}

// A name is an array if it has more than one element or ends in "[0]" after a non-empty base name.
// So "a[0]" counts even with one element, while "[0]" and "a[1]" with one element do not.
TEST(GLSLUtilities, UniformArrayNames)
{
    struct Case
    {
        const char* name;
        int elementCount;
        bool isArray;
        bool endsWithIndex;
    };
    const Case cases[] = {
        {"abc", 1, false, false},  {"[0]", 1, false, false},     {"a[0]", 1, true, true},
        {"lights", 4, true, false}, {"lights[0]", 4, true, true}, {"a[1]", 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the check below.
        bool endsWithIndex = !c.endsWithIndex;
        const int length = static_cast<int>(std::char_traits<char>::length(c.name));
        EXPECT_EQ(IsUniformArrayName(c.name, length, c.elementCount, &endsWithIndex), c.isArray);
        EXPECT_EQ(endsWithIndex, c.endsWithIndex);
        // The flag is optional: a null pointer must give the same answer.
        EXPECT_EQ(IsUniformArrayName(c.name, length, c.elementCount, nullptr), c.isArray);
    }
}
} // namespace Tarne
