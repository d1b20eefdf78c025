#pragma once
// The one argument of a script message from native code: a tagged value, copied deeply. Native
// callers queue text; the delivery converts every kind to its managed value.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
struct ScriptMessageArgument
{
    enum Type : int32_t
    {
        kNone = 1,
        kInteger = 2,
        kFloat = 3,
        kString = 4,
        kArray = 5,
    };

    Type type = kNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    std::vector<ScriptMessageArgument> arrayValue;

    // The form native callers queue: text, with the numeric fields at -1.
    static ScriptMessageArgument Text(std::string text)
    {
        ScriptMessageArgument argument;
        argument.type = kString;
        argument.intValue = -1;
        argument.floatValue = -1.0f;
        argument.stringValue = std::move(text);
        return argument;
    }
};
} // namespace Tarne
