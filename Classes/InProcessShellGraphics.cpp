#include "Classes/InProcessShellGraphics.h"

#include "Classes/GLESContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cmath>

namespace Tarne
{
namespace
{
int s_SurfaceCount = 0;
ShellRect s_WindowRect;

void* CreateSurface(int api, void* handle, unsigned texture, unsigned renderbuffer, int width, int height, int format,
                    bool depth)
{
    InProcessRenderSurface* surface = static_cast<InProcessRenderSurface*>(handle);
    if (surface == nullptr)
    {
        surface = new InProcessRenderSurface();
        ++s_SurfaceCount;
    }
    *surface = {api, texture, renderbuffer, width, height, format, depth};
    return surface;
}

void* CreateColorSurface(int api, void* handle, unsigned texture, unsigned renderbuffer, int width, int height,
                         int format)
{
    return CreateSurface(api, handle, texture, renderbuffer, width, height, format, false);
}

void* CreateDepthSurface(int api, void* handle, unsigned renderbuffer, int width, int height, int depthFormat)
{
    return CreateSurface(api, handle, 0, renderbuffer, width, height, depthFormat, true);
}

void DestroySurface(int, void* handle)
{
    if (handle == nullptr)
        return;
    delete static_cast<InProcessRenderSurface*>(handle);
    --s_SurfaceCount;
}

ShellRect GetWindowRect()
{
    return s_WindowRect;
}

void SetWindowRect(const ShellRect& rect)
{
    s_WindowRect = rect;
    if (GLESContext::Current() == nullptr)
        return;
    // The pixel viewport: origin rounded to nearest, size rounded and never negative.
    const int x = static_cast<int>(std::floor(rect.x + 0.5f));
    const int y = static_cast<int>(std::floor(rect.y + 0.5f));
    const int w = rect.width > 0.0f ? static_cast<int>(rect.width + 0.5f) : 0;
    const int h = rect.height > 0.0f ? static_cast<int>(rect.height + 0.5f) : 0;
    glViewport(x, y, w, h);
}

bool SupportsNPOTRenderTextures()
{
    return true; // every OpenGL ES 2.0 driver renders into any size
}

void Clear(int flags, const float color[4], float depth, int stencil)
{
    GLbitfield mask = 0;
    if (flags & 1)
    {
        glClearColor(color[0], color[1], color[2], color[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & 2)
    {
        glClearDepthf(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & 4)
    {
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
}

void DisableDepthTest()
{
    glDisable(GL_DEPTH_TEST);
}

// The copy program, made once per context (all of the shell's contexts share it).
struct BlitProgram
{
    EGLContext owner = EGL_NO_CONTEXT;
    GLuint program = 0;
    GLint texture = -1;
};

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

const BlitProgram& Program()
{
    static BlitProgram blit;
    const EGLContext current = eglGetCurrentContext();
    if (blit.owner == current && blit.program != 0 && glIsProgram(blit.program))
        return blit;
    static const char* kVertex = "attribute vec2 position;\n"
                                 "varying vec2 uv;\n"
                                 "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }\n";
    static const char* kFragment = "precision mediump float;\n"
                                   "uniform sampler2D source;\n"
                                   "varying vec2 uv;\n"
                                   "void main() { gl_FragColor = texture2D(source, uv); }\n";
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragment);
    blit.program = glCreateProgram();
    glAttachShader(blit.program, vertex);
    glAttachShader(blit.program, fragment);
    glBindAttribLocation(blit.program, 0, "position");
    glLinkProgram(blit.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    blit.texture = glGetUniformLocation(blit.program, "source");
    blit.owner = current;
    return blit;
}

void BlitCopyToScreen(const LowerResBlitTexture& texture)
{
    const GLESContext* context = GLESContext::Current();
    if (context == nullptr || context->API() == 1)
        return;
    const BlitProgram& blit = Program();
    static const GLfloat kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glUseProgram(blit.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.textureName);
    glUniform1i(blit.texture, 0);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

bool ReadbackScreen(int x, int y, int width, int height, uint8_t* rgba)
{
    if (GLESContext::Current() == nullptr || rgba == nullptr || width <= 0 || height <= 0)
        return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

void FinishRendering()
{
    if (GLESContext::Current() != nullptr)
        glFinish();
}

void ResetCamerasRenderingTo(void*, void*)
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
    graphics.clear = &Clear;
    graphics.disableDepthTest = &DisableDepthTest;
    graphics.blitCopyToScreen = &BlitCopyToScreen;
    graphics.readbackScreen = &ReadbackScreen;
    graphics.finishRendering = &FinishRendering;
    graphics.resetCamerasRenderingTo = &ResetCamerasRenderingTo;
    return graphics;
}

int GetInProcessRenderSurfaceCount()
{
    return s_SurfaceCount;
}
} // namespace Tarne
