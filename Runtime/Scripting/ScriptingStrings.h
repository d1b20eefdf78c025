#pragma once
// Managed <-> native strings. Native text is UTF-8. A null managed string reads as "", and the
// makers never hand back null: text the runtime refuses becomes the empty managed string.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarne
{
// Short ASCII strings (up to this many UTF-16 units) are copied unit by unit, without the
// runtime's conversion buffer.
constexpr int kShortAsciiStringLength = 256;

std::string MonoStringToStdString(ScriptingStringPtr string);

ScriptingStringPtr MonoStringNew(const char* utf8);
ScriptingStringPtr MonoStringNew(const std::string& utf8);
ScriptingStringPtr MonoStringNewFromPointer(const char* const* utf8);
ScriptingStringPtr MonoStringNewUTF16(const uint16_t* text, int length);
ScriptingStringPtr MonoStringNewLength(const char* utf8, size_t byteLength);

// A managed string argument of an internal call as the binding receives it; may be null.
struct ManagedStringArg
{
    ScriptingStringPtr string;

    // UTF-8, up to the first zero byte; empty for null.
    std::string ToUtf8() const;
    // In UTF-16 units; 0 for null.
    int Length() const;
};
} // namespace Tarne
