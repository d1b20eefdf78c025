#include "Runtime/GfxDevice/GLQueryOverrides.h"

#include "Runtime/GfxDevice/GLESFunctions.h"

namespace Tarne
{
namespace
{
const GLQueryOverrides* s_Overrides = nullptr;
}

void SetGLQueryOverrides(const GLQueryOverrides* overrides)
{
    s_Overrides = overrides;
}

const GLQueryOverrides* GetGLQueryOverrides()
{
    return s_Overrides;
}

bool OverrideGLExtension(const char* name, bool driverHasIt)
{
    if (s_Overrides == nullptr || name == nullptr)
        return driverHasIt;
    if (s_Overrides->maskedExtensions.count(name) != 0)
        return false;
    return driverHasIt || s_Overrides->addedExtensions.count(name) != 0;
}

const char* OverrideGLString(GLenum name, const char* driverString)
{
    if (s_Overrides != nullptr && name == GL_RENDERER && s_Overrides->renderer)
        return s_Overrides->renderer->c_str();
    return driverString;
}

void QueryGLInteger(GLenum name, GLint* value)
{
    if (s_Overrides != nullptr)
    {
        if (s_Overrides->unansweredIntegers.count(name) != 0)
            return;
        const auto found = s_Overrides->integers.find(name);
        if (found != s_Overrides->integers.end())
        {
            *value = found->second;
            return;
        }
    }
    GetGLES().GetIntegerv(name, value);
}
} // namespace Tarne
