#pragma once
// Small string operations shared by the whole engine. Engine strings here are std::string, whose
// storage comes from the global operator new.

#include <cstdarg>
#include <string>

namespace Tarne
{
// printf-style formatting into a string through a fixed 10240-byte stack buffer; longer results
// are cut to 10239 characters.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
} // namespace Tarne
