/*
 * Provides the GL side of render surfaces: freeing records, sampling, storage for a colour format,
 * recognising the back buffer's format and logging an incomplete target. Nothing is kept between
 * calls. The functions that talk to GL act on whatever texture or framebuffer is bound, so the
 * caller must bind first.
 */
#include "Runtime/GfxDevice/GLRenderSurfaces.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <GLES2/gl2ext.h>

namespace Tarne
{
void DeleteGLRenderSurface(GLRenderSurface* surface)
{
    // delete needs the type the record was allocated as, and colorSurface, set by
    // FillGLRenderSurface, is what tells it. The flag is read at once, so surface must not be
    // null.
    if (surface->colorSurface)
        delete static_cast<GLRenderColorSurface*>(surface);
    else
        delete static_cast<GLRenderDepthSurface*>(surface);
}

void SetRenderTextureSampling(GLint filter)
{
    const GLESFunctions& gl = GetGLES();
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLRenderTextureStorage GetGLRenderTextureStorage(RenderTextureFormat format, bool sRGB)
{
    switch (format)
    {
    case kRTFormatARGB32:
        // ARGB32 is the only format here with an sRGB form; the others ignore the flag.
        if (sRGB)
            return {GL_SRGB_ALPHA_EXT, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE};
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
    // The internal format repeats the format, as ES 2 wants, so the type alone sets the precision:
    // GL_RGBA is half float here and 8 bits per channel with GL_UNSIGNED_BYTE.
    case kRTFormatARGBHalf: return {GL_RGBA, GL_RGBA, GL_HALF_FLOAT_OES};
    case kRTFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kRTFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kRTFormatARGB1555: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case kRTFormatRGHalf: return {GL_RG_EXT, GL_RG_EXT, GL_HALF_FLOAT_OES};
    case kRTFormatRHalf: return {GL_RED_EXT, GL_RED_EXT, GL_HALF_FLOAT_OES};
    case kRTFormatR8: return {GL_RED_EXT, GL_RED_EXT, GL_UNSIGNED_BYTE};
    default: return {};
    }
}

RenderTextureFormat GetBackBufferRenderTextureFormat()
{
    const GLESFunctions& gl = GetGLES();
    GLint bits[4] = {};
    gl.GetIntegerv(GL_RED_BITS, &bits[0]);
    gl.GetIntegerv(GL_GREEN_BITS, &bits[1]);
    gl.GetIntegerv(GL_BLUE_BITS, &bits[2]);
    gl.GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    const auto is = [&bits](int r, int g, int b, int a) {
        return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a;
    };
    if (is(4, 4, 4, 4))
        return kRTFormatARGB4444;
    if (is(5, 6, 5, 0))
        return kRTFormatRGB565;
    if (is(5, 5, 5, 1))
        return kRTFormatARGB1555;
    // Also the answer for layouts without a match above, such as 8, 8, 8, 0, so a result of ARGB32
    // does not prove that the buffer has alpha.
    return kRTFormatARGB32;
}

void ReportIncompleteRenderTarget(GLenum status, const GLRenderColorSurface& surface)
{
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorAtLine(Format("OpenGLES: render target %dx%d (format %d) is incomplete: framebuffer status 0x%04X",
                           surface.width, surface.height, static_cast<int>(surface.format), status),
                    __LINE__);
}
} // namespace Tarne
