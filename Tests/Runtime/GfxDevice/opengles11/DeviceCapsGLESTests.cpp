/*
 * Fills device capability records from a real ES 1.1 context and checks them field by field. Where
 * a result must not depend on the driver, GLQueryOverrides replaces what the GL queries answer:
 * numbers, the renderer name or the extension list. The overrides are global, so they are
 * installed just for the length of a fill. The last test creates a whole device and looks at the
 * global record instead.
 */
#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;

class DeviceCapsGLES : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test queries GL
    // without a context.
    void SetUp() override { ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error(); }
    void TearDown() override { SetGLQueryOverrides(nullptr); }

    // Fills a fresh record and removes the overrides again before returning, so the global pointer
    // does not outlast the caller's object.
    static DeviceCaps Fill(const GLQueryOverrides* overrides = nullptr)
    {
        SetGLQueryOverrides(overrides);
        DeviceCaps caps;
        InitCapsGLES(caps);
        SetGLQueryOverrides(nullptr);
        return caps;
    }

    HeadlessGLContext m_GL{HeadlessGLContext::API::kGLES11, 4, 4};
};

TEST_F(DeviceCapsGLES, RealContextGivesTheFixedFunctionRecord)
{
    // An ES 2.0 fill earlier in the process must leave nothing of its own behind.
    DeviceCaps caps;
    // These values are ones the ES 1.1 fill has to overwrite; the checks below expect 0, false and
    // 6 in their place.
    caps.maxTexImageUnits = 8;
    caps.hasGLSL = true;
    caps.shaderCaps = kShaderLevelGLES20;
    InitCapsGLES(caps);

    // A find result of 0 means that the string begins with this text.
    EXPECT_EQ(0u, caps.driverVersionString.find("Mesa")) << caps.versionString;
    EXPECT_EQ(0u, caps.versionString.find("OpenGL ES-CM 1.1")) << caps.versionString;
    EXPECT_EQ(6, caps.shaderCaps);
    EXPECT_EQ(8, caps.maxLights);
    EXPECT_EQ(0, caps.maxTexImageUnits);
    EXPECT_EQ(2, caps.maxTexCoords);
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 8);
    EXPECT_EQ(0, caps.maxCubeMapSize);
    EXPECT_FALSE(caps.hasGLSL);
    EXPECT_FALSE(caps.hasCubeTextures);
    EXPECT_TRUE(caps.hasBlendColorFactorsEverywhere);
    EXPECT_FALSE(caps.hasSeparateAlphaBlend);
    EXPECT_TRUE(caps.SupportsTextureFormat(kTexFormatBGRA32));
    EXPECT_FALSE(caps.SupportsTextureFormat(kTexFormatARGB32));
    // Mesa's ES 1.1 contexts render to textures; the probe finds 565 complete.
    ASSERT_TRUE(caps.hasRenderToTexture);
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(kRTFormatARGB32));
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(kRTFormatRGB565));
    EXPECT_FALSE(caps.SupportsRenderTextureFormat(kRTFormatDepth));
    // Compared with the driver's own list, so the check holds whether or not the extension is
    // present.
    const char* list = reinterpret_cast<const char*>(GetGLES().GetString(GL_EXTENSIONS));
    EXPECT_EQ(HasGLExtension(list, "GL_OES_stencil_wrap"), caps.gles11HasStencilWrap);
}

TEST_F(DeviceCapsGLES, TextureUnitsAreClampedAndDefaultToTwo)
{
    struct Case
    {
        bool answered;
        GLint units;
        int expected;
    };
    // An answered count is held to the range 1 to 8: 16 becomes 8, 0 becomes 1 and 3 stays. When
    // the query goes unanswered the fill assumes 2.
    for (const Case& c : {Case{true, 16, 8}, Case{true, 0, 1}, Case{true, 3, 3}, Case{false, 0, 2}})
    {
        GLQueryOverrides overrides;
        if (c.answered)
            overrides.integers[GL_MAX_TEXTURE_UNITS] = c.units;
        else
            overrides.unansweredIntegers.insert(GL_MAX_TEXTURE_UNITS);
        // With no answer for this limit the fill falls back to a render texture size of 1024.
        overrides.unansweredIntegers.insert(GL_MAX_RENDERBUFFER_SIZE_OES);
        const DeviceCaps caps = Fill(&overrides);
        EXPECT_EQ(c.expected, caps.maxTexUnits) << c.units;
        EXPECT_EQ(1024, caps.maxRenderTextureSize);
    }
}

TEST_F(DeviceCapsGLES, VendorFlagsMatchTheRendererCaseSensitively)
{
    GLQueryOverrides overrides;
    overrides.renderer = "PowerVR SGX 535";
    DeviceCaps caps = Fill(&overrides);
    EXPECT_TRUE(caps.gles11IsPowerVR);
    EXPECT_FALSE(caps.gles11IsMali);
    EXPECT_FALSE(caps.gles11IsAdreno);

    // The same kind of names in lower case must set none of the flags.
    overrides.renderer = "powervr sgx 535 mali adreno";
    caps = Fill(&overrides);
    EXPECT_FALSE(caps.gles11IsPowerVR || caps.gles11IsMali || caps.gles11IsAdreno);
}

TEST_F(DeviceCapsGLES, ExtensionsDecideFormatsNPOTAndRenderTextures)
{
    GLQueryOverrides overrides;
    // Both full NPOT extensions are masked, so the restricted one added below decides alone.
    // Masking the general S3TC extension and adding the DXT1 one likewise separates DXT1 from
    // DXT5.
    overrides.maskedExtensions = {"GL_OES_framebuffer_object", "GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two",
                                  "GL_EXT_texture_compression_s3tc"};
    overrides.addedExtensions = {"GL_IMG_texture_npot", "GL_EXT_texture_compression_dxt1"};
    DeviceCaps caps = Fill(&overrides);
    EXPECT_EQ(kNPOTRestricted, caps.npot);
    EXPECT_FALSE(caps.hasRenderToTexture);
    // Without framebuffer objects no render texture format may be reported, whatever the context
    // could really do.
    for (int format = 0; format < kDeviceCapsRenderTextureFormatCount; ++format)
        EXPECT_FALSE(caps.SupportsRenderTextureFormat(format)) << format;
    EXPECT_TRUE(caps.SupportsTextureFormat(kTexFormatDXT1));
    EXPECT_FALSE(caps.SupportsTextureFormat(kTexFormatDXT5));

    // Added as well as unmasked, so the result does not depend on whether the driver lists the
    // extension. The restricted one stays in the set, which makes the two compete.
    overrides.addedExtensions.insert("GL_OES_texture_npot");
    overrides.maskedExtensions.erase("GL_OES_texture_npot");
    caps = Fill(&overrides);
    EXPECT_EQ(kNPOTFull, caps.npot); // full wins over restricted
}

TEST_F(DeviceCapsGLES, CreationPrintsItsLineAndReportsTheES11Renderer)
{
    // Creating the device fills the global record, so it is saved here and put back once the
    // device is deleted.
    const DeviceCaps saved = GetDeviceCaps();
    TestSupport::LogCapture log;
    GfxDevice* device = CreateGfxDeviceGLES();
    EXPECT_TRUE(log.Contains("Creating OpenGLES1.x graphics device\n"));
    EXPECT_TRUE(log.Contains("Renderer: "));
    EXPECT_EQ(kGfxRendererOpenGLES, device->GetRenderer());
    EXPECT_EQ(6, GetDeviceCaps().shaderCaps);
    EXPECT_TRUE(device->UsesOpenGLTextureCoords());
    EXPECT_FALSE(device->UsesHalfTexelOffset());
    delete device;
    GetDeviceCaps() = saved;
}
} // namespace
} // namespace Tarne
