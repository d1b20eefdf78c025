/*
 * Fills a capability record with InitCapsGLES20 on a live headless GLES 2.0 context and compares
 * it with the driver's answers or with faked ones. Fill installs a set of query overrides, runs
 * the fill and removes them, so GL calls made directly by a test see the real driver. Memory size,
 * OS generation and OS range come from a platform double installed in SetUp. Overrides and
 * platform are global hooks, so both are cleared after each test.
 */
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"

#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using Caps = ::Tarne::DeviceCaps;

constexpr GLenum kMaxDrawBuffersNV = 0x8824;
// Multiple render targets need both names; the clamp test always adds the first and varies the
// second.
const char* const kNVDrawBuffers[] = {"GL_NV_draw_buffers", "GL_NV_fbo_color_attachments"};

// The platform answers the OS-range rule reads, and what it was asked.
struct PlatformDouble
{
    // The platform record takes plain function pointers, which cannot carry an object, so the
    // answers are static. They outlive a test, and SetUp therefore resets the two that tests
    // change.
    static inline int generation = 0;
    static inline bool inRange = false;
    static inline std::string askedLowest, askedLimit;
    static int Memory() { return 512; }
    static int Generation() { return generation; }
    static bool InRange(const char* lowest, const char* limit)
    {
        // Only the last question is kept; the range test reads it after its loop.
        askedLowest = lowest;
        askedLimit = limit;
        return inRange;
    }
};
const DeviceCapsPlatform kPlatformDouble = {PlatformDouble::Memory, PlatformDouble::Generation,
                                            PlatformDouble::InRange};

// Named after the record so that the DeviceCaps tests of both folders run as one group.
class DeviceCaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs without a context.
        ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error();
        PlatformDouble::generation = 0;
        PlatformDouble::inRange = false;
        SetDeviceCapsPlatform(&kPlatformDouble);
    }
    void TearDown() override
    {
        // The overrides are locals of a test, so the global pointer must not outlive them.
        SetGLQueryOverrides(nullptr);
        SetDeviceCapsPlatform(nullptr);
    }

    // The record is returned as Caps because DeviceCaps names the fixture inside this namespace.
    // Each call starts from a fresh record, so nothing carries over between cases.
    Caps Fill(const GLQueryOverrides* overrides = nullptr)
    {
        SetGLQueryOverrides(overrides);
        Caps caps;
        InitCapsGLES20(caps);
        SetGLQueryOverrides(nullptr);
        return caps;
    }

    std::string DriverExtensions() const { return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)); }

    // Made with the fixture, so the context exists before SetUp runs, and each test gets its own.
    HeadlessGLContext m_GL{HeadlessGLContext::API::kGLES20, 4, 4};
};

TEST_F(DeviceCaps, FillsLlvmpipesOwnCapabilities)
{
    // Must exist before Fill, which writes the strings checked at the end of this test.
    TestSupport::LogCapture log;
    const Caps caps = Fill();
    // The device's first error check must not find the fill's queries.
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    EXPECT_EQ(m_GL.Renderer(), caps.rendererString);
    EXPECT_NE(std::string::npos, caps.rendererString.find("llvmpipe"));
    // rfind from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(0u, caps.driverVersionString.rfind("Mesa ", 0)) << caps.versionString;
    EXPECT_EQ(caps.versionString, caps.fixedVersionString);
    // A quarter of the 512 that the platform double reports.
    EXPECT_FLOAT_EQ(128.0f, caps.videoMemoryMB);
    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_TRUE(caps.hasForwardRenderingPath);

    // llvmpipe offers far more combined units than a program here may use.
    GLint driverUnits = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &driverUnits);
    // Without a driver limit above 8, the checks below could pass with no clamping at all.
    ASSERT_GT(driverUnits, 8);
    EXPECT_EQ(8, caps.maxTexImageUnits);
    EXPECT_EQ(8, caps.maxTexCoords);
    EXPECT_EQ(8, caps.maxTexUnits);
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // Unlike the unit counts, the texture size is taken over as the driver gives it.
    EXPECT_EQ(size, caps.maxTextureSize);
    EXPECT_EQ(m_GL.MaxVaryingVectors(), caps.maxVaryingVectors);
    EXPECT_GE(caps.maxVertexAttribs, 16);

    EXPECT_TRUE(caps.hasAnisoFilter);
    EXPECT_GT(caps.maxAnisoLevel, 1);
    EXPECT_EQ(kNPOTFull, caps.npot);
    EXPECT_TRUE(caps.hasNativeDepthTexture && caps.SupportsRenderTextureFormat(1));
    EXPECT_TRUE(caps.SupportsTextureFormat(10)); // s3tc
    EXPECT_TRUE(caps.SupportsTextureFormat(34)); // ETC1
    EXPECT_FALSE(caps.SupportsTextureFormat(5));
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(0));
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(4)); // probed RGB565
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(5)); // probed 4444
    EXPECT_FALSE(caps.isPowerVRAdrenoOrMali || caps.isTegra);

    const std::string text = log.Text();
    // Label and line end are part of the search, so the whole value must stand on its own line.
    EXPECT_NE(std::string::npos, text.find("Renderer: " + caps.rendererString + "\n"));
    EXPECT_NE(std::string::npos, text.find("Vendor:   " + caps.vendorString + "\n"));
    EXPECT_NE(std::string::npos, text.find("Version:  " + caps.versionString + "\n"));
    EXPECT_NE(std::string::npos, text.find("GL_OES_depth24"));
}

TEST_F(DeviceCaps, ProbeLeavesTheBoundFramebufferAndRenderbufferAsFound)
{
    GLint framebuffer = 0, renderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // The offscreen target is not framebuffer 0, so a probe that simply bound 0 when done would be
    // caught.
    ASSERT_NE(0, framebuffer); // the context's offscreen target
    GLuint bound = 0;
    glGenRenderbuffers(1, &bound);
    // Bound for the same reason: with nothing bound, a probe that resets to 0 would look as if it
    // had restored the binding.
    glBindRenderbuffer(GL_RENDERBUFFER, bound);

    Fill();
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
    EXPECT_EQ(static_cast<GLint>(bound), renderbuffer);
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(framebuffer, after);
    // The right name is not enough; the target must also still have usable attachments.
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &bound);
}

TEST_F(DeviceCaps, ExtensionsMatchWholeNamesOnly)
{
    // Mesa lists GL_EXT_texture_compression_s3tc_srgb: without the plain s3tc name and the DXT
    // fallbacks, no DXT format is native.
    ASSERT_NE(std::string::npos, DriverExtensions().find("GL_EXT_texture_compression_s3tc_srgb"));
    GLQueryOverrides overrides;
    overrides.maskedExtensions = {"GL_EXT_texture_compression_s3tc", "GL_EXT_texture_compression_dxt1"};
    // Both names only begin like real extensions. A plain substring search would take the second
    // for GL_EXT_shadow_samplers and switch native shadow maps on.
    overrides.addedExtensions = {"GL_OES_depth24_extended", "GL_EXT_shadow_samplers_x"};
    const Caps caps = Fill(&overrides);
    EXPECT_FALSE(caps.SupportsTextureFormat(10));
    EXPECT_FALSE(caps.SupportsTextureFormat(11));
    EXPECT_FALSE(caps.SupportsTextureFormat(12));
    // This comes from the driver's own GL_OES_depth24, which is not masked.
    EXPECT_TRUE(caps.has24DepthBuffer);
    EXPECT_FALSE(caps.hasNativeShadowMap);
    EXPECT_FALSE(caps.SupportsRenderTextureFormat(3));
}

TEST_F(DeviceCaps, ClampsDriverLimits)
{
    // Units are held to 1 to 8: 16 gives 8, 0 gives 1, and a query that writes nothing ends at 8.
    // Draw buffers are held to 1 to 4: 8 gives 4, and 0 gives 1 with hasMRT still true. Without
    // the attachments extension the count keeps the default of a new record, even though 8 are on
    // offer.
    const struct
    {
        const char* what;
        GLint units;      // GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS; -1 leaves the value untouched
        GLint drawBuffers;
        bool nvAttachments;
        int expectedUnits;
        int expectedMRTs;
        bool expectedMRT;
    } cases[] = {
        {"16 units", 16, 2, true, 8, 2, true},
        {"no units", 0, 2, true, 1, 2, true},
        {"unanswered units", -1, 2, true, 8, 2, true},
        {"8 draw buffers", 8, 8, true, 8, 4, true},
        {"0 draw buffers", 8, 0, true, 8, 1, true},
        {"no colour attachments extension", 8, 8, false, 8, Caps().maxMRTs, false},
    };
    for (const auto& c : cases)
    {
        GLQueryOverrides overrides;
        if (c.units < 0)
            overrides.unansweredIntegers.insert(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
        else
            overrides.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = c.units;
        overrides.integers[kMaxDrawBuffersNV] = c.drawBuffers;
        overrides.addedExtensions.insert(kNVDrawBuffers[0]);
        if (c.nvAttachments)
            overrides.addedExtensions.insert(kNVDrawBuffers[1]);
        else
            overrides.maskedExtensions.insert(kNVDrawBuffers[1]);
        const Caps caps = Fill(&overrides);
        EXPECT_EQ(c.expectedUnits, caps.maxTexImageUnits) << c.what;
        EXPECT_EQ(c.expectedUnits, caps.maxTexCoords) << c.what;
        EXPECT_EQ(c.expectedUnits, caps.maxTexUnits) << c.what;
        EXPECT_EQ(c.expectedMRTs, caps.maxMRTs) << c.what;
        EXPECT_EQ(c.expectedMRT, caps.hasMRT) << c.what;
    }

    GLQueryOverrides noAniso;
    noAniso.maskedExtensions = {"GL_EXT_texture_filter_anisotropic"};
    // A limit of 16 is on offer, but with the extension masked it must not be used and the level
    // stays at 1.
    noAniso.integers[0x84FF] = 16;
    const Caps caps = Fill(&noAniso);
    EXPECT_FALSE(caps.hasAnisoFilter);
    EXPECT_EQ(1, caps.maxAnisoLevel);
}

TEST_F(DeviceCaps, VendorFlagsFollowTheRendererString)
{
    // PowerVR and Adreno set both group flags, Mali only the wider one and Tegra neither.
    const struct
    {
        const char* renderer;
        bool powerVROrAdreno, threeVendors, adreno, mali, tegra;
    } cases[] = {
        {"PowerVR SGX 543", true, true, false, false, false},
        {"Adreno (TM) 320", true, true, true, false, false},
        {"Mali-400 MP", false, true, false, true, false},
        {"NVIDIA Tegra 3", false, false, false, false, true},
        {"powervr sgx", false, false, false, false, false}, // case matters
    };
    for (const auto& c : cases)
    {
        GLQueryOverrides overrides;
        overrides.renderer = c.renderer;
        TestSupport::LogCapture log;
        const Caps caps = Fill(&overrides);
        EXPECT_EQ(c.renderer, caps.rendererString);
        EXPECT_NE(std::string::npos, log.Text().find(std::string("Renderer: ") + c.renderer + "\n"));
        EXPECT_EQ(c.powerVROrAdreno, caps.isPowerVROrAdreno) << c.renderer;
        EXPECT_EQ(c.threeVendors, caps.isPowerVRAdrenoOrMali) << c.renderer;
        EXPECT_EQ(c.adreno, caps.isAdreno) << c.renderer;
        EXPECT_EQ(c.mali, caps.isMali && caps.isMaliSecond && caps.isMaliForVertexBuffers) << c.renderer;
        // Together with the line above this pins all three flags: when true is expected the AND
        // needs every one set, when false the OR needs every one clear. Either check alone would
        // let a partly set group pass.
        EXPECT_EQ(c.mali, caps.isMali || caps.isMaliSecond || caps.isMaliForVertexBuffers) << c.renderer;
        EXPECT_EQ(c.tegra, caps.isTegra) << c.renderer;
    }
}

TEST_F(DeviceCaps, PartialColorMaskWorkaroundNeedsGeneration10AndTheOSRange)
{
    const struct
    {
        int generation;
        bool inRange;
        // Each of the last two cases fails one condition only, so neither the generation nor the
        // OS range is enough by itself.
        bool expected;
    } cases[] = {{10, true, true}, {10, false, false}, {9, true, false}};
    for (const auto& c : cases)
    {
        PlatformDouble::generation = c.generation;
        PlatformDouble::inRange = c.inRange;
        EXPECT_EQ(c.expected, Fill().needsPartialColorMaskWorkaround) << c.generation << " " << c.inRange;
    }
    // The lower and upper OS versions are checked as asked, since the double returns its answer
    // without looking at them.
    EXPECT_EQ("4.3", PlatformDouble::askedLowest);
    EXPECT_EQ("5.0", PlatformDouble::askedLimit);
}

TEST_F(DeviceCaps, HalfFloatRenderTexturesNeedBothExtensions)
{
    // R8 needs only the rg extension, and ARGB half needs the two half-float ones. The RG half
    // formats need all three, so case 1 leaves just R8 and case 3 just ARGB half.
    const struct
    {
        bool colorBufferHalfFloat, textureHalfFloat, rg;
        bool argbHalf, rgHalf, r8;
    } cases[] = {
        {true, false, true, false, false, true},
        {true, true, true, true, true, true},
        {true, true, false, true, false, false},
    };
    for (const auto& c : cases)
    {
        GLQueryOverrides overrides;
        // The conditional picks one of the two sets by reference, so the name goes into overrides
        // itself. Absent names are masked because the driver may offer them on its own.
        const auto set = [&](const char* name, bool present) {
            (present ? overrides.addedExtensions : overrides.maskedExtensions).insert(name);
        };
        set("GL_EXT_color_buffer_half_float", c.colorBufferHalfFloat);
        set("GL_OES_texture_half_float", c.textureHalfFloat);
        set("GL_EXT_texture_rg", c.rg);
        const Caps caps = Fill(&overrides);
        EXPECT_EQ(c.argbHalf, caps.SupportsRenderTextureFormat(2));
        EXPECT_EQ(c.rgHalf, caps.SupportsRenderTextureFormat(13));
        EXPECT_EQ(c.rgHalf, caps.SupportsRenderTextureFormat(15));
        EXPECT_EQ(c.r8, caps.SupportsRenderTextureFormat(16));
    }
}

TEST_F(DeviceCaps, VendorAlphaTestNeedsItsEntryPointAsWellAsTheExtension)
{
    GLQueryOverrides overrides;
    overrides.addedExtensions = {"GL_QCOM_alpha_test"};
    EXPECT_FALSE(Fill(&overrides).hasVendorAlphaTest); // no such symbol in this process
    // The flag and the pointer must agree: a flag set from the extension name alone would send
    // callers through a null function pointer.
    EXPECT_EQ(nullptr, GetAlphaFuncQCOM());
}

TEST_F(DeviceCaps, MissingExtensionStringMakesEveryExtensionTestFalse)
{
    GLQueryOverrides overrides;
    // Masks each name the driver lists, one by one, which leaves no extension to be found.
    std::istringstream words(DriverExtensions());
    for (std::string word; words >> word;)
        overrides.maskedExtensions.insert(word);
    const Caps caps = Fill(&overrides);
    EXPECT_FALSE(caps.hasAnisoFilter || caps.hasNativeDepthTexture || caps.has24DepthBuffer || caps.hasStencil ||
                 caps.hasHalfFloatVertices || caps.SupportsTextureFormat(10) || caps.SupportsTextureFormat(34));
    // Falls back to restricted support and not to none, as core ES 2.0 allows such textures with
    // clamped wrapping and no mipmaps.
    EXPECT_EQ(kNPOTRestricted, caps.npot);
    // The unit limit comes from an integer query and so does not depend on extensions.
    EXPECT_EQ(8, caps.maxTexUnits);
}
} // namespace
} // namespace Tarne
