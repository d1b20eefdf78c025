#pragma once
// Compile-time checks of the generated internal-call table (InternalCallTable.cpp).
#include "Runtime/BaseClasses/EngineClassTable.h"

#include <string_view>

namespace Tarne::Detail
{
// True when a row of the engine's class table has this name; bound rows name classes, never ids.
consteval bool IsEngineClassName(std::string_view name)
{
    return EngineClassIndexByName(name) >= 0;
}
} // namespace Tarne::Detail
