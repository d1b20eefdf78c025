#pragma once
// UTF-8 to UTF-16 for the text that layout and rich text index by code unit.

#include <cstdint>

namespace Tarne
{
// Strict UTF-8 of byteCount bytes to UTF-16 code units (sequences above U+FFFF as surrogate
// pairs). out has room for byteCount units, which any valid input fits. Overlong forms,
// surrogate code points and values above U+10FFFF are invalid: false with outCount 0.
bool ConvertUTF8toUTF16(const char* bytes, int byteCount, uint16_t* out, int& outCount);
} // namespace Tarne
