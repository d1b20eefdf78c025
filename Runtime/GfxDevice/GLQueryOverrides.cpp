/*
 * Answers capability queries from an installed override table where it has an entry, and from the
 * driver otherwise. Both query functions consult one global pointer, which is borrowed and never
 * freed here; while it is null, the driver's answers pass through unchanged.
 */
#include "Runtime/GfxDevice/GLQueryOverrides.h"

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <sstream>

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

const char* OverrideGLString(GLenum name, const char* driverString)
{
    if (s_Overrides == nullptr)
        return driverString;
    if (name == GL_RENDERER && s_Overrides->renderer)
        return s_Overrides->renderer->c_str();
    // A null list with nothing to add stays null, so the caller can still tell it from an empty
    // list.
    if (name != GL_EXTENSIONS || (driverString == nullptr && s_Overrides->addedExtensions.empty()))
        return driverString;

    // Static so that the returned pointer outlives the call; the next rebuilt list overwrites it.
    static std::string s_Extensions;
    s_Extensions.clear();
    const auto append = [](const std::string& extension) {
        if (!s_Extensions.empty())
            s_Extensions += ' ';
        s_Extensions += extension;
    };
    std::istringstream words(driverString != nullptr ? driverString : "");
    for (std::string word; words >> word;)
        if (s_Overrides->maskedExtensions.count(word) == 0)
            append(word);
    for (const std::string& added : s_Overrides->addedExtensions)
        if (s_Overrides->maskedExtensions.count(added) == 0)
            append(added);
    return s_Extensions.c_str();
}

void QueryGLInteger(GLenum name, GLint* value)
{
    if (s_Overrides != nullptr)
    {
        // Checked first, so a name that also has a replacement stays unanswered and *value keeps
        // what the caller put there.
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
