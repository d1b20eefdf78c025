#pragma once
// A headless OpenGL ES 2 context for tests that need a real GLSL ES compiler or a real device:
// surfaceless EGL on Mesa's software rasteriser, no window system and no GPU. A machine that
// cannot create one makes the test fail, never skip: construct it, then
//   ASSERT_TRUE(gl.IsValid()) << gl.Error();
// A module whose tests use it names `TEST_LIBS PkgConfig::HeadlessGL` in its tarne_module line.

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

    HeadlessGLContext()
    {
        // Software rendering whatever hardware the machine has, so results do not depend on it;
        // a caller's own choice is kept.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("EGL_PLATFORM", "surfaceless", 0);
        DriverScope scope;
        Create();
    }

    ~HeadlessGLContext()
    {
        DriverScope scope;
        if (m_Display != EGL_NO_DISPLAY)
        {
            eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (m_Context != EGL_NO_CONTEXT)
                eglDestroyContext(m_Display, m_Context);
            eglTerminate(m_Display);
        }
        eglReleaseThread();
    }

    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    bool IsValid() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }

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

    static bool HasExtension(const char* list, const char* name)
    {
        if (list == nullptr)
            return false;
        const size_t length = std::strlen(name);
        for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name))
            if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
                return true;
        return false;
    }

    std::string EglFailure(const char* what) const
    {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04x", static_cast<unsigned>(eglGetError()));
        return std::string(what) + " failed (EGL error " + code + ")";
    }

    void Create()
    {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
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
        if (!HasExtension(eglQueryString(m_Display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
        {
            const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
            EGLint found = 0;
            if (eglChooseConfig(m_Display, wanted, &config, 1, &found) != EGL_TRUE || found < 1)
            {
                m_Error = EglFailure("eglChooseConfig(OpenGL ES 2)");
                return;
            }
        }
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, attributes);
        if (m_Context == EGL_NO_CONTEXT)
        {
            m_Error = EglFailure("eglCreateContext(OpenGL ES 2)");
            return;
        }
        if (eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context) != EGL_TRUE)
            m_Error = EglFailure("eglMakeCurrent without surface");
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

    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    std::string m_Error;
};
} // namespace Tarne::TestSupport
