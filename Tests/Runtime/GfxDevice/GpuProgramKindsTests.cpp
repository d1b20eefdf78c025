/*
 * Checks how a shader program text is recognised by its prefix, both when asking whether a
 * renderer supports it and when creating a program from it. Outcomes show up in three places: the
 * return value, the collected shader errors and the console log. The renderer comes from an
 * argument or else from the current device, and an installable factory makes the GLES programs.
 * The current device and the factory are process-wide, so the tests that set them clear them
 * again.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tarne
{
namespace
{

// The cases must use this constant itself, because the test below picks out the case by comparing
// pointers, not text.
const char* const kATIfsMessage = "@TODO: found ATIfs1.0 shader; those are not supported anymore\n";
const char* const kErrorMarkerMessage = "Shader had programs with errors, disabling subshader\n";

TEST(GpuProgramKinds, RecognisesEachKindAndReportsWhatItCannotUse)
{
    // Support and creation are separate answers: error-marked, unknown and empty texts count as
    // supported, yet they yield no program, and their message appears only at creation.
    const struct
    {
        const char* text;
        bool usableOnGLES20; // renderer kinds 8 and 10
        bool makesProgram;   // on renderer kind 8
        const char* error;   // added to the errors, or null
        const char* printed; // console text of either operation, or ""
    } cases[] = {
        {"!!ARBvp1.0\nMOV", false, false, nullptr, ""},
        {"3.0-!!ARBvp1.0", false, false, nullptr, ""},
        {"!!ARBfp1.0", false, false, nullptr, ""},
        {"3.0-!!ARBfp1.0\n", false, false, nullptr, ""},
        {"!!GLSL\n#ifdef VERTEX", false, false, nullptr, ""},
        {"!!GLES", true, true, nullptr, ""},
        {"!!GLES\n#ifdef VERTEX\n", true, true, nullptr, ""},
        {"!!ATIfs1.0", false, false, nullptr, kATIfsMessage},
        {"vs_3_0 with more text", false, false, nullptr, ""}, // a platform kind, skipped silently
        {"vs_4_0_level_9_1", false, false, nullptr, ""},
        {"ps_dx11", false, false, nullptr, ""},
        {"agal_ps", false, false, nullptr, ""},
        {"!!error", true, false, nullptr, kErrorMarkerMessage},
        {"!!errorX", true, false, "Unrecognized program string: !!errorX ...", ""},
        {"an unknown program text", true, false, "Unrecognized program string: an unknown ...", ""},
        {"vs_1", true, false, "Unrecognized program string: vs_1 ...", ""}, // shorter than any prefix
        {"", true, false, "Empty program string", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Collects the text of the whole case, so later comparisons have to include what the
        // earlier calls printed.
        TestSupport::LogCapture log;
        EXPECT_EQ(c.usableOnGLES20, IsGpuProgramStringSupported(c.text, kGfxRendererOpenGLES20));
        EXPECT_EQ(c.usableOnGLES20, IsGpuProgramStringSupported(c.text, kGfxRendererTakesGLESPrograms));
        EXPECT_TRUE(IsGpuProgramStringSupported(c.text, kGfxRendererAcceptsAllPrograms));
        const std::string printedBySupport = log.Text();
        // The message is printed once for each of the two GLES renderers, and the renderer that
        // accepts everything prints nothing, hence exactly two copies.
        EXPECT_EQ(c.printed == kATIfsMessage ? std::string(kATIfsMessage) + kATIfsMessage : "", printedBySupport);

        ShaderErrors errors;
        std::unique_ptr<GpuProgram> program(CreateGpuProgramFromString(c.text, errors, kGfxRendererOpenGLES20));
        EXPECT_EQ(c.makesProgram, program != nullptr);
        // Creation adds its own text once, so the ATIfs case ends with three copies and the error
        // marker with one.
        EXPECT_EQ(printedBySupport + c.printed, log.Text());
        if (c.error == nullptr)
        {
            EXPECT_FALSE(errors.HasErrorsOrWarnings());
            // Without an expected error there is no entry to inspect, and reading the first one
            // would go out of range.
            continue;
        }
        ASSERT_EQ(1u, errors.GetErrors().size());
        EXPECT_EQ(c.error, errors.GetErrors()[0].message);
        // The message concerns the text as a whole, so it carries -1 in place of a line number.
        EXPECT_EQ(-1, errors.GetErrors()[0].line);
        EXPECT_FALSE(errors.GetErrors()[0].warning);
    }
}

TEST(GpuProgramKinds, GLESTextsBecomeProgramsOnlyOnTheirRenderers)
{
    EXPECT_FALSE(IsGpuProgramStringSupported("!!GLES\nvoid main(){}", kGfxRendererOpenGLES));
    ShaderErrors errors;
    EXPECT_EQ(nullptr, CreateGpuProgramFromString("!!GLES\nvoid main(){}", errors, kGfxRendererOpenGLES));
    // This renderer calls every text supported, but it still makes no program from a GLES text and
    // reports no error.
    EXPECT_EQ(nullptr, CreateGpuProgramFromString("!!GLES", errors, kGfxRendererAcceptsAllPrograms));
    EXPECT_FALSE(errors.HasErrorsOrWarnings());

    // The stand-in keeps the source after the prefix and claims no support: nothing is linked.
    std::unique_ptr<GpuProgram> bare(CreateGpuProgramFromString("!!GLES", errors, kGfxRendererOpenGLES20));
    ASSERT_NE(nullptr, bare);
    EXPECT_FALSE(bare->IsSupported());
    EXPECT_EQ(kGpuProgramNone, bare->GetKind());
    // The source text and the GL programs belong to the derived type, and a null result of the
    // cast ends the test before they are read.
    const auto* gl = dynamic_cast<const GpuProgramGL*>(bare.get());
    ASSERT_NE(nullptr, gl);
    EXPECT_EQ("", gl->GetSourceText());
    for (int variant = 0; variant < GpuProgramGL::kFogVariantCount; ++variant)
        EXPECT_EQ(0, gl->GetGLProgram(variant));
}

TEST(GpuProgramKinds, WithoutARendererArgumentTheCurrentDeviceDecides)
{
    struct OpenGLES11Device : NullGfxDevice
    {
        OpenGLES11Device() { m_Renderer = kGfxRendererOpenGLES; }
    };
    // The first answers below are those given without a device, so none may be left over from
    // another test.
    ASSERT_FALSE(IsGfxDevice());
    EXPECT_FALSE(IsGpuProgramStringSupported("!!GLES"));
    EXPECT_TRUE(IsGpuProgramStringSupported("an unknown program text"));
    NullGfxDevice gles20;
    SetGfxDevice(&gles20);
    EXPECT_TRUE(IsGpuProgramStringSupported("!!GLES"));
    OpenGLES11Device gles11;
    // Replaces the current device directly, and the next query already follows the new renderer.
    SetGfxDevice(&gles11);
    EXPECT_FALSE(IsGpuProgramStringSupported("!!GLES"));
    // Both devices are locals of this test, so neither may stay current after it.
    SetGfxDevice(nullptr);
}

TEST(GpuProgramKinds, GLESProgramsComeFromTheInstalledFactory)
{
    static std::string s_Received;
    struct FactoryProgram : GpuProgramGL
    {
        FactoryProgram() { m_Kind = kGpuProgramGLSLES; }
    };
    SetGLESGpuProgramFactory([](const std::string& source, SubProgram*) -> GpuProgram* {
        s_Received = source;
        return new FactoryProgram();
    });
    ShaderErrors errors;
    std::unique_ptr<GpuProgram> program(CreateGpuProgramFromString("!!GLES\nvoid main(){}", errors, kGfxRendererTakesGLESPrograms));
    // Removed before the first ASSERT, which would leave the test on failure and keep the factory
    // installed.
    SetGLESGpuProgramFactory(nullptr);
    ASSERT_NE(nullptr, program);
    EXPECT_EQ(kGpuProgramGLSLES, program->GetKind());
    EXPECT_TRUE(program->IsSupported());
    // The factory gets the text after the prefix, with the line break that followed it preserved.
    EXPECT_EQ("\nvoid main(){}", s_Received);

    std::unique_ptr<GpuProgram> standIn(CreateGpuProgramFromString("!!GLES", errors, kGfxRendererOpenGLES20));
    EXPECT_FALSE(standIn->IsSupported()) << "null restores the stand-in";
}
} // namespace
} // namespace Tarne
