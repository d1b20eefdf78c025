/*
 * Fills the shell's graphics table with functions that make and free the screen's surfaces, keep
 * the window rectangle, copy a texture to the screen and read pixels back. Surfaces split by API:
 * OpenGL ES 2.0 ones come from the device's functions, the others are records allocated here, and
 * one counter covers both. The counter, the rectangle and the copy program are statics with no
 * lock around them. Drawing and reading need a current context, and the copy program is built on
 * first use.
 */
#include "Classes/InProcessShellGraphics.h"

#include "Classes/GLESContext.h"
#include "Runtime/GfxDevice/opengles20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/opengles20/VertexAttributesGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Tarne
{
namespace
{
// Rises only when a surface is made from an empty handle and falls in DestroySurface; refilling a
// valid handle leaves it unchanged.
int s_SurfaceCount = 0;
ShellRect s_WindowRect;

// OpenGL ES 2.0 handles are the device's own display surfaces, so that render targets can name
// the screen; 1.1 handles are plain records of the GL objects until the 1.1 device makes its own.
RenderSurfaceHandle CreateStandInSurface(GLESAPI api, RenderSurfaceHandle handle, unsigned texture,
                                         unsigned renderbuffer, int width, int height, int format, bool depth)
{
    // A handle that already has a record gets it rewritten in place, so a resize keeps the same
    // pointer for everyone holding the handle.
    auto* surface = static_cast<InProcessRenderSurface*>(handle.object);
    if (surface == nullptr)
    {
        surface = new InProcessRenderSurface();
        ++s_SurfaceCount;
    }
    surface->width = width;
    surface->height = height;
    surface->colorSurface = !depth;
    surface->api = api;
    surface->texture = texture;
    surface->renderbuffer = renderbuffer;
    surface->format = format;
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle CreateColorSurface(GLESAPI api, RenderSurfaceHandle handle, unsigned texture,
                                       unsigned renderbuffer, int width, int height, ShellColorFormat format)
{
    if (api != GLESAPI::kGLES20)
        return CreateStandInSurface(api, handle, texture, renderbuffer, width, height, format, false);
    if (!handle.IsValid())
        ++s_SurfaceCount;
    // Only RGB565 is matched by name; every other shell format becomes ARGB32.
    const RenderTextureFormat rtFormat = format == kShellColorRGB565 ? kRTFormatRGB565 : kRTFormatARGB32;
    return CreateDisplayColorSurfaceGLES20(handle, texture, renderbuffer, width, height, rtFormat);
}

RenderSurfaceHandle CreateDepthSurface(GLESAPI api, RenderSurfaceHandle handle, unsigned renderbuffer, int width,
                                       int height, ShellDepthFormat depthFormat)
{
    if (api != GLESAPI::kGLES20)
        return CreateStandInSurface(api, handle, 0, renderbuffer, width, height, depthFormat, true);
    if (!handle.IsValid())
        ++s_SurfaceCount;
    // Likewise, everything except the 16-bit format asks for 24 bits.
    const DepthBufferFormat kind = depthFormat == kShellDepth16 ? kDepthFormat16 : kDepthFormat24;
    return CreateDisplayDepthSurfaceGLES20(handle, renderbuffer, width, height, kind);
}

// Serves colour and depth alike. The api must be the one the surface was created with, because it
// decides whether the device frees the object or it is deleted here as an InProcessRenderSurface.
void DestroySurface(GLESAPI api, RenderSurfaceHandle handle)
{
    if (!handle.IsValid())
        return;
    --s_SurfaceCount;
    if (api == GLESAPI::kGLES20)
        DestroyDisplaySurfaceGLES20(handle);
    else
        delete static_cast<InProcessRenderSurface*>(handle.object);
}

ShellRect GetWindowRect()
{
    return s_WindowRect;
}

void SetWindowRect(const ShellRect& rect)
{
    // The rectangle is stored unrounded even without a context, so GetWindowRect returns exactly
    // what was set; only the viewport call is skipped.
    s_WindowRect = rect;
    if (GLESContext::Current() == nullptr)
        return;
    // The pixel viewport: origin rounded to nearest, size rounded and never negative.
    const int x = static_cast<int>(std::floor(rect.x + 0.5f));
    // Floor matters for negative origins: -1.25 becomes floor(-0.75) = -1, where a plain cast
    // would give 0.
    const int y = static_cast<int>(std::floor(rect.y + 0.5f));
    // GL rejects a negative viewport size, so anything not above zero becomes 0; 319.5 becomes
    // 320.
    const int w = rect.width > 0.0f ? static_cast<int>(rect.width + 0.5f) : 0;
    const int h = rect.height > 0.0f ? static_cast<int>(rect.height + 0.5f) : 0;
    GetGLES().Viewport(x, y, w, h);
}

bool SupportsNPOTRenderTextures()
{
    return true; // every OpenGL ES 2.0 driver renders into any size
}

// The copy program, made once per context (all of the shell's contexts share it). A program the
// driver refused stays as the context's marker, not usable: the copy then draws nothing and the
// refusal is logged once, not every frame.
struct BlitProgram
{
    // The context the program was made in; Program() builds anew when another one is current.
    EGLContext owner = EGL_NO_CONTEXT;
    GLuint program = 0;
    GLint texture = -1;
    bool usable = false;
};

// The driver's info log of a shader or program; at most 4096 bytes of it.
std::string InfoLog(GLuint object, bool isProgram)
{
    const GLESFunctions& gl = GetGLES();
    GLint length = 0;
    (isProgram ? gl.GetProgramiv : gl.GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null, and the clamp also turns a negative answer
    // into an empty log.
    std::string log(static_cast<size_t>(std::clamp(length, 0, 4096)), '\0');
    if (log.empty())
        return log;
    GLsizei written = 0;
    (isProgram ? gl.GetProgramInfoLog : gl.GetShaderInfoLog)(object, static_cast<GLsizei>(log.size()), &written,
                                                              log.data());
    // The written count leaves the null out, so a length of 13 with 12 characters written ends as
    // a string of 12.
    log.resize(static_cast<size_t>(std::clamp<GLsizei>(written, 0, static_cast<GLsizei>(log.size()))));
    return log;
}

// Null when the driver refuses the text; the refusal and the driver's log go to the engine's log.
GLuint Compile(GLenum kind, const char* source)
{
    const GLESFunctions& gl = GetGLES();
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // The log has to be read before the shader is deleted, as it goes with the shader.
    ErrorAtLine(Format("OpenGLES: the screen copy's %s shader failed to compile:\n%s",
                       kind == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false).c_str()),
                __LINE__);
    gl.DeleteShader(shader);
    return 0;
}

const BlitProgram& Program()
{
    const GLESFunctions& gl = GetGLES();
    static BlitProgram blit;
    const EGLContext current = eglGetCurrentContext();
    // Comparing contexts is not enough, since a new context can get the handle value of a
    // destroyed one; IsProgram confirms that the name still exists. A refused program passes this
    // test too, which is what keeps it from being rebuilt and logged every frame.
    if (blit.owner == current && blit.program != 0 && gl.IsProgram(blit.program))
        return blit;
    // The corners also give the texture coordinates: -1 * 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1.
    static const char* kVertex = "attribute vec2 position;\n"
                                 "varying vec2 uv;\n"
                                 "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }\n";
    static const char* kFragment = "precision mediump float;\n"
                                   "uniform sampler2D source;\n"
                                   "varying vec2 uv;\n"
                                   "void main() { gl_FragColor = texture2D(source, uv); }\n";
    blit.owner = current;
    blit.program = gl.CreateProgram();
    blit.texture = -1;
    blit.usable = false;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragment);
    // If either shader failed, the program stays unlinked but keeps its nonzero name as the
    // marker.
    if (vertex != 0 && fragment != 0)
    {
        gl.AttachShader(blit.program, vertex);
        gl.AttachShader(blit.program, fragment);
        // An attribute binding takes effect only at the next link, so it must precede LinkProgram.
        // The copy feeds its quad through index 0.
        gl.BindAttribLocation(blit.program, 0, "position");
        gl.LinkProgram(blit.program);
        GLint linked = GL_FALSE;
        gl.GetProgramiv(blit.program, GL_LINK_STATUS, &linked);
        blit.usable = linked == GL_TRUE;
        if (blit.usable)
            blit.texture = gl.GetUniformLocation(blit.program, "source");
        else
            ErrorAtLine(Format("OpenGLES: the screen copy's program failed to link:\n%s",
                               InfoLog(blit.program, true).c_str()),
                        __LINE__);
    }
    // Deleting an attached shader only marks it; the driver keeps it until the program lets go of
    // it.
    if (vertex != 0)
        gl.DeleteShader(vertex);
    if (fragment != 0)
        gl.DeleteShader(fragment);
    return blit;
}

// Draws into whichever framebuffer and viewport are set when it is called. Blending stays off and
// texture unit 0 stays active afterwards.
void BlitCopyToScreen(const LowerResBlitTexture& texture)
{
    const GLESFunctions& gl = GetGLES();
    const GLESContext* context = GLESContext::Current();
    // OpenGL ES 1.1 has no shaders, so the copy does nothing there.
    if (context == nullptr || context->API() == GLESAPI::kGLES11)
        return;
    const BlitProgram& blit = Program();
    if (!blit.usable)
        return;
    // Four corners in strip order, lower left, lower right, upper left, upper right, giving two
    // triangles that fill the viewport.
    static const GLfloat kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl.UseProgram(blit.program);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture.textureName);
    gl.Uniform1i(blit.texture, 0);
    gl.Disable(GL_BLEND);
    // The device leaves its last vertex array object bound: the quad must not be recorded into it.
    if (HasVertexArrayObjectsGLES20())
        gl.BindVertexArrayOES(0);
    // With a buffer bound, GL would take kQuad as an offset into that buffer instead of an address
    // in memory.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.DisableVertexAttribArray(0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.UseProgram(0);
}

// The caller's buffer must hold width * height * 4 bytes, 24 for a 3 by 2 area. Rows arrive from
// the bottom up, as GL orders them.
bool ReadbackScreen(int x, int y, int width, int height, uint8_t* rgba)
{
    const GLESFunctions& gl = GetGLES();
    if (GLESContext::Current() == nullptr || rgba == nullptr || width <= 0 || height <= 0)
        return false;
    // Keeps rows tightly packed: at an alignment of 8, a row of 3 pixels would grow from 12 bytes
    // to 16 and overrun that size. The setting stays at 1 afterwards.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return gl.GetError() == GL_NO_ERROR;
}

void ResetCamerasRenderingTo(RenderSurfaceHandle, RenderSurfaceHandle)
{
    // No cameras exist before the rendering pipeline.
}
} // namespace

ShellGraphics InProcessShellGraphics()
{
    ShellGraphics graphics;
    graphics.createColorSurface = &CreateColorSurface;
    graphics.createDepthSurface = &CreateDepthSurface;
    graphics.destroyColorSurface = &DestroySurface;
    graphics.destroyDepthSurface = &DestroySurface;
    graphics.getWindowRect = &GetWindowRect;
    graphics.setWindowRect = &SetWindowRect;
    graphics.supportsNPOTRenderTextures = &SupportsNPOTRenderTextures;
    graphics.blitCopyToScreen = &BlitCopyToScreen;
    graphics.readbackScreen = &ReadbackScreen;
    graphics.resetCamerasRenderingTo = &ResetCamerasRenderingTo;
    return graphics;
}

int GetInProcessRenderSurfaceCount()
{
    return s_SurfaceCount;
}
} // namespace Tarne
