#include "Runtime/Shaders/GLUtilities.h"

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <string>

namespace Tarne
{
bool QueryGLExtension(const char* name)
{
    // Main thread only, like every GL call. Copied: the driver's string lives only as long as its
    // context.
    static std::string s_Extensions;
    static bool s_Fetched = false;
    if (!s_Fetched)
    {
        const GLubyte* extensions = GetGLES().GetString(GL_EXTENSIONS);
        if (extensions == nullptr)
            return false;
        s_Extensions = reinterpret_cast<const char*>(extensions);
        s_Fetched = true;
    }
    return HasGLExtension(s_Extensions.c_str(), name);
}

void* GetGLProcAddress(const char* name)
{
    if (name == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
} // namespace Tarne
