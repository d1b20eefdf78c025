#pragma once
// UTF-8 to UTF-16 for the text that layout and rich text index by code unit, and UTF-16 to UTF-8
// for script text that the runtime's strict conversion refuses.

#include <cstdint>
#include <string>

namespace Tarne
{
// Strict UTF-8 of byteCount bytes to UTF-16 code units (sequences above U+FFFF as surrogate
// pairs). out has room for byteCount units, which any valid input fits. Overlong forms,
// surrogate code points and values above U+10FFFF are invalid: false with outCount 0.
bool ConvertUTF8toUTF16(const char* bytes, int byteCount, uint16_t* out, int& outCount);
// UTF-16 code units to UTF-8; each surrogate without its partner becomes U+FFFD.
std::string ConvertUTF16toUTF8Replacing(const uint16_t* units, int count);
} // namespace Tarne
