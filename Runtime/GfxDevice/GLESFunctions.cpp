/*
 * Fills tables of GL entry points by name and hands out the one in force. GetGLES prefers the
 * override pointer and otherwise falls back to a table loaded on first use. SelectFramebufferApi
 * copies pointers out of a table into a smaller set for one context, using HasGLExtension to
 * decide on the extension entries.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"

#include <EGL/egl.h>

#include <atomic>
#include <cstring>

namespace Tarne
{
namespace
{
std::atomic<const GLESFunctions*> s_Override{nullptr};

template <typename F>
void Resolve(F& entry, GLESResolve resolve, const char* name)
{
    entry = reinterpret_cast<F>(resolve(name));
}
} // namespace

int LoadGLESFunctions(GLESFunctions& table, GLESResolve resolve)
{
    int missing = 0;
// Both macros store the pointer, but only this one counts a null, so a driver without the optional
// entries still yields 0.
#define TARNE_GLES_REQUIRED(ret, name, params)    \
    Resolve(table.name, resolve, "gl" #name);     \
    missing += table.name == nullptr ? 1 : 0;
#define TARNE_GLES_OPTIONAL(ret, name, params) Resolve(table.name, resolve, "gl" #name);
    TARNE_GLES_COMMON_FUNCTIONS(TARNE_GLES_REQUIRED)
    TARNE_GLES20_FUNCTIONS(TARNE_GLES_REQUIRED)
    TARNE_GLES11_FUNCTIONS(TARNE_GLES_REQUIRED)
    TARNE_GLES_OPTIONAL_FUNCTIONS(TARNE_GLES_OPTIONAL)
#undef TARNE_GLES_REQUIRED
#undef TARNE_GLES_OPTIONAL
    return missing;
}

const GLESFunctions& GetLoadedGLESFunctions()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // count of missing entries is dropped here.
    static const GLESFunctions loaded = [] {
        GLESFunctions table;
        LoadGLESFunctions(table, &eglGetProcAddress);
        return table;
    }();
    return loaded;
}

const GLESFunctions& GetGLES()
{
    // Acquire pairs with the release store in SetGLESFunctionsOverride, so a thread that sees the
    // pointer also sees the entries written before it was set.
    const GLESFunctions* table = s_Override.load(std::memory_order_acquire);
    return table != nullptr ? *table : GetLoadedGLESFunctions();
}

void SetGLESFunctionsOverride(const GLESFunctions* table)
{
    s_Override.store(table, std::memory_order_release);
}

bool HasGLExtension(const char* list, const char* extension)
{
    // A name holding a blank can never be one whole entry of the blank-separated list.
    if (list == nullptr || extension == nullptr || *extension == '\0' || std::strchr(extension, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(extension);
    // A hit inside a longer name does not end the search; it resumes one character on. Looking for
    // "GL_EXT_a" in "GL_EXT_ab GL_EXT_a", the first hit is followed by 'b' and fails, and the
    // second ends at the terminator and matches. Testing p == list first keeps p[-1] from reading
    // before the string.
    for (const char* p = std::strstr(list, extension); p != nullptr; p = std::strstr(p + 1, extension))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

GLFramebufferApi SelectFramebufferApi(const GLESFunctions& gl, GLESAPI api, int majorVersion, const char* extensions)
{
    GLFramebufferApi fb;
    if (api == GLESAPI::kGLES11)
    {
        fb.genFramebuffers = gl.GenFramebuffersOES;
        fb.deleteFramebuffers = gl.DeleteFramebuffersOES;
        fb.bindFramebuffer = gl.BindFramebufferOES;
        fb.framebufferRenderbuffer = gl.FramebufferRenderbufferOES;
        fb.framebufferTexture2D = gl.FramebufferTexture2DOES;
        fb.checkFramebufferStatus = gl.CheckFramebufferStatusOES;
        fb.genRenderbuffers = gl.GenRenderbuffersOES;
        fb.deleteRenderbuffers = gl.DeleteRenderbuffersOES;
        fb.bindRenderbuffer = gl.BindRenderbufferOES;
        fb.renderbufferStorage = gl.RenderbufferStorageOES;
    }
    else
    {
        fb.genFramebuffers = gl.GenFramebuffers;
        fb.deleteFramebuffers = gl.DeleteFramebuffers;
        fb.bindFramebuffer = gl.BindFramebuffer;
        fb.framebufferRenderbuffer = gl.FramebufferRenderbuffer;
        fb.framebufferTexture2D = gl.FramebufferTexture2D;
        fb.checkFramebufferStatus = gl.CheckFramebufferStatus;
        fb.genRenderbuffers = gl.GenRenderbuffers;
        fb.deleteRenderbuffers = gl.DeleteRenderbuffers;
        fb.bindRenderbuffer = gl.BindRenderbuffer;
        fb.renderbufferStorage = gl.RenderbufferStorage;
    }
    if (HasGLExtension(extensions, "GL_APPLE_framebuffer_multisample"))
    {
        fb.renderbufferStorageMultisample = gl.RenderbufferStorageMultisampleAPPLE;
        fb.resolveMultisampleFramebuffer = gl.ResolveMultisampleFramebufferAPPLE;
    }
    if (api == GLESAPI::kGLES20 && majorVersion >= 3)
    {
        // The extension's entry wins when it was listed and resolved; the core one only fills a
        // gap.
        if (fb.renderbufferStorageMultisample == nullptr)
            fb.renderbufferStorageMultisample = gl.RenderbufferStorageMultisample;
        fb.blitFramebuffer = gl.BlitFramebuffer;
    }
    if (HasGLExtension(extensions, "GL_EXT_discard_framebuffer"))
        fb.discardFramebuffer = gl.DiscardFramebufferEXT;
    return fb;
}
GLenum DrainGLErrors()
{
    // GL keeps one flag per error kind: a handful of reads empties them all.
    constexpr int kMaxReads = 16;
    // Keeps the earliest error, since later reads may report other flags.
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < kMaxReads; ++i)
    {
        const GLenum error = GetGLES().GetError();
        if (error == GL_NO_ERROR)
            break;
        if (first == GL_NO_ERROR)
            first = error;
    }
    return first;
}
} // namespace Tarne
