/*
 * Builds the capability record of an ES 1.1 context from its extension list, integer queries,
 * trial calls and fixed values. InitCapsGLES resets the record and fills it from top to bottom,
 * and later steps read earlier results: the render texture probe runs only when framebuffer
 * objects were found, and the GPU family flags search the renderer string. The ES 1.1 context must
 * be current, since the queries and trial calls go to it.
 */
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderTextureProbe.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <string>

namespace Tarne
{
namespace
{
// The context's list as the fill sees it, read once per fill: the list of another context (an
// ES 2.0 one made earlier in the process) must not answer for this one.
class ExtensionList
{
public:
    ExtensionList()
    {
        const GLubyte* driver = GetGLES().GetString(GL_EXTENSIONS);
        const char* list = OverrideGLString(GL_EXTENSIONS, reinterpret_cast<const char*>(driver));
        // A std::string must not be built from a null pointer, which glGetString returns on
        // failure.
        m_List = list != nullptr ? list : "";
    }
    bool operator()(const char* extension) const { return HasGLExtension(m_List.c_str(), extension); }

private:
    std::string m_List;
};

// The value stays `initial` when the driver leaves it untouched.
GLint QueryInteger(GLenum name, GLint initial)
{
    GLint value = initial;
    QueryGLInteger(name, &value);
    return value;
}

void ProbeRenderTextureFormats(DeviceCaps& caps)
{
    const GLFramebufferApi framebuffer =
        SelectFramebufferApi(GetGLES(), GLESAPI::kGLES11, 1, nullptr);
    // Without these entry points nothing can be probed, and the formats keep the values the reset
    // gave them.
    if (framebuffer.genFramebuffers == nullptr || framebuffer.checkFramebufferStatus == nullptr)
        return;
    RenderTextureProbe probe(framebuffer, GLESAPI::kGLES11);
    // Taken as given once framebuffers can be made; only the three 16-bit formats below are tried
    // out.
    caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    caps.supportsRenderTextureFormat[kRTFormatRGB565] =
        probe.ProbeRenderTextureFormat(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    caps.supportsRenderTextureFormat[kRTFormatARGB4444] =
        probe.ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    caps.supportsRenderTextureFormat[kRTFormatARGB1555] =
        probe.ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
}

bool RendererContains(const DeviceCaps& caps, const char* text)
{
    return caps.rendererString.find(text) != std::string::npos;
}

// Mesa's ES 1.1 contexts list GL_OES_vertex_array_object yet refuse its calls
// (GL_INVALID_OPERATION, no name made): only a name actually made counts.
bool VertexArrayObjectsWork()
{
    const GLESFunctions& gl = GetGLES();
    if (gl.GenVertexArraysOES == nullptr || gl.BindVertexArrayOES == nullptr || gl.DeleteVertexArraysOES == nullptr)
        return false;
    // An error left by earlier calls would otherwise be read below as a failure of the generation.
    DrainGLErrors();
    GLuint vao = 0;
    gl.GenVertexArraysOES(1, &vao);
    const bool works = vao != 0 && gl.GetError() == GL_NO_ERROR;
    if (vao != 0)
        gl.DeleteVertexArraysOES(1, &vao);
    // Clears what the trial itself raised, so that later error checks don't report it.
    DrainGLErrors();
    return works;
}
} // namespace

void InitCapsGLES(DeviceCaps& caps)
{
    // The reset comes first because it wipes the whole record, including anything InitDeviceInfo
    // stores there.
    caps = DeviceCaps();
    caps.InitDeviceInfo();
    const ExtensionList has;

    caps.shaderCaps = kShaderLevelGLES11;
    caps.maxLights = 8;
    caps.unreadFlag = false;
    caps.maxVertexAttribs = 0;

    caps.hasAnisoFilter = has("GL_EXT_texture_filter_anisotropic");
    // The enum belongs to the extension, so it is queried only where that is listed; 1 means no
    // anisotropy.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? QueryInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;

    caps.maxTexImageUnits = 0;
    caps.maxTexCoords = 2;
    // A driver reporting 16 units gives 8, one reporting 0 gives 1, and an unanswered query leaves
    // 2.
    caps.maxTexUnits = std::clamp(QueryInteger(GL_MAX_TEXTURE_UNITS, 2), 1, 8);
    caps.maxTextureSize = QueryInteger(GL_MAX_TEXTURE_SIZE, 1024);
    caps.maxCubeMapSize = 0;
    caps.maxRenderTextureSize = QueryInteger(GL_MAX_RENDERBUFFER_SIZE_OES, 1024);

    caps.hasMipLevelBias = has("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = has("GL_APPLE_texture_max_level");

    caps.shaderSystemFlag = false;
    caps.hasForwardRenderingPath = false;
    // The device still refuses some colour factors in some positions (SetBlendState).
    caps.hasBlendColorFactorsEverywhere = true;
    caps.hasSeparateAlphaBlend = false;
    caps.hasBlendSub = false;
    caps.hasMultiSample = false;
    caps.hasBlendMinMax = false;
    const bool generalFlags[] = {true, false, true, false, true};
    std::copy(std::begin(generalFlags), std::end(generalFlags), caps.generalFlags);

    if (has("GL_APPLE_texture_2D_limited_npot") || has("GL_IMG_texture_npot"))
        caps.npot = kNPOTRestricted;
    // Tested second so that full support wins when a driver lists both kinds.
    if (has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two"))
        caps.npot = kNPOTFull;
    caps.npotRT = caps.npot;
    caps.hasRenderToTexture = has("GL_OES_framebuffer_object");
    // Eye-linear texgen is a texture matrix over fed positions; reflection vectors need per-vertex
    // work this device cannot do.
    caps.hasTexGenEyeLinear = true;
    caps.hasTexGenCubeReflect = false;

    bool* formats = caps.supportsTextureFormat;
    const bool s3tc = has("GL_EXT_texture_compression_s3tc");
    // DXT1 has an extension of its own, so it can be present without DXT3 and DXT5.
    formats[kTexFormatDXT1] = s3tc || has("GL_EXT_texture_compression_dxt1");
    formats[kTexFormatDXT3] = s3tc;
    formats[kTexFormatDXT5] = s3tc;
    const bool pvrtc = has("GL_IMG_texture_compression_pvrtc");
    // std::fill excludes its end, hence the + 1 to include PVRTC_RGBA4. The PVRTC formats must
    // stay contiguous in the enum, or others between them would be set too.
    std::fill(formats + kTexFormatPVRTC_RGB2, formats + kTexFormatPVRTC_RGBA4 + 1, pvrtc);
    formats[kTexFormatETC_RGB4] = has("GL_OES_compressed_ETC1_RGB8_texture");
    const bool atc = has("GL_AMD_compressed_ATC_texture") || has("GL_ATI_texture_compression_atitc");
    formats[kTexFormatATC_RGB4] = atc;
    formats[kTexFormatATC_RGBA8] = atc;
    formats[kTexFormatBGRA32] = true;
    formats[kTexFormatARGB32] = false;
    formats[kTexFormatBGR24] = false;
    formats[kTexFormatAlphaLum16] = false;

    if (caps.hasRenderToTexture)
        ProbeRenderTextureFormats(caps);

    // The list is checked first, so the trial calls run only on a driver that claims the
    // extension.
    caps.gles11HasVAO = has("GL_OES_vertex_array_object") && VertexArrayObjectsWork();
    caps.gles11Has24DepthBuffer = has("GL_OES_depth24");
    caps.gles11HasStencilWrap = has("GL_OES_stencil_wrap");
    // The search is case-sensitive and matches anywhere: a renderer named "Mali-400 MP" sets only
    // the first of these three.
    caps.gles11IsMali = RendererContains(caps, "Mali");
    caps.gles11IsPowerVR = RendererContains(caps, "PowerVR");
    caps.gles11IsAdreno = RendererContains(caps, "Adreno");
}
} // namespace Tarne
