/*
 * Fills the device's capability record for OpenGL ES 2.0 from extension names, integer queries,
 * framebuffer probes, the renderer string and fixed values. InitCapsGLES20 runs the whole sequence
 * and needs a current context, since nearly every step asks the driver. Extension checks go
 * through one helper that respects query overrides, so an overridden list steers the flags derived
 * from it. Some fields get a fallback first and are replaced further down, so the order of
 * assignments matters. The alpha test entry point is kept outside the record, in a static shared
 * by the process.
 */
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/GfxDevice/RenderTextureProbe.h"
#include "Runtime/Shaders/GLUtilities.h"

#include <dlfcn.h>

#include <algorithm>

namespace Tarne
{
namespace
{
// Extension enums the 2.0 headers may lack.
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF; // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
constexpr GLenum kMaxDrawBuffersNV = 0x8824;        // GL_MAX_DRAW_BUFFERS_NV
constexpr GLenum kRGBA = GL_RGBA;

// Texture format numbers with a per-device support flag.
enum : int
{
    // These values index supportsTextureFormat directly, so changing one moves a flag to another
    // format's slot.
    kTexFormatARGB32 = 5,
    kTexFormatSlot8 = 8,
    kTexFormatSlot9 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatPVRTCFirst = 30, // four PVRTC formats, 30..33
    kTexFormatETC1 = 34,
    kTexFormatATCRGB = 35,
    kTexFormatATCRGBA = 36,
    kTexFormatBGRA32 = 37,
};

// Render-texture format numbers.
enum : int
{
    // Indices into supportsRenderTextureFormat, a numbering separate from the texture formats
    // above: 5 is ARGB4444 here and ARGB32 there.
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowmap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatSlot8 = 8,
    kRTFormatSlot10 = 10,
    kRTFormatRGHalf = 13,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
};

// Null until ResolveVendorAlphaTest finds the function, and it stays null where the driver library
// does not export it.
AlphaFuncQCOMProc s_AlphaFuncQCOM = nullptr;

// Without overrides the driver is asked directly. With them, the driver's list first passes
// through the override and the name is looked up in the result, so an extension can be made to
// appear or vanish.
bool Has(const char* extension)
{
    if (GetGLQueryOverrides() == nullptr)
        return QueryGLExtension(extension);
    const GLubyte* driverList = GetGLES().GetString(GL_EXTENSIONS);
    return HasGLExtension(OverrideGLString(GL_EXTENSIONS, reinterpret_cast<const char*>(driverList)), extension);
}

bool RendererContains(const DeviceCaps& caps, const char* text)
{
    return FindInRendererString(caps, text) >= 0;
}

// GL writes nothing on a failed query, so the initial value stands in for the answer. It is
// clamped as well, which keeps the result in range in every case.
GLint QueryClamped(GLenum name, GLint initial, GLint lowest, GLint highest)
{
    GLint value = initial;
    QueryGLInteger(name, &value);
    return std::clamp(value, lowest, highest);
}

void ProbeRenderTextureFormats(DeviceCaps& caps)
{
    const GLFramebufferApi framebuffer = SelectFramebufferApi(GetGLES(), GLESAPI::kGLES20, 2, nullptr);
    // Without these entry points nothing can be probed, and the three flags below keep the values
    // they had.
    if (framebuffer.genFramebuffers == nullptr || framebuffer.checkFramebufferStatus == nullptr)
        return;
    RenderTextureProbe probe(framebuffer, GLESAPI::kGLES20);
    // No extension name settles these packed 16-bit formats, so each is tried with its real format
    // and type and the probe's answer is stored.
    caps.supportsRenderTextureFormat[kRTFormatRGB565] =
        probe.ProbeRenderTextureFormat(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    caps.supportsRenderTextureFormat[kRTFormatARGB4444] =
        probe.ProbeRenderTextureFormat(kRGBA, kRGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    caps.supportsRenderTextureFormat[kRTFormatARGB1555] =
        probe.ProbeRenderTextureFormat(kRGBA, kRGBA, GL_UNSIGNED_SHORT_5_5_5_1);
}

void ResolveVendorAlphaTest(DeviceCaps& caps)
{
    // Resolved once for the process; a context rebuild finds the same library.
    static bool s_Resolved = false;
    // Checked on every call, ahead of the cached lookup. Returning here leaves the flag as the
    // caller set it, which is why InitCapsGLES20 clears it first.
    if (!Has("GL_QCOM_alpha_test"))
        return;
    if (!s_Resolved)
    {
        // Searches the libraries already loaded in the process. A miss gives null and is
        // remembered too, so the lookup is not repeated.
        s_AlphaFuncQCOM = reinterpret_cast<AlphaFuncQCOMProc>(dlsym(RTLD_DEFAULT, "glAlphaFuncQCOM"));
        s_Resolved = true;
    }
    // Needs both the advertised extension and the function: a driver that lists the name but lacks
    // the symbol counts as not having it.
    caps.hasVendorAlphaTest = s_AlphaFuncQCOM != nullptr;
}
} // namespace

// A match at the very start returns 0, so callers must compare with >= 0 and not treat the result
// as a boolean. The search is case-sensitive.
int FindInRendererString(const DeviceCaps& caps, const char* text)
{
    const size_t found = caps.rendererString.find(text);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

// May return null; a caller has to check hasVendorAlphaTest or the pointer before calling it.
AlphaFuncQCOMProc GetAlphaFuncQCOM()
{
    return s_AlphaFuncQCOM;
}

void InitCapsGLES20(DeviceCaps& caps)
{
    caps.InitDeviceInfo();

    caps.shaderCaps = kShaderLevelGLES20;
    caps.unreadFlag = true;
    caps.hasForwardRenderingPath = true;
    caps.maxLights = 4;

    caps.hasAnisoFilter = Has("GL_EXT_texture_filter_anisotropic");
    // 1 means no anisotropy. The limit is queried only when the extension exists, because the enum
    // is an error without it.
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        QueryGLInteger(kMaxTextureMaxAnisotropy, &caps.maxAnisoLevel);

    // A driver reporting 32 combined units is cut to 8, and a failed query also gives 8. The one
    // number serves images, coordinates and units alike.
    const GLint units = QueryClamped(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8, 1, 8);
    caps.maxTexImageUnits = units;
    caps.maxTexCoords = units;
    caps.maxTexUnits = units;
    QueryGLInteger(GL_MAX_TEXTURE_SIZE, &caps.maxTextureSize);
    QueryGLInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &caps.maxCubeMapSize);
    QueryGLInteger(GL_MAX_RENDERBUFFER_SIZE, &caps.maxRenderTextureSize);

    caps.hasMipLevelBias = Has("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = Has("GL_APPLE_texture_max_level");
    caps.hasMultiSample = Has("GL_APPLE_framebuffer_multisample");
    // Blend colour factors, separate alpha blending and subtraction are core in ES 2.0, so they
    // need no query; min and max come from an extension.
    caps.hasBlendColorFactorsEverywhere = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSub = true;
    caps.hasBlendMinMax = Has("GL_EXT_blend_minmax");
    // Copied by position, so the order here must follow the order of the array in DeviceCaps,
    // which must hold at least five entries.
    const bool generalFlags[] = {true, false, true, false, true};
    std::copy(std::begin(generalFlags), std::end(generalFlags), caps.generalFlags);
    caps.hasCubeTextures = true;
    // The generated fixed-function programs compute both.
    caps.hasTexGenEyeLinear = true;
    caps.hasTexGenCubeReflect = true;
    caps.has3DTextures = false;
    // Either extension gives full support. Core ES 2.0 still allows such sizes, but without
    // mipmaps and with clamped addressing only, hence restricted and not none.
    caps.npot = Has("GL_OES_texture_npot") || Has("GL_ARB_texture_non_power_of_two") ? kNPOTFull : kNPOTRestricted;
    caps.npotRT = caps.npot;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    // Stencil counts as present only in the packed depth-stencil form, and the two-sided flag
    // follows it.
    caps.hasStencil = Has("GL_OES_packed_depth_stencil");
    caps.hasTwoSidedStencil = caps.hasStencil;

    bool* formats = caps.supportsTextureFormat;
    formats[kTexFormatBGRA32] = Has("GL_APPLE_texture_format_BGRA8888");
    // The S3TC extension covers all three formats, while the others add one each: a driver with
    // just the dxt1 name gets DXT1 true and DXT3 and DXT5 false.
    const bool s3tc = Has("GL_EXT_texture_compression_s3tc");
    formats[kTexFormatDXT1] = s3tc || Has("GL_EXT_texture_compression_dxt1");
    formats[kTexFormatDXT3] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt3");
    formats[kTexFormatDXT5] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt5");
    const bool pvrtc = Has("GL_IMG_texture_compression_pvrtc");
    // The end is exclusive: slots 30 to 33 are filled and 34, ETC1, is left for its own test.
    std::fill(formats + kTexFormatPVRTCFirst, formats + kTexFormatPVRTCFirst + 4, pvrtc);
    formats[kTexFormatETC1] = Has("GL_OES_compressed_ETC1_RGB8_texture");
    // Two extension names exist for the same formats, and either is enough.
    const bool atc = Has("GL_AMD_compressed_ATC_texture") || Has("GL_ATI_texture_compression_atitc");
    formats[kTexFormatATCRGB] = atc;
    formats[kTexFormatATCRGBA] = atc;
    formats[kTexFormatARGB32] = false;
    formats[kTexFormatSlot8] = false;
    formats[kTexFormatSlot9] = false;

    bool* rtFormats = caps.supportsRenderTextureFormat;
    // Half-float targets need the texture type as well as the right to render to it. The one- and
    // two-channel versions also need the red/green texture extension, which by itself is enough
    // for R8.
    const bool halfFloatRT = Has("GL_EXT_color_buffer_half_float") && Has("GL_OES_texture_half_float");
    const bool rg = Has("GL_EXT_texture_rg");
    rtFormats[kRTFormatARGBHalf] = halfFloatRT;
    rtFormats[kRTFormatRGHalf] = halfFloatRT && rg;
    rtFormats[kRTFormatRHalf] = halfFloatRT && rg;
    rtFormats[kRTFormatR8] = rg;

    rtFormats[kRTFormatARGB32] = true;
    // Writes only the RGB565, ARGB4444 and ARGB1555 slots, so the flags set around it are not
    // disturbed.
    ProbeRenderTextureFormats(caps);

    caps.hasNativeDepthTexture = Has("GL_OES_depth_texture") || Has("GL_GOOGLE_depth_texture");
    // Takes both parts: packed depth-stencil and sampling of depth textures. It must come after
    // those two flags are set.
    caps.hasStencilInDepthTexture = caps.hasStencil && caps.hasNativeDepthTexture;
    caps.has24DepthBuffer = Has("GL_OES_depth24");
    caps.hasNativeShadowMap = Has("GL_EXT_shadow_samplers");
    rtFormats[kRTFormatShadowmap] = caps.hasNativeShadowMap;
    rtFormats[kRTFormatSlot8] = false;
    rtFormats[kRTFormatSlot10] = false;
    rtFormats[kRTFormatDepth] = caps.hasNativeDepthTexture;
    caps.hasHalfFloatVertices = Has("GL_OES_vertex_half_float");
    // Both extensions are required; one alone leaves the flag false.
    caps.hasSRGBReadWrite = Has("GL_EXT_sRGB") && Has("GL_NV_sRGB_formats");

    caps.hasShadowCollectorPass = false;
    caps.useRGBMLightmaps = false;
    caps.meshFlag = false;
    caps.textureCodeFlag = false;
    caps.shaderSystemFlag = false;
    caps.shaderSystemFlag2 = false;
    caps.gles11HasVAO = caps.gles11Has24DepthBuffer = false;
    caps.gles11IsPowerVR = caps.gles11IsMali = caps.gles11IsAdreno = false;
    caps.hasGLSL = true;
    caps.hasProgramBinaryCache = false;
    // A fallback that stands only if the query near the end writes nothing.
    caps.maxVertexAttribs = 16;
    caps.hasVAO = Has("GL_OES_vertex_array_object");
    caps.hasMapBuffer = Has("GL_OES_mapbuffer");
    caps.hasMappedBufferRings = false;
    caps.hasNonLinearDepth = Has("GL_NV_depth_nonlinear");
    caps.useClientArraysForDynamicGeometry = true;
    caps.reservedFlag = false;
    caps.trailingFlags[0] = caps.trailingFlags[1] = false;
    caps.noSoftShadows = true;
    caps.reservedFlag2 = false;
    caps.reservedShort = 0;
    caps.renderTextureCodeFlag = false;
    caps.meshBatchingFlag = false;

    // Cleared first, because the resolver returns without touching the flag when the extension is
    // absent.
    caps.hasVendorAlphaTest = false;
    ResolveVendorAlphaTest(caps);

    caps.hasMRT = false;
    if (Has("GL_NV_draw_buffers"))
    {
        // Multiple targets need the draw buffer call and the extra attachment points together.
        // Otherwise maxMRTs keeps its earlier value, which is also the fallback for the clamped
        // query.
        caps.hasMRT = Has("GL_NV_fbo_color_attachments");
        if (caps.hasMRT)
            caps.maxMRTs = QueryClamped(kMaxDrawBuffersNV, caps.maxMRTs, 1, 4);
    }

    const DeviceCapsPlatform& platform = GetDeviceCapsPlatform();
    caps.needsPartialColorMaskWorkaround =
        platform.deviceGeneration() == 10 && platform.isSystemVersionInRange("4.3", "5.0");
    // The flags overlap on purpose of use: a renderer string containing "Adreno" sets isAdreno and
    // both combined flags, while one containing "Mali" sets the three Mali flags and only the
    // wider combined flag.
    const bool powerVR = RendererContains(caps, "PowerVR");
    const bool adreno = RendererContains(caps, "Adreno");
    const bool mali = RendererContains(caps, "Mali");
    caps.isPowerVROrAdreno = powerVR || adreno;
    caps.isPowerVRAdrenoOrMali = powerVR || adreno || mali;
    caps.isAdreno = adreno;
    caps.isMali = mali;
    caps.isMaliSecond = mali;
    caps.isMaliForVertexBuffers = mali;
    caps.isTegra = RendererContains(caps, "Tegra");
    caps.hasDebugMarker = Has("GL_EXT_debug_marker");
    caps.hasDiscardFramebuffer = Has("GL_EXT_discard_framebuffer");
    caps.hasHalfFloatLinear = Has("GL_OES_texture_half_float_linear");
    // Replaces the fallback of 16 with the driver's own limit, so it has to come after that
    // assignment.
    QueryGLInteger(GL_MAX_VERTEX_ATTRIBS, &caps.maxVertexAttribs);
    QueryGLInteger(GL_MAX_VARYING_VECTORS, &caps.maxVaryingVectors);
}
} // namespace Tarne
