#pragma once
// MD5 message digest (RFC 1321). Used where a peer expects it as a checksum, never for secrecy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarne
{
std::array<uint8_t, 16> ComputeMD5(const void* data, size_t size);
// 32 lower-case hexadecimal digits, most significant nibble of each byte first.
std::string MD5Hex(const std::string& text);
} // namespace Tarne
