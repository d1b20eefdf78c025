#pragma once
// A headless OpenGL ES context (2.0, or 1.1 on request) for tests that need a real GLSL ES
// compiler or a real device: surfaceless EGL on Mesa's software rasteriser, no window system and
// no GPU. Given a size, the context draws into an offscreen target of that size (RGBA8 colour,
// 16-bit depth), bound as the current framebuffer, whose pixels ReadPixel returns. A machine that
// cannot create one makes the test fail, never skip: construct it, then
//   ASSERT_TRUE(gl.IsValid()) << gl.Error();
// A module whose tests use it names `TEST_LIBS PkgConfig::HeadlessGL TarneGfxDevice` in its
// tarne_module line.

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define TARNE_HEADLESS_GL_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNE_HEADLESS_GL_LSAN 1
#endif
#endif
#if defined(TARNE_HEADLESS_GL_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace Tarne::TestSupport
{
class HeadlessGLContext
{
public:
    struct Result
    {
        bool ok = false;
        std::string log; // the driver's info log, or what went wrong before the driver was asked
    };

    using API = GLESAPI;

    // width and height 0: no offscreen target, framebuffer 0 (which has no storage) stays bound.
    explicit HeadlessGLContext(API api = API::kGLES20, int width = 0, int height = 0) : m_API(api)
    {
        // Software rendering whatever hardware the machine has, so results do not depend on it;
        // rasterized on the calling thread, so that tests running side by side do not oversubscribe
        // the machine and no rasterizer thread races this one (see cmake/TarneGameTests.cmake). A
        // caller's own choice is kept.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("EGL_PLATFORM", "surfaceless", 0);
        setenv("LP_NUM_THREADS", "0", 0);
        DriverScope scope;
        Create();
        if (IsValid() && width > 0 && height > 0)
            CreateTarget(width, height);
    }

    ~HeadlessGLContext()
    {
        DriverScope scope;
        if (m_Display != EGL_NO_DISPLAY)
        {
            if (m_Context != EGL_NO_CONTEXT && m_Framebuffer != 0)
            {
                m_Target.bindFramebuffer(GL_FRAMEBUFFER, 0);
                m_Target.deleteFramebuffers(1, &m_Framebuffer);
                const GLuint renderbuffers[] = {m_ColorRB, m_DepthRB};
                m_Target.deleteRenderbuffers(2, renderbuffers);
            }
            eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (m_Context != EGL_NO_CONTEXT)
                eglDestroyContext(m_Display, m_Context);
            // The display stays initialised for the process (the next context initialises the
            // same one again): the driver keeps caches past a context, for draws and scissored
            // clears among others, which eglTerminate would turn into nameless leaks.
        }
        eglReleaseThread();
    }

    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    bool IsValid() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    API Api() const { return m_API; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    struct RGBA
    {
        unsigned char r = 0, g = 0, b = 0, a = 0;
        bool operator==(const RGBA& other) const
        {
            return r == other.r && g == other.g && b == other.b && a == other.a;
        }
    };

    // The offscreen target's pixel at (x, y), y up from the bottom row; zeros outside it.
    RGBA ReadPixel(int x, int y) const
    {
        RGBA pixel;
        if (!IsValid() || m_Framebuffer == 0 || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
            return pixel;
        DriverScope scope;
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        m_Target.bindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        m_Target.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        pixel.r = rgba[0];
        pixel.g = rgba[1];
        pixel.b = rgba[2];
        pixel.a = rgba[3];
        return pixel;
    }

    std::string Renderer() const
    {
        const GLubyte* text = IsValid() ? glGetString(GL_RENDERER) : nullptr;
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }

    int MaxVaryingVectors() const
    {
        GLint count = 0;
        if (IsValid())
            glGetIntegerv(GL_MAX_VARYING_VECTORS, &count);
        return count;
    }

    // kind: GL_VERTEX_SHADER or GL_FRAGMENT_SHADER.
    Result Compile(GLenum kind, const std::string& source) const
    {
        if (!IsValid())
            return {false, "no GL context: " + m_Error};
        DriverScope scope;
        const GLuint shader = CompileShader(kind, source);
        Result result{ShaderCompiled(shader), ShaderLog(shader)};
        glDeleteShader(shader);
        return result;
    }

    // Compiles both stages and links them, which also checks that their varyings agree.
    Result Link(const std::string& vertexSource, const std::string& fragmentSource) const
    {
        if (!IsValid())
            return {false, "no GL context: " + m_Error};
        DriverScope scope;
        const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
        const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
        Result result;
        if (!ShaderCompiled(vertex) || !ShaderCompiled(fragment))
        {
            result.log = "vertex: " + ShaderLog(vertex) + "\nfragment: " + ShaderLog(fragment);
        }
        else
        {
            const GLuint program = glCreateProgram();
            glAttachShader(program, vertex);
            glAttachShader(program, fragment);
            glLinkProgram(program);
            GLint linked = GL_FALSE;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            result.ok = linked == GL_TRUE;
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            if (length > 1)
            {
                std::string log(static_cast<size_t>(length), '\0');
                glGetProgramInfoLog(program, length, nullptr, log.data());
                log.resize(std::strlen(log.c_str()));
                result.log = std::move(log);
            }
            glDeleteProgram(program);
        }
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return result;
    }

    struct Pixel
    {
        bool ok = false;
        std::string log;
        unsigned char rgba[4] = {0, 0, 0, 0};
    };

    // Draws one triangle that covers a 1x1 RGBA target with the program and reads the pixel
    // back. The vertex attribute named positionAttribute receives clip-space positions at z = 0;
    // setUniforms(program) runs with the program current.
    template <class SetUniforms>
    Pixel DrawPixel(const std::string& vertexSource, const std::string& fragmentSource,
                    const char* positionAttribute, SetUniforms&& setUniforms) const
    {
        Pixel pixel;
        if (!IsValid())
        {
            pixel.log = "no GL context: " + m_Error;
            return pixel;
        }
        DriverScope scope;
        const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
        const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, 0, positionAttribute);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            pixel.log = "link failed: vertex: " + ShaderLog(vertex) + "\nfragment: " + ShaderLog(fragment);
        }
        else
        {
            GLuint texture = 0, framebuffer = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            {
                pixel.log = "1x1 RGBA framebuffer incomplete";
            }
            else
            {
                static const GLfloat corners[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
                glViewport(0, 0, 1, 1);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
                glUseProgram(program);
                setUniforms(program);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                glDisableVertexAttribArray(0);
                glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.rgba);
                pixel.ok = glGetError() == GL_NO_ERROR;
                if (!pixel.ok)
                    pixel.log = "GL error while drawing";
                glUseProgram(0);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &texture);
        }
        glDeleteProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return pixel;
    }

private:
    // What the driver allocates and keeps past eglTerminate (it is unloaded by then, so leak
    // reports would carry no names) is not the code under test: the leak checker ignores
    // allocations made inside driver calls.
    struct DriverScope
    {
        DriverScope()
        {
#if defined(TARNE_HEADLESS_GL_LSAN)
            __lsan_disable();
#endif
        }
        ~DriverScope()
        {
#if defined(TARNE_HEADLESS_GL_LSAN)
            __lsan_enable();
#endif
        }
        DriverScope(const DriverScope&) = delete;
        DriverScope& operator=(const DriverScope&) = delete;
    };

    std::string EglFailure(const char* what) const
    {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04x", static_cast<unsigned>(eglGetError()));
        return std::string(what) + " failed (EGL error " + code + ")";
    }

    void Create()
    {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasGLExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        {
            m_Error = "EGL has no EGL_MESA_platform_surfaceless (is Mesa's EGL installed?)";
            return;
        }
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
        {
            m_Error = "EGL has no eglGetPlatformDisplayEXT";
            return;
        }
        m_Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_Display == EGL_NO_DISPLAY)
        {
            m_Error = EglFailure("eglGetPlatformDisplayEXT(surfaceless)");
            return;
        }
        EGLint major = 0, minor = 0;
        if (eglInitialize(m_Display, &major, &minor) != EGL_TRUE)
        {
            m_Error = EglFailure("eglInitialize");
            eglTerminate(m_Display);
            m_Display = EGL_NO_DISPLAY;
            return;
        }
        if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
        {
            m_Error = EglFailure("eglBindAPI(OpenGL ES)");
            return;
        }

        EGLConfig config = EGL_NO_CONFIG_KHR;
        if (!HasGLExtension(eglQueryString(m_Display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
        {
            const EGLint wanted[] = {EGL_RENDERABLE_TYPE,
                                     m_API == API::kGLES11 ? EGL_OPENGL_ES_BIT : EGL_OPENGL_ES2_BIT, EGL_NONE};
            EGLint found = 0;
            if (eglChooseConfig(m_Display, wanted, &config, 1, &found) != EGL_TRUE || found < 1)
            {
                m_Error = EglFailure("eglChooseConfig");
                return;
            }
        }
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, static_cast<EGLint>(m_API), EGL_NONE};
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, attributes);
        if (m_Context == EGL_NO_CONTEXT)
        {
            m_Error = EglFailure(m_API == API::kGLES11 ? "eglCreateContext(OpenGL ES 1.1)"
                                                       : "eglCreateContext(OpenGL ES 2)");
            return;
        }
        if (eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context) != EGL_TRUE)
            m_Error = EglFailure("eglMakeCurrent without surface");
    }

    void CreateTarget(int width, int height)
    {
        m_Target = SelectFramebufferApi(GetLoadedGLESFunctions(), m_API, 0, nullptr);
        if (m_Target.genFramebuffers == nullptr || m_Target.checkFramebufferStatus == nullptr)
        {
            m_Error = "the driver has no framebuffer objects for this API";
            return;
        }
        // GL_RGBA8_OES; GL_DEPTH_COMPONENT16 has the same value in both APIs.
        constexpr GLenum kRGBA8 = 0x8058;
        GLuint renderbuffers[2] = {0, 0};
        m_Target.genRenderbuffers(2, renderbuffers);
        m_ColorRB = renderbuffers[0];
        m_DepthRB = renderbuffers[1];
        m_Target.bindRenderbuffer(GL_RENDERBUFFER, m_ColorRB);
        m_Target.renderbufferStorage(GL_RENDERBUFFER, kRGBA8, width, height);
        m_Target.bindRenderbuffer(GL_RENDERBUFFER, m_DepthRB);
        m_Target.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        m_Target.bindRenderbuffer(GL_RENDERBUFFER, 0);
        m_Target.genFramebuffers(1, &m_Framebuffer);
        m_Target.bindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        m_Target.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ColorRB);
        m_Target.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthRB);
        if (m_Target.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            m_Error = "offscreen target incomplete";
            return;
        }
        m_Width = width;
        m_Height = height;
        glViewport(0, 0, width, height);
    }

    static GLuint CompileShader(GLenum kind, const std::string& source)
    {
        const GLuint shader = glCreateShader(kind);
        const GLchar* text = source.c_str();
        const GLint length = static_cast<GLint>(source.size());
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        return shader;
    }

    static bool ShaderCompiled(GLuint shader)
    {
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        return compiled == GL_TRUE;
    }

    static std::string ShaderLog(GLuint shader)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        if (length <= 1)
            return "";
        std::string log(static_cast<size_t>(length), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        return log;
    }

    API m_API;
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    std::string m_Error;
    GLFramebufferApi m_Target; // the framebuffer entries of m_API
    GLuint m_Framebuffer = 0;
    GLuint m_ColorRB = 0;
    GLuint m_DepthRB = 0;
    int m_Width = 0;
    int m_Height = 0;
};
} // namespace Tarne::TestSupport
