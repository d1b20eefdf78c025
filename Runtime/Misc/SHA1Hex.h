#pragma once
// The text that names asset bundle cache entries: the SHA-1 digest of some bytes as 40 lower-case
// hexadecimal digits, two per digest byte.

#include <cstddef>
#include <string>

namespace Tarne
{
std::string ComputeSHA1Hex(const void* bytes, size_t length);
} // namespace Tarne
