#pragma once
// Test hook over what the capability fill asks the driver: extensions masked or added, the
// renderer string replaced, integer limits replaced or left unanswered. The vendor rules, OS-range
// rules and clamps of the fill can so be run on any driver. Nothing installs one in the player.

#include <GLES2/gl2.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Tarne
{
struct GLQueryOverrides
{
    std::set<std::string> maskedExtensions; // reported missing
    std::set<std::string> addedExtensions;  // reported present (a mask wins)
    std::optional<std::string> renderer;    // GL_RENDERER
    std::map<GLenum, GLint> integers;       // glGetIntegerv answers
    std::set<GLenum> unansweredIntegers;    // glGetIntegerv leaves the value as it was
};

// The table must outlive its use; null removes it. Main thread, tests only.
void SetGLQueryOverrides(const GLQueryOverrides* overrides);
const GLQueryOverrides* GetGLQueryOverrides();

// What the fill sees: the driver's answer through the installed overrides. GL_EXTENSIONS comes
// back as the driver's list without the masked whole names and with the added ones appended
// (valid until the next call); GL_RENDERER as the replacement. Without overrides, driverString.
const char* OverrideGLString(GLenum name, const char* driverString);
// Writes *value like glGetIntegerv through GetGLES(), or as the overrides say.
void QueryGLInteger(GLenum name, GLint* value);
} // namespace Tarne
