#include "Runtime/Utilities/StringUtility.h"

#include <cstdio>

namespace Tarne
{
namespace
{
constexpr size_t kFormatBufferSize = 10240;
}

std::string FormatV(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    va_list copy;
    va_copy(copy, args);
    const int written = vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    if (written < 0)
        return std::string();
    const size_t length = static_cast<size_t>(written) < sizeof(buffer) ? static_cast<size_t>(written)
                                                                          : sizeof(buffer) - 1;
    return std::string(buffer, length);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}
} // namespace Tarne
